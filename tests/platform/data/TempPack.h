// A data pack written into a fresh temporary folder for one test, and removed after it.
#pragma once

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace scurry::test {

// Not copyable, because the destructor deletes the folder and a second owner would lose its files.
class TempPack {
  public:
    explicit TempPack(const std::map<std::string, std::string>& files) {
        static std::atomic<int> counter = 0;
        // The process id keeps parallel test runs apart, the counter keeps packs within one
        // process apart.
        root = std::filesystem::temp_directory_path() /
               ("scurry-data-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // Process ids are reused, so a folder left by a run that crashed may be in the way.
        std::filesystem::remove_all(root);
        for (const auto& [file, text] : files)
            Write(file, text);
    }
    ~TempPack() { std::filesystem::remove_all(root); }
    TempPack(const TempPack&) = delete;
    TempPack& operator=(const TempPack&) = delete;

    // Creates missing subfolders and replaces an existing file; the temporary stream closes at the
    // end of its statement, so the text can be read on return.
    void Write(const std::string& file, const std::string& text) const {
        std::filesystem::path path = root / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    const std::filesystem::path& Root() const { return root; }

  private:
    std::filesystem::path root;
};

}  // namespace scurry::test
