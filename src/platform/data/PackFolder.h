// The files of a data pack. A path written in the pack's data is relative to the pack's folder
// and never leads outside it: absolute paths, ".." and links pointing out are refused.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace scurry {

class PackFolder {
  public:
    explicit PackFolder(std::filesystem::path root);

    /// The pack's .json files that `written` names: the file itself, or every .json file in that
    /// folder and below, sorted. Each is relative to the pack's folder with '/' separators.
    /// Returns nothing when the path is refused or leads nowhere. Adds a line to `problems` for
    /// that, and for every link leading out of the pack, dangling or looping, and every special
    /// file (a FIFO, a device) found in a listed folder, each named by its path in the pack.
    std::optional<std::vector<std::string>> List(std::string_view written,
                                                 std::vector<std::string>& problems) const;
    /// The whole text of a file that List returned, or nothing (with `error` set).
    std::optional<std::string> Read(const std::string& file, std::string& error) const;

  private:
    bool Inside(const std::filesystem::path& path) const;
    /// Why `entry` cannot be read as pack data, or empty when it can.
    std::string Refusal(const std::filesystem::path& entry) const;

    std::filesystem::path root;
    std::filesystem::path canonicalRoot;
};

}  // namespace scurry
