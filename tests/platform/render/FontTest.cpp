#include "platform/render/Font.h"
#include "platform/render/RenderError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace scurry {
namespace {

const Font& TheFont() {
    static const Font font = Font::Load(SCURRY_FONT_FILE);
    return font;
}

float RightmostGlyph(const TextLayout& layout) {
    float right = 0;
    for (const GlyphQuad& g : layout.glyphs)
        right = std::max(right, g.max.x);
    return right;
}

TEST(Font, WiderLettersMeasureWider) {
    EXPECT_GT(TheFont().Measure("WWW", 32).x, TheFont().Measure("iii", 32).x * 1.5f);
    EXPECT_GT(TheFont().Measure("Close!", 32).x, 0);
}

TEST(Font, SizeScalesTheWholeBlock) {
    const Vec2 small = TheFont().Measure("Level 3", 20);
    const Vec2 large = TheFont().Measure("Level 3", 60);
    EXPECT_NEAR(large.x, small.x * 3, small.x * 0.02f);
    EXPECT_NEAR(large.y, small.y * 3, small.y * 0.02f);
    EXPECT_NEAR(small.y, 20, 0.5f);  // one line is as tall as the pixel size
}

TEST(Font, NewlinesStackLines) {
    const TextLayout one = TheFont().Layout("Tap", 30);
    const TextLayout two = TheFont().Layout("Tap\nto play", 30);
    EXPECT_EQ(one.lineCount, 1);
    EXPECT_EQ(two.lineCount, 2);
    EXPECT_GT(two.size.y, one.size.y * 1.8f);
    float lowest = 0;
    for (const GlyphQuad& g : two.glyphs)
        lowest = std::max(lowest, g.min.y);
    EXPECT_GT(lowest, one.size.y * 0.8f);  // the second line's letters start below the first
}

TEST(Font, WrappingKeepsEveryLineWithinTheWidth) {
    const float width = TheFont().Measure("the quick brown", 24).x;
    const TextLayout wrapped =
        TheFont().Layout("the quick brown fox jumps over the lazy dog", 24, TextAlign::Left, width);
    EXPECT_GE(wrapped.lineCount, 3);
    EXPECT_LE(wrapped.size.x, width + 0.5f);
    EXPECT_EQ(TheFont().Layout("the quick brown fox", 24).lineCount, 1);
}

TEST(Font, AlignmentPlacesShortLinesInsideTheBlock) {
    const std::string text = "a much longer line\nshort";
    const TextLayout right = TheFont().Layout(text, 24, TextAlign::Right);
    const TextLayout left = TheFont().Layout(text, 24, TextAlign::Left);
    const TextLayout centre = TheFont().Layout(text, 24, TextAlign::Centre);
    const size_t lastGlyph = right.glyphs.size() - 1;  // the "t" of "short"
    EXPECT_NEAR(right.glyphs[lastGlyph].max.x, RightmostGlyph(right), 3);
    EXPECT_LT(left.glyphs[lastGlyph].max.x, right.size.x * 0.5f);
    const float leftX = left.glyphs[lastGlyph].max.x, rightX = right.glyphs[lastGlyph].max.x;
    EXPECT_NEAR(centre.glyphs[lastGlyph].max.x, (leftX + rightX) / 2, 1);
}

TEST(Font, UnknownAndMalformedCharactersStillLayOut) {
    const TextLayout unknown = TheFont().Layout("\xe4\xb8\xad", 24);  // a CJK letter it lacks
    EXPECT_EQ(unknown.glyphs.size(), 1u);
    const TextLayout broken = TheFont().Layout("ok\xff\xfe", 24);
    EXPECT_EQ(broken.glyphs.size(), 4u);
    EXPECT_EQ(TheFont().Layout("", 24).glyphs.size(), 0u);
    const TextLayout accented = TheFont().Layout("Niveau \xc3\xa9t\xc3\xa9", 24);
    EXPECT_EQ(accented.glyphs.size(), 9u);
}

TEST(Font, GlyphsSampleTheirOwnPartOfTheAtlas) {
    const FontAtlas& atlas = TheFont().Atlas();
    ASSERT_GT(atlas.width, 0);
    ASSERT_EQ(atlas.distance.size(), static_cast<size_t>(atlas.width) * atlas.height);
    const TextLayout layout = TheFont().Layout("O", 48);
    ASSERT_EQ(layout.glyphs.size(), 1u);
    const GlyphQuad& o = layout.glyphs[0];
    EXPECT_GE(o.uvMin.x, 0);
    EXPECT_LE(o.uvMax.y, 1);
    // The middle of an "O" is a hole, its ring is ink: below and above the edge value.
    const auto sample = [&atlas](Vec2 uv) {
        const int x = static_cast<int>(uv.x * atlas.width);
        const int y = static_cast<int>(uv.y * atlas.height);
        return atlas.distance[static_cast<size_t>(y) * atlas.width + x] / 255.0f;
    };
    const Vec2 middle = (o.uvMin + o.uvMax) * 0.5f;
    EXPECT_LT(sample(middle), Font::EdgeValue());
    float ink = 0;
    for (float u = o.uvMin.x; u < middle.x; u += 0.5f / atlas.width) {
        ink = std::max(ink, sample({u, middle.y}));
    }
    EXPECT_GT(ink, Font::EdgeValue());
}

TEST(Font, MissingFileIsReportedWithItsPath) {
    try {
        Font::Load("/nonexistent/NoSuchFont.ttf");
        FAIL() << "a missing font loaded";
    } catch (const RenderError& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/NoSuchFont.ttf"), std::string::npos);
    }
}

TEST(Font, FileThatIsNotAFontIsRejected) {
    TempDir dir;
    const std::string path = (dir.path / "not_a_font.ttf").string();
    std::ofstream(path) << "this is plain text, not TrueType";
    EXPECT_THROW(Font::Load(path), RenderError);
    std::ofstream(path, std::ios::trunc).close();
    EXPECT_THROW(Font::Load(path), RenderError);
}

}  // namespace
}  // namespace scurry
