/*
 * Feeds images, labels and world texts to a UiGeometry and measures the vertices it produces. Each
 * quad is six vertices, and vertices pile up until Clear is called, so a test that measures a
 * second item has to clear first. Screen positions are in pixels with y pointing down, while world
 * text is placed in 3D. The font and the sprite atlas are shared by the whole suite.
 */
#include "platform/render/UiGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace scurry {
namespace {

// The box starts inside out, so the first vertex sets both corners. If no vertex is added it stays
// that way, with min above max.
struct Box2 {
    Vec2 min{1e9f}, max{-1e9f};
};

Box2 Bounds(const std::vector<UiVertex>& vertices, size_t first = 0, size_t count = SIZE_MAX) {
    Box2 box;
    // `count` is capped before the addition, since the default SIZE_MAX plus a non-zero `first`
    // would wrap round to a small number.
    const size_t end = std::min(vertices.size(), first + std::min(count, vertices.size()));
    for (size_t i = first; i < end; ++i) {
        box.min = glm::min(box.min, Vec2(vertices[i].position));
        box.max = glm::max(box.max, Vec2(vertices[i].position));
    }
    return box;
}

class UiGeometryTest : public testing::Test {
  protected:
    // Runs once before the first test, so the font file is loaded and the atlas built a single
    // time. The suite owns both until TearDownTestSuite deletes them.
    static void SetUpTestSuite() {
        font_ = new Font(Font::Load(SCURRY_FONT_FILE));
        sprites_ = new SpriteAtlas(SpriteAtlas::Build(32));
    }
    static void TearDownTestSuite() {
        delete font_;
        delete sprites_;
    }

    UiImage Image(const std::string& sprite, const UiRect& rect) {
        UiImage image;
        image.sprite = sprite;
        image.rect = rect;
        return image;
    }

    UiText Text(const std::string& text, const UiRect& rect, TextAlign align) {
        UiText label;
        label.text = text;
        label.rect = rect;
        label.align = align;
        // The shadow test depends on this size, as it converts its offset to pixels with the same
        // 24.
        label.pixelSize = 24;
        return label;
    }

    // Each test gets a new, empty geometry. Its initializer dereferences both pointers, which
    // works because the suite's setup has run before a fixture is constructed.
    UiGeometry geometry_{*sprites_, *font_};
    static Font* font_;
    static SpriteAtlas* sprites_;
};

Font* UiGeometryTest::font_ = nullptr;
SpriteAtlas* UiGeometryTest::sprites_ = nullptr;

TEST_F(UiGeometryTest, ImageCoversItsRectWithItsSprite) {
    geometry_.AddImage(Image("star", {10, 20, 100, 50}));
    ASSERT_EQ(geometry_.Vertices().size(), 6u);
    const Box2 box = Bounds(geometry_.Vertices());
    EXPECT_EQ(box.min, Vec2(10, 20));
    EXPECT_EQ(box.max, Vec2(110, 70));
    const SpriteRegion& star = sprites_->Find("star");
    for (const UiVertex& v : geometry_.Vertices()) {
        EXPECT_GE(v.uv.x, star.uvMin.x);
        EXPECT_LE(v.uv.y, star.uvMax.y);
        EXPECT_EQ(v.params.x, static_cast<float>(UiVertexKind::Sprite));
    }
}

TEST_F(UiGeometryTest, FillAmountKeepsTheLeftPartAndItsTexture) {
    struct Case {
        float fill;
        float right;  // expected right edge, pixels
    };
    // The left edge stays at 10 and the width of 100 is scaled: 10 + 50 = 60 and 10 + 25 = 35. A
    // fill of 1.7 is held to 1, giving 110.
    for (const Case c : {Case{0.5f, 60}, Case{0.25f, 35}, Case{1.7f, 110}}) {
        geometry_.Clear();
        geometry_.AddImage([&] {
            UiImage image = Image("star", {10, 0, 100, 40});
            image.fillAmount = c.fill;
            return image;
        }());
        const Box2 box = Bounds(geometry_.Vertices());
        EXPECT_FLOAT_EQ(box.min.x, 10) << c.fill;
        EXPECT_FLOAT_EQ(box.max.x, c.right) << c.fill;
        const SpriteRegion& star = sprites_->Find("star");
        float maxU = 0;
        for (const UiVertex& v : geometry_.Vertices())
            maxU = std::max(maxU, v.uv.x);
        const float share = std::min(c.fill, 1.0f);
        // The texture is cut at the same share as the rect, so a half-filled star shows its left
        // half instead of a whole star squeezed narrow.
        EXPECT_NEAR(maxU, star.uvMin.x + (star.uvMax.x - star.uvMin.x) * share, 1e-5f) << c.fill;
    }
    geometry_.Clear();
    UiImage empty = Image("star", {0, 0, 10, 10});
    // An empty fill adds no vertices at all, not a quad of zero width.
    empty.fillAmount = 0;
    geometry_.AddImage(empty);
    EXPECT_TRUE(geometry_.Vertices().empty());
}

TEST_F(UiGeometryTest, RotationTurnsCounterClockwiseAboutThePivot) {
    UiImage bar = Image("white", {0, 0, 100, 20});
    // The default pivot is the centre, (50, 10). A quarter turn makes the bar 20 wide and 100
    // high, covering x 40..60 and y -40..60.
    bar.rotation = 90;
    geometry_.AddImage(bar);
    const Box2 box = Bounds(geometry_.Vertices());
    EXPECT_NEAR(box.max.x - box.min.x, 20, 1e-3f);
    EXPECT_NEAR(box.max.y - box.min.y, 100, 1e-3f);
    EXPECT_NEAR((box.min.x + box.max.x) / 2, 50, 1e-3f);  // still centred on its pivot
    // The rect's right end ends up at the top of the screen.
    const UiVertex& topRight = geometry_.Vertices()[1];
    EXPECT_NEAR(topRight.position.y, -40, 1e-3f);

    geometry_.Clear();
    bar.pivot = {0, 0};
    geometry_.AddImage(bar);
    // Pivot (0, 0) is the rect's top left corner here, so the far end swings up by the full length
    // of 100.
    EXPECT_NEAR(Bounds(geometry_.Vertices()).min.y, -100, 1e-3f);
}

TEST_F(UiGeometryTest, SlicedPanelKeepsItsCornersAtTheirSize) {
    UiImage panel = Image("panel_rounded", {0, 0, 300, 120});
    panel.cornerSize = 24;
    geometry_.AddImage(panel);
    // A sliced panel is a grid of three by three cells with six vertices each, and the first six
    // belong to the top left corner.
    ASSERT_EQ(geometry_.Vertices().size(), 9u * 6);
    const Box2 topLeft = Bounds(geometry_.Vertices(), 0, 6);
    EXPECT_EQ(topLeft.max - topLeft.min, Vec2(24, 24));
    geometry_.Clear();
    panel.rect = {0, 0, 30, 30};  // too small for two 24-pixel corners
    geometry_.AddImage(panel);
    // Two corners of 24 would need 48 pixels, so each shrinks to half of the 30 available.
    EXPECT_EQ(Bounds(geometry_.Vertices(), 0, 6).max, Vec2(15, 15));
}

TEST_F(UiGeometryTest, TextAlignsInsideItsRectAndCentresVertically) {
    const UiRect rect{100, 50, 300, 80};
    geometry_.AddText(Text("Level 3", rect, TextAlign::Left));
    const Box2 left = Bounds(geometry_.Vertices());
    geometry_.Clear();
    geometry_.AddText(Text("Level 3", rect, TextAlign::Right));
    const Box2 right = Bounds(geometry_.Vertices());
    geometry_.Clear();
    geometry_.AddText(Text("Level 3", rect, TextAlign::Centre));
    const Box2 centre = Bounds(geometry_.Vertices());

    // Letter quads carry the distance field's padding, a few pixels past the ink.
    EXPECT_NEAR(left.min.x, rect.x, 8);
    EXPECT_NEAR(right.max.x, rect.x + rect.width, 8);
    EXPECT_NEAR((centre.min.x + centre.max.x) / 2, rect.x + rect.width / 2, 4);
    EXPECT_NEAR((centre.min.y + centre.max.y) / 2, rect.y + rect.height / 2, 6);
    for (const UiVertex& v : geometry_.Vertices()) {
        EXPECT_EQ(v.params.x, static_cast<float>(UiVertexKind::Text));
    }
}

TEST_F(UiGeometryTest, OutlineWidensTheEdgeAndShadowAddsAnOffsetCopy) {
    UiText plain = Text("Hi", {0, 0, 200, 60}, TextAlign::Centre);
    geometry_.AddText(plain);
    const size_t letters = geometry_.Vertices().size();
    // `params.y` carries the distance at which a letter's edge is drawn. Plain text uses the
    // font's own edge value, and an outline lowers it so that the shape reaches further out.
    EXPECT_FLOAT_EQ(geometry_.Vertices()[0].params.y, Font::EdgeValue());

    geometry_.Clear();
    UiText styled = plain;
    styled.style.outlineColour = {0, 0, 0, 1};
    styled.style.outlineWidth = 0.1f;
    styled.style.shadowColour = {0, 0, 0, 0.5f};
    styled.style.shadowOffset = {0.1f, 0.1f};
    geometry_.AddText(styled);
    // The shadow is a second copy of the letters and comes first in the list, so the letters are
    // drawn over it. The letters themselves begin at index `letters`.
    ASSERT_EQ(geometry_.Vertices().size(), 2 * letters);
    const UiVertex& shadow = geometry_.Vertices().front();
    const UiVertex& letter = geometry_.Vertices()[letters];
    EXPECT_LT(letter.params.y, Font::EdgeValue());
    EXPECT_EQ(letter.outlineColour, Vec4(0, 0, 0, 1));
    EXPECT_EQ(shadow.colour, Vec4(0, 0, 0, 0.5f));
    // Shadow offsets are fractions of the text size: 0.1 of 24 is 2.4 pixels, to the right and
    // down.
    EXPECT_NEAR(shadow.position.x - letter.position.x, 0.1f * 24, 1e-3f);
    EXPECT_NEAR(shadow.position.y - letter.position.y, 0.1f * 24, 1e-3f);
}

TEST_F(UiGeometryTest, WorldTextLiesInTheRightPlaneAtItsWorldSize) {
    CameraView camera;
    camera.position = {0, 5, -10};
    camera.rotation = glm::angleAxis(0.4f, Vec3(1, 0, 0));
    WorldTextItem text;
    text.text = "Close!";
    text.position = {2, 1, 3};
    text.size = 2;
    geometry_.AddWorldText(text, camera);
    float top = -1e9f, bottom = 1e9f;
    for (const UiVertex& v : geometry_.Vertices()) {
        // Without a set facing the text turns to the camera: seen from its position, no vertex
        // lies nearer or farther along the view direction.
        EXPECT_NEAR(glm::dot(v.position - text.position, camera.Forward()), 0, 1e-4f);
        const float up = glm::dot(v.position - text.position, camera.Up());
        top = std::max(top, up);
        bottom = std::min(bottom, up);
    }
    EXPECT_NEAR(top - bottom, 2, 0.6f);  // a line's letters, plus padding, less the empty descent

    geometry_.Clear();
    text.facing = WorldTextFacing::Oriented;
    text.rotation = glm::angleAxis(kPi / 2, Vec3(0, 1, 0));  // reads from −X, its plane is YZ
    geometry_.AddWorldText(text, camera);
    // The quarter turn about Y lays the reading direction along Z, so all vertices keep the x of
    // the text's position, 2.
    for (const UiVertex& v : geometry_.Vertices())
        EXPECT_NEAR(v.position.x, 2, 1e-4f);
}

}  // namespace
}  // namespace scurry
