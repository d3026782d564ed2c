/*
 * Draws a sprite by evaluating its layers' shapes at each pixel's centre and blending the results
 * from the first layer to the last. The colour under clear pixels starts white, not black.
 */
#include "platform/render/Sprites.h"

#include "platform/core/Math.h"
#include "platform/render/RenderError.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace scurry {

namespace {

struct Pixel {
    float grey = 1;
    float alpha = 0;
};

// Non-premultiplied "over": the layer's grey shows through its coverage.
void Over(Pixel& below, float grey, float alpha) {
    // Grey 0 at alpha 0.5 over opaque grey 1 gives alpha 1 and grey 0.5. When both are clear the
    // return avoids a division by zero.
    const float out = alpha + below.alpha * (1 - alpha);
    if (out <= 0) return;
    below.grey = (grey * alpha + below.grey * below.alpha * (1 - alpha)) / out;
    below.alpha = out;
}

}  // namespace

float SpriteSliceBorder(std::string_view name) {
    const SpriteDrawing* drawing = FindSprite(name);
    return drawing != nullptr ? drawing->sliceBorder : 0.0f;
}

Bitmap RasterizeSprite(std::string_view name, int size) {
    if (size < 8) throw RenderError("sprite size must be at least 8, got " + std::to_string(size));
    const SpriteDrawing* drawing = FindSprite(name);
    if (drawing == nullptr) throw RenderError("unknown sprite \"" + std::string(name) + "\"");
    Bitmap image = Bitmap::Filled(size, size, 255, 255, 255, 0);
    const float pixelsPerUnit = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Maps pixel centres to -1..1 with y pointing up. At size 128, column 0 is at 0.5 / 64
            // - 1, about -0.992.
            const Vec2 p{(static_cast<float>(x) + 0.5f) / pixelsPerUnit - 1,
                         1 - (static_cast<float>(y) + 0.5f) / pixelsPerUnit};
            Pixel pixel;
            for (const SpriteLayer& layer : drawing->layers) {
                // The shape's value acts as a signed distance, negative inside. It becomes an edge
                // one pixel wide: coverage is 0.5 on the outline and 1 from half a pixel inside.
                const float coverage =
                    std::clamp(0.5f - layer.shape(p) * pixelsPerUnit, 0.0f, 1.0f);
                Over(pixel, layer.grey, coverage * layer.alpha);
            }
            std::uint8_t* out = image.At(x, y);
            const auto grey = static_cast<std::uint8_t>(std::lround(pixel.grey * 255));
            out[0] = out[1] = out[2] = grey;
            out[3] = static_cast<std::uint8_t>(std::lround(pixel.alpha * 255));
        }
    }
    return image;
}

}  // namespace scurry
