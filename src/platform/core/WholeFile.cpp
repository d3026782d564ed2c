/*
 * Writes a byte span through C stdio and turns a failed step into its errno text.
 */
#include "platform/core/WholeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace scurry {

std::string WriteWholeFile(const std::filesystem::path& file, std::span<const std::byte> bytes) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return std::strerror(errno);
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    written = std::fflush(out) == 0 && written;
    // Saved before fclose, which may overwrite errno and hide why the write or flush failed.
    const int error = errno;
    if (std::fclose(out) != 0) return std::strerror(errno);
    return written ? std::string() : std::strerror(error);
}

}  // namespace scurry
