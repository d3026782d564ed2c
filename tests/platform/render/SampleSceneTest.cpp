/*
 * Draws the sample game scene with the real renderer and judges the picture by pixel statistics
 * instead of a stored reference image. The same frame is drawn twice, with and without its
 * overlays, so that the differences can be put down to the HUD and world texts.
 */
#include "GlTest.h"

#include "examples/SampleScene.h"
#include "support/TempDir.h"
#include "ui/GameSprites.h"

#include <set>

namespace scurry {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Packs the top four bits of red, green and blue into one 12-bit key and counts the distinct keys;
// alpha is ignored. Reds 0x50 and 0x5F both become 5.
int DistinctColours(const Bitmap& image) {
    std::set<std::uint32_t> colours;
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        // 4 bits a channel, so that anti-aliasing alone does not count as variety.
        colours.insert((image.rgba[i] >> 4) << 8 | (image.rgba[i + 1] >> 4) << 4 |
                       (image.rgba[i + 2] >> 4));
    }
    return static_cast<int>(colours.size());
}

int DifferingPixels(const Bitmap& a, const Bitmap& b, const UiRect& rect) {
    int differing = 0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.y + rect.height); ++y) {
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.x + rect.width); ++x) {
            const std::uint8_t* p = a.At(x, y);
            const std::uint8_t* q = b.At(x, y);
            // The comparison applies to the whole sum, so each pixel adds 0 or 1. A change of 20
            // in each channel totals 60 and does not count.
            differing += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
        }
    }
    return differing;
}

class SampleSceneTest : public GlTest {
  protected:
    void SetUp() override {
        RegisterGameSprites();
        GlTest::SetUp();
    }
};

TEST_F(SampleSceneTest, ShowsAColourfulWorldUnderAReadableHud) {
    const RenderFrame frame = BuildSampleScene(*renderer_, kWidth, kHeight);
    const RenderStats stats = Draw(frame);
    const Bitmap shot = renderer_->ReadPixels();
    TempDir dir;
    WritePng((dir.path / "sample.png").string(), shot);

    EXPECT_EQ(stats.itemsSkipped, 0);
    // With nothing skipped, each item must have been either drawn or culled.
    EXPECT_EQ(stats.itemsDrawn + stats.itemsCulled, static_cast<int>(frame.items.size()));
    EXPECT_GT(stats.itemsDrawn, 50);
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
    EXPECT_GT(DistinctColours(shot), 150);

    // A copy keeps the camera and world items identical, so clearing the overlays is the sole
    // change.
    RenderFrame bare = frame;
    bare.ui.clear();
    bare.worldTexts.clear();
    Draw(bare);
    const Bitmap world = renderer_->ReadPixels();
    // The "Level 3" title and the "PLAY" button's label stand out from what lies under them.
    const UiRect title{kWidth * 0.3f, 30, kWidth * 0.4f, 44};
    // The area is about 216 by 44 pixels, so 1500 asks for roughly a sixth of it to change.
    EXPECT_GT(DifferingPixels(shot, world, title), 1500);
    const UiRect button{kWidth * 0.35f, kHeight - 150, kWidth * 0.3f, 60};
    EXPECT_GT(DifferingPixels(shot, world, button), 2000);
    // Far from every UI item and world text, the two pictures agree.
    const UiRect clear{10, 400, 60, 60};
    EXPECT_EQ(DifferingPixels(shot, world, clear), 0);
}

}  // namespace
}  // namespace scurry
