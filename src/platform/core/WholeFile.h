// Writing a whole output file (a picture, a recording) with every write and the close checked:
// a full disk shows only when the bytes are pushed out.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>

namespace scurry {

/// Creates or replaces `file` with `bytes`. Empty on success, else the reason ("No space left
/// on device"), for the caller to report with the file's name.
std::string WriteWholeFile(const std::filesystem::path& file, std::span<const std::byte> bytes);

}  // namespace scurry
