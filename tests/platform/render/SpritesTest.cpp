/*
 * Exercises the drawing of named sprites and their packing into one atlas. A registered sprite is
 * a list of layers, each with a distance function that is negative inside the shape, and
 * rasterizing turns these into pixels. The atlas gives a sprite name its texture region and its
 * slice border.
 */
#include "platform/render/RenderError.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/Sprites.h"
#include "platform/ui/SpriteShapes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace scurry {
namespace {

constexpr int kSize = 64;

// Maps 0..1 to the first and last texel, rounding down: 0.1 in a 64-pixel image is 6.3, so texel
// 6. Index 3 is the alpha channel.
int Alpha(const Bitmap& image, float u, float v) {
    return image.At(static_cast<int>(u * (image.width - 1)),
                    static_cast<int>(v * (image.height - 1)))[3];
}

TEST(Sprites, ARegisteredSpriteIsListedAfterWhiteAndDrawnFromItsLayers) {
    RegisterSprite("dot", {{{[](Vec2 p) {
                                 return SpriteShape::Circle(p, {0, 0}, 0.5f);
                             },
                             0.5f, 1}},
                           0});
    const auto names = SpriteNames();
    EXPECT_EQ(names.front(), "white");
    EXPECT_TRUE(IsSpriteName("dot"));
    const Bitmap dot = RasterizeSprite("dot", kSize);
    EXPECT_EQ(Alpha(dot, 0.5f, 0.5f), 255);
    EXPECT_EQ(Alpha(dot, 0.1f, 0.5f), 0) << "outside the radius";
    // A grey of 0.5 is 127.5 out of 255, stored as 128.
    EXPECT_EQ(dot.At(kSize / 2, kSize / 2)[0], 128) << "the layer's grey";
    // Registering the name again replaces its drawing and keeps one entry.
    RegisterSprite("dot", {{{[](Vec2) { return -10.0f; }, 1, 1}}, 0.25f});
    EXPECT_EQ(std::count(SpriteNames().begin(), SpriteNames().end(), "dot"), 1);
    EXPECT_EQ(Alpha(RasterizeSprite("dot", kSize), 0.1f, 0.5f), 255);
    EXPECT_EQ(SpriteSliceBorder("dot"), 0.25f);
}

TEST(Sprites, UnknownNamesAndTinySizesAreRefused) {
    // Names are case sensitive: "star" exists, "Star" does not.
    EXPECT_FALSE(IsSpriteName("Star"));
    EXPECT_FALSE(IsSpriteName(""));
    EXPECT_THROW(RasterizeSprite("sparkle", kSize), RenderError);
    // The name is known here, so it is the size of 4 that causes the error.
    EXPECT_THROW(RasterizeSprite("star", 4), RenderError);
}

TEST(SpriteAtlas, GivesEachSpriteItsOwnRegionAndWhiteForUnknownNames) {
    const SpriteAtlas atlas = SpriteAtlas::Build(32);
    const SpriteRegion& white = atlas.Find("white");
    const SpriteRegion& star = atlas.Find("star");
    EXPECT_NE(white.uvMin, star.uvMin);
    // Unlike rasterizing, a lookup in the atlas does not throw for an unknown name but falls back
    // to the white region.
    EXPECT_EQ(atlas.Find("no_such_sprite").uvMin, white.uvMin);
    EXPECT_GT(atlas.Find("panel_rounded").sliceBorder, 0);
    EXPECT_EQ(star.sliceBorder, 0);
    // The star's region holds the star: its centre texel is opaque and matches the sprite.
    const Bitmap& picture = atlas.Picture();
    // Texture coordinates run from 0 to 1 over the whole picture, so multiplying by its size gives
    // texels.
    const Vec2 middle = (star.uvMin + star.uvMax) * 0.5f * Vec2(picture.width, picture.height);
    EXPECT_EQ(picture.At(static_cast<int>(middle.x), static_cast<int>(middle.y))[3], 255);
    const Vec2 corner = star.uvMin * Vec2(picture.width, picture.height);
    EXPECT_EQ(picture.At(static_cast<int>(corner.x), static_cast<int>(corner.y))[3], 0);
}

}  // namespace
}  // namespace scurry
