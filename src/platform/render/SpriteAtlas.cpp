/*
 * Lays the registered sprites out in a grid of equal cells and records where each one lies. Build
 * rasterizes a sprite, Blit copies it with its gutter, and the stored region covers the sprite
 * without that gutter.
 */
#include "platform/render/SpriteAtlas.h"

#include "platform/render/Sprites.h"

#include <algorithm>

namespace scurry {

namespace {

// Each cell repeats its sprite's edge pixels this far outwards, so filtering and the smaller
// mip levels never pick up a neighbour.
constexpr int kGutter = 4;

// Clamping the source position repeats the nearest edge pixel: x = -3 reads column 0. The target
// position must leave kGutter pixels free on all sides.
void Blit(const Bitmap& sprite, Bitmap& atlas, int left, int top) {
    for (int y = -kGutter; y < sprite.height + kGutter; ++y) {
        for (int x = -kGutter; x < sprite.width + kGutter; ++x) {
            const std::uint8_t* from =
                sprite.At(std::clamp(x, 0, sprite.width - 1), std::clamp(y, 0, sprite.height - 1));
            std::copy_n(from, 4, atlas.At(left + x, top + y));
        }
    }
}

}  // namespace

SpriteAtlas SpriteAtlas::Build(int spriteSize) {
    const auto names = SpriteNames();
    const int cell = spriteSize + 2 * kGutter;
    const int columns = 4;
    // Rounds up so a partly filled last row gets space: 9 names in 4 columns give (9 + 3) / 4 = 3
    // rows.
    const int rows = static_cast<int>((names.size() + columns - 1) / columns);
    SpriteAtlas atlas;
    atlas.picture_ = Bitmap::Filled(columns * cell, rows * cell, 255, 255, 255, 0);
    const Vec2 extent(atlas.picture_.width, atlas.picture_.height);
    for (size_t i = 0; i < names.size(); ++i) {
        const int left = static_cast<int>(i % columns) * cell + kGutter;
        const int top = static_cast<int>(i / columns) * cell + kGutter;
        Blit(RasterizeSprite(names[i], spriteSize), atlas.picture_, left, top);
        SpriteRegion region;
        region.uvMin = Vec2(left, top) / extent;
        region.uvMax = Vec2(left + spriteSize, top + spriteSize) / extent;
        region.sliceBorder = SpriteSliceBorder(names[i]);
        atlas.regions_.emplace(std::string(names[i]), region);
    }
    return atlas;
}

// A sprite named "white" must be registered, because at throws when the fallback is missing.
const SpriteRegion& SpriteAtlas::Find(std::string_view name) const {
    auto found = regions_.find(std::string(name));
    return found != regions_.end() ? found->second : regions_.at("white");
}

}  // namespace scurry
