// An 8-bit RGBA picture in memory, top row first: screenshots, sprites and the font atlas.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace scurry {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  ///< width × height × 4 bytes, rows top to bottom

    /// A picture of the given size filled with one colour (bytes 0..255).
    static Bitmap Filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                         std::uint8_t a);

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    /// The next mipmap level: half the size (rounded down, at least 1), each pixel the mean of
    /// the two by two it covers. The last row or column of an odd size is left out; a picture one
    /// pixel wide or tall averages that pixel with itself.
    Bitmap HalfSize() const;
    /// Pointer to the four bytes of pixel (x, y); x and y must lie inside the picture.
    std::uint8_t* At(int x, int y) {
        return rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    }
    const std::uint8_t* At(int x, int y) const {
        return rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    }
};

/// Reads a PNG (or another format stb_image knows) as RGBA. Throws RenderError naming the path
/// when it cannot be read.
Bitmap ReadPng(const std::string& path);

/// Writes `image` as a PNG file. Throws RenderError naming the path when the image is malformed
/// or the file cannot be written.
void WritePng(const std::string& path, const Bitmap& image);

}  // namespace scurry
