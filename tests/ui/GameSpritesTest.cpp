/*
 * Rasterises the registered sprites at a small size and inspects the pixels, mostly their alpha,
 * in place of comparing against stored images. Broad checks run over the full list of names, and
 * single points confirm the shape of a few sprites. The names have to be registered first, which
 * the fixture does once for the whole suite.
 */
#include "platform/render/Sprites.h"
#include "ui/GameSprites.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

constexpr int kSize = 64;

// Takes fractions of the width and height and truncates to a pixel: with 64 pixels, 0 is column 0,
// 0.5 is column 31 and 1 is column 63. Index 3 is the alpha byte.
int Alpha(const Bitmap& image, float u, float v) {
    return image.At(static_cast<int>(u * (image.width - 1)),
                    static_cast<int>(v * (image.height - 1)))[3];
}

// Counts bytes rather than pixels, so one pixel can add up to four. The second image must be at
// least as large as the first.
int CountDifferent(const Bitmap& a, const Bitmap& b) {
    int different = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i)
        different += a.rgba[i] != b.rgba[i];
    return different;
}

class GameSprites : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { RegisterGameSprites(); }
};

TEST_F(GameSprites, EveryListedNameDrawsAPicture) {
    ASSERT_EQ(SpriteNames().size(), 11u);
    for (std::string_view name : SpriteNames()) {
        EXPECT_TRUE(IsSpriteName(name));
        const Bitmap image = RasterizeSprite(name, kSize);
        ASSERT_EQ(image.width, kSize) << name;
        int opaque = 0, clear = 0;
        // Starting at 3 and going on by 4 visits the alpha bytes only. Values from 30 to 200 count
        // as neither clear nor opaque, which leaves out softened edges.
        for (size_t i = 3; i < image.rgba.size(); i += 4) {
            opaque += image.rgba[i] > 200;
            clear += image.rgba[i] < 30;
        }
        EXPECT_GT(opaque, kSize * kSize / 20) << name;
        // These two must fill the square without a clear pixel, while any other sprite must have
        // at least one.
        const bool solid = name == "white" || name == "panel";
        EXPECT_EQ(clear == 0, solid) << name;
    }
}

TEST_F(GameSprites, ShapesAreWhereTheirNamesSay) {
    const Bitmap circle = RasterizeSprite("circle", kSize);
    EXPECT_EQ(Alpha(circle, 0, 0), 0);
    EXPECT_EQ(Alpha(circle, 0.5f, 0.5f), 255);
    const Bitmap rounded = RasterizeSprite("panel_rounded", kSize);
    EXPECT_EQ(Alpha(rounded, 0, 0), 0);
    EXPECT_EQ(Alpha(rounded, 0.5f, 0), 255);  // middle of the top edge
    const Bitmap star = RasterizeSprite("star", kSize);
    const Bitmap empty = RasterizeSprite("star_empty", kSize);
    EXPECT_EQ(Alpha(star, 0.5f, 0.5f), 255);
    EXPECT_LT(Alpha(empty, 0.5f, 0.5f), 128);                        // an empty star is an outline
    EXPECT_EQ(Alpha(star, 0.5f, 0.02f), Alpha(empty, 0.5f, 0.02f));  // same top tip
    EXPECT_EQ(Alpha(star, 0.02f, 0.98f), 0);
}

TEST_F(GameSprites, HapticOffIsCrossedOut) {
    const Bitmap on = RasterizeSprite("haptic_on", kSize);
    const Bitmap off = RasterizeSprite("haptic_off", kSize);
    EXPECT_GT(CountDifferent(on, off), kSize * kSize / 10);
    // The slash runs from top left to bottom right, through corners the phone leaves clear.
    EXPECT_EQ(Alpha(on, 0.18f, 0.18f), 0);
    EXPECT_GT(Alpha(off, 0.18f, 0.18f), 200);
}

}  // namespace
}  // namespace scurry
