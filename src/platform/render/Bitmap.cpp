/*
 * Fills, halves, reads and writes RGBA pictures, leaving the decoding and encoding to the stb
 * libraries. The functions share one layout: four bytes a pixel and no padding between rows, so a
 * picture holds width × height × 4 bytes. Reading converts to that layout whatever channels the
 * file has; writing checks it, encodes in memory and only then passes the bytes to WriteWholeFile.
 */
#include "platform/render/Bitmap.h"

#include "platform/core/WholeFile.h"
#include "platform/render/RenderError.h"

#include <algorithm>

#include <stb_image.h>
#include <stb_image_write.h>

#include <span>
#include <vector>

namespace scurry {

Bitmap Bitmap::HalfSize() const {
    Bitmap half;
    half.width = std::max(1, width / 2);
    half.height = std::max(1, height / 2);
    half.rgba.resize(static_cast<size_t>(half.width) * half.height * 4);
    // An empty picture has no pixel to sample, so the result stays zero-filled: 0×8 gives 1×4
    // transparent black pixels.
    if (IsEmpty()) return half;
    // The clamp matters for a side of one pixel, where 2 * 0 + 1 would lie past the end and falls
    // back to 0. For a width of 5 the half is 2 wide and the highest column asked for is 3.
    auto source = [&](int x, int y) {
        return rgba.data() + (static_cast<size_t>(std::min(y, height - 1)) * width +
                              static_cast<size_t>(std::min(x, width - 1))) *
                                 4;
    };
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            const std::uint8_t* corners[] = {source(2 * x, 2 * y), source(2 * x + 1, 2 * y),
                                             source(2 * x, 2 * y + 1),
                                             source(2 * x + 1, 2 * y + 1)};
            std::uint8_t* out = half.At(x, y);
            // Adding 2 rounds to the nearest value: corners 0, 0, 1, 1 give (2 + 2) / 4 = 1, not
            // 0. The sum is taken in int, and four times 255 still gives 255.
            for (int c = 0; c < 4; ++c)
                out[c] = static_cast<std::uint8_t>(
                    (corners[0][c] + corners[1][c] + corners[2][c] + corners[3][c] + 2) / 4);
        }
    }
    return half;
}

Bitmap Bitmap::Filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                      std::uint8_t a) {
    Bitmap image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = r;
        image.rgba[i + 1] = g;
        image.rgba[i + 2] = b;
        image.rgba[i + 3] = a;
    }
    return image;
}

Bitmap ReadPng(const std::string& path) {
    int width = 0, height = 0, channels = 0;
    // The final 4 makes stb_image return four channels; `channels` receives the file's own count.
    // The buffer belongs to stb_image, so the pixels are copied out before it is freed.
    stbi_uc* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        throw RenderError("cannot read " + path + ": " + stbi_failure_reason());
    }
    Bitmap image;
    image.width = width;
    image.height = height;
    image.rgba.assign(pixels, pixels + static_cast<size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return image;
}

void WritePng(const std::string& path, const Bitmap& image) {
    if (image.IsEmpty()) {
        throw RenderError("cannot write " + path + ": the image is empty");
    }
    const size_t expected = static_cast<size_t>(image.width) * image.height * 4;
    // The encoder sees only a pointer and the dimensions, so a shorter buffer would be read past
    // its end. A 2×2 picture must hold exactly 16 bytes.
    if (image.rgba.size() != expected) {
        throw RenderError("cannot write " + path + ": the image holds " +
                          std::to_string(image.rgba.size()) + " bytes, " +
                          std::to_string(expected) + " expected for " +
                          std::to_string(image.width) + "x" + std::to_string(image.height));
    }
    std::vector<unsigned char> png;
    // The encoder takes a plain function pointer, so the lambda captures nothing and gets the
    // vector through `context`. Appending keeps the result right however many pieces the data
    // arrives in.
    const auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<unsigned char*>(data);
        static_cast<std::vector<unsigned char>*>(context)->insert(
            static_cast<std::vector<unsigned char>*>(context)->end(), bytes, bytes + size);
    };
    if (stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(),
                               image.width * 4) == 0) {
        throw RenderError("cannot write " + path + ": the picture could not be encoded");
    }
    // An empty string means success. The file is touched only after encoding, so a picture that
    // cannot be encoded leaves an existing file alone.
    if (const std::string reason = WriteWholeFile(path, std::as_bytes(std::span(png)));
        !reason.empty()) {
        throw RenderError("cannot write " + path + ": " + reason);
    }
}

}  // namespace scurry
