#include "platform/data/PackFolder.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace scurry {

namespace fs = std::filesystem;

namespace {

// A pack's files are small; anything larger is not designer data.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

bool IsJsonFile(const fs::path& path) {
    std::error_code error;
    return path.extension() == ".json" && fs::is_regular_file(path, error);
}

}  // namespace

PackFolder::PackFolder(fs::path folder) : root(std::move(folder)) {
    std::error_code error;
    canonicalRoot = fs::weakly_canonical(root, error);
}

bool PackFolder::Inside(const fs::path& path) const {
    std::error_code error;
    fs::path real = fs::weakly_canonical(path, error);
    if (error) return false;
    auto [rootEnd, pathAt] =
        std::mismatch(canonicalRoot.begin(), canonicalRoot.end(), real.begin(), real.end());
    return rootEnd == canonicalRoot.end();
}

std::optional<std::vector<std::string>> PackFolder::List(std::string_view written,
                                                         std::string& error) const {
    const fs::path relative(written);
    if (written.empty()) {
        error = "empty path";
        return std::nullopt;
    }
    if (relative.is_absolute() || relative.has_root_path()) {
        error = "path " + std::string(written) + " must be relative to the pack's folder";
        return std::nullopt;
    }
    for (const fs::path& part : relative) {
        if (part == "..") {
            error = "path " + std::string(written) + " must not leave the pack's folder";
            return std::nullopt;
        }
    }
    const fs::path full = root / relative;
    if (!Inside(full)) {
        error = "path " + std::string(written) + " leads outside the pack's folder";
        return std::nullopt;
    }
    std::error_code status;
    std::vector<std::string> files;
    if (IsJsonFile(full)) {
        files.push_back(relative.lexically_normal().generic_string());
    } else if (fs::is_directory(full, status)) {
        for (fs::recursive_directory_iterator it(full, status), end; !status && it != end;
             it.increment(status))
            if (IsJsonFile(it->path()) && Inside(it->path()))
                files.push_back(it->path().lexically_relative(root).generic_string());
        std::sort(files.begin(), files.end());
    } else {
        error = "no .json file or folder at " + std::string(written);
        return std::nullopt;
    }
    return files;
}

std::optional<std::string> PackFolder::Read(const std::string& file, std::string& error) const {
    const fs::path full = root / file;
    std::error_code status;
    const std::uintmax_t size = fs::file_size(full, status);
    if (status || size > kMaxFileBytes) {
        error = status ? "cannot read the file: " + status.message() : "file larger than 16 MiB";
        return std::nullopt;
    }
    std::ifstream in(full, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        error = "cannot read the file";
        return std::nullopt;
    }
    return text.str();
}

}  // namespace scurry
