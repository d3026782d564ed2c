/*
 * Turns paths written in a pack into lists of .json files and reads their text, working from one
 * root folder. List checks a written path first as text, then on disk through Inside and Refusal,
 * and only then collects files. The names it returns are relative to the root, the form that Read
 * joins back to it. No result means the path as a whole was refused, with the reason added to the
 * caller's problems.
 */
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

// Compares whole path components after links are resolved, not characters: with the root /a/pack,
// /a/pack2/x.json stops matching at pack2 and is outside. A path that cannot be resolved counts as
// outside.
bool PackFolder::Inside(const fs::path& path) const {
    std::error_code error;
    fs::path real = fs::weakly_canonical(path, error);
    if (error) return false;
    auto [rootEnd, pathAt] =
        std::mismatch(canonicalRoot.begin(), canonicalRoot.end(), real.begin(), real.end());
    return rootEnd == canonicalRoot.end();
}

// An empty result means no objection. symlink_status looks at the link itself, status at its
// target. A path that does not exist also passes, and List reports it later.
std::string PackFolder::Refusal(const fs::path& entry) const {
    std::error_code error;
    const fs::file_status own = fs::symlink_status(entry, error);
    if (fs::is_symlink(own)) {
        const fs::file_status target = fs::status(entry, error);
        if (error || !fs::exists(target))
            return "is a link that leads nowhere (dangling or a loop)";
        if (!Inside(entry)) return "is a link that leads outside the pack's folder";
        if (!fs::is_regular_file(target) && !fs::is_directory(target))
            return "is a link to a special file";
        return {};
    }
    if (fs::exists(own) && !fs::is_regular_file(own) && !fs::is_directory(own))
        return "is a special file, not a file or a folder";
    return {};
}

std::optional<std::vector<std::string>> PackFolder::List(std::string_view written,
                                                         std::vector<std::string>& problems) const {
    const fs::path relative(written);
    const std::string name(written);
    if (written.empty()) {
        problems.push_back("empty path");
        return std::nullopt;
    }
    // On Windows a path such as C:x has a root without being absolute, so the second test is
    // needed.
    if (relative.is_absolute() || relative.has_root_path()) {
        problems.push_back("path " + name + " must be relative to the pack's folder");
        return std::nullopt;
    }
    // Refuses any .. component, even in a/../b.json, which would end up inside; a name such as
    // a..b passes.
    for (const fs::path& part : relative) {
        if (part == "..") {
            problems.push_back("path " + name + " must not leave the pack's folder");
            return std::nullopt;
        }
    }
    const fs::path full = root / relative;
    if (!Inside(full)) {
        problems.push_back("path " + name + " leads outside the pack's folder");
        return std::nullopt;
    }
    if (std::string why = Refusal(full); !why.empty()) {
        problems.push_back(name + " " + why);
        return std::nullopt;
    }
    std::error_code status;
    std::vector<std::string> files;
    if (IsJsonFile(full)) {
        files.push_back(relative.lexically_normal().generic_string());
    } else if (fs::is_directory(full, status)) {
        if (relative.extension() == ".json") {
            problems.push_back(name + " is a folder, not a .json file");
            return std::nullopt;
        }
        // Links and special files are named, not skipped: a designer who put one there meant
        // it to be read.
        for (fs::recursive_directory_iterator it(full, status), end; !status && it != end;
             it.increment(status)) {
            const std::string entry = it->path().lexically_relative(root).generic_string();
            // A refused entry adds a problem but the walk goes on, so the other files are still
            // returned.
            if (std::string why = Refusal(it->path()); !why.empty())
                problems.push_back(entry + " " + why);
            else if (IsJsonFile(it->path()))
                files.push_back(entry);
        }
        // Directory iteration order is unspecified; sorting makes the result repeatable.
        std::sort(files.begin(), files.end());
    } else {
        problems.push_back("no .json file or folder at " + name);
        return std::nullopt;
    }
    return files;
}

std::optional<std::string> PackFolder::Read(const std::string& file, std::string& error) const {
    const fs::path full = root / file;
    std::error_code status;
    const std::uintmax_t size = fs::file_size(full, status);
    // Checked before reading, so an oversized file is not loaded; exactly 16 MiB still passes.
    if (status || size > kMaxFileBytes) {
        error = status ? "cannot read the file: " + status.message() : "file larger than 16 MiB";
        return std::nullopt;
    }
    std::ifstream in(full, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Tests the input stream, not `text`: an empty file puts `text` in a failed state, yet reads
    // correctly as an empty string.
    if (!in) {
        error = "cannot read the file";
        return std::nullopt;
    }
    return text.str();
}

}  // namespace scurry
