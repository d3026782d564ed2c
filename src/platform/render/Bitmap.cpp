#include "platform/render/Bitmap.h"

#include "platform/render/RenderError.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace scurry {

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
    if (image.rgba.size() != expected) {
        throw RenderError("cannot write " + path + ": the image holds " +
                          std::to_string(image.rgba.size()) + " bytes, " +
                          std::to_string(expected) + " expected for " +
                          std::to_string(image.width) + "x" + std::to_string(image.height));
    }
    std::vector<unsigned char> png;
    const auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<unsigned char*>(data);
        static_cast<std::vector<unsigned char>*>(context)->insert(
            static_cast<std::vector<unsigned char>*>(context)->end(), bytes, bytes + size);
    };
    if (stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.rgba.data(),
                               image.width * 4) == 0) {
        throw RenderError("cannot write " + path + ": the picture could not be encoded");
    }
    // Every write and the close are checked: a full disk shows only when the bytes are pushed.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw RenderError("cannot write " + path + ": " + std::strerror(errno));
    bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
    written = std::fflush(file) == 0 && written;
    const int error = errno;
    if (std::fclose(file) != 0 || !written) {
        throw RenderError("cannot write " + path + ": " + std::strerror(written ? errno : error));
    }
}

}  // namespace scurry
