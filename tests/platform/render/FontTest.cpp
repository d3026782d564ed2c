/*
 * Measures and lays out text with the project's font file, then loads that font through a cache
 * folder and demands the same result. Layout positions are in pixels with y down, and glyph
 * texture coordinates run from 0 to 1 over a one-byte-per-texel distance atlas. The cache tests
 * compare against one shared font loaded without naming a folder, and tamper with the cache file
 * between two loads to see it baked again.
 */
#include "platform/render/Font.h"
#include "platform/render/RenderError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace scurry {
namespace {

// Loaded on first use and kept for the whole run, so the tests share one load and must treat it as
// read-only.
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
    // The tolerances are shares of the small size, 2% of it, because scaled metrics need not match
    // to the last bit.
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
    // min.y is a glyph's top edge, so the largest one belongs to the second line.
    EXPECT_GT(lowest, one.size.y * 0.8f);  // the second line's letters start below the first
}

TEST(Font, WrappingKeepsEveryLineWithinTheWidth) {
    // The limit is the width of three of the nine words, which is why at least three lines are
    // expected; the half pixel below allows for rounding.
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
    // Spaces and newlines make no quads, so the last quad is the last visible letter.
    const size_t lastGlyph = right.glyphs.size() - 1;  // the "t" of "short"
    EXPECT_NEAR(right.glyphs[lastGlyph].max.x, RightmostGlyph(right), 3);
    EXPECT_LT(left.glyphs[lastGlyph].max.x, right.size.x * 0.5f);
    const float leftX = left.glyphs[lastGlyph].max.x, rightX = right.glyphs[lastGlyph].max.x;
    // Centring leaves half the spare width on the left. With a block 100 wide and a line of 30,
    // the line ends at 30, 100 or 65 when set left, right or centred, and 65 is the middle of the
    // other two.
    EXPECT_NEAR(centre.glyphs[lastGlyph].max.x, (leftX + rightX) / 2, 1);
}

TEST(Font, UnknownAndMalformedCharactersStillLayOut) {
    const TextLayout unknown = TheFont().Layout("\xe4\xb8\xad", 24);  // a CJK letter it lacks
    EXPECT_EQ(unknown.glyphs.size(), 1u);
    // The bytes FF and FE never occur in UTF-8. Each still yields one glyph, so the count is 2 +
    // 2.
    const TextLayout broken = TheFont().Layout("ok\xff\xfe", 24);
    EXPECT_EQ(broken.glyphs.size(), 4u);
    EXPECT_EQ(TheFont().Layout("", 24).glyphs.size(), 0u);
    // Ten characters, of which the space draws nothing; each two-byte é counts once.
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
        // Truncation picks the texel that contains the point, and the index below is row by row.
        const int x = static_cast<int>(uv.x * atlas.width);
        const int y = static_cast<int>(uv.y * atlas.height);
        return atlas.distance[static_cast<size_t>(y) * atlas.width + x] / 255.0f;
    };
    const Vec2 middle = (o.uvMin + o.uvMax) * 0.5f;
    EXPECT_LT(sample(middle), Font::EdgeValue());
    float ink = 0;
    // Half-texel steps cannot jump over a texel, so a thin stroke is not missed on the way from
    // the left edge to the hole.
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
    // The same path again, now with no bytes at all: an empty file must be refused just like one
    // with the wrong content.
    std::ofstream(path, std::ios::trunc).close();
    EXPECT_THROW(Font::Load(path), RenderError);
}

// A fresh, empty cache folder of the test's own.
std::filesystem::path CacheFolder(const std::string& name) {
    // GoogleTest's temporary folder is shared and may hold files from an earlier run, so the
    // folder is emptied first. Tests need different names, or they would delete each other's
    // files.
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::filesystem::path OnlyFileIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path());
    // EXPECT, because ASSERT cannot be used in a function that returns a value; with no file the
    // result is an empty path.
    EXPECT_EQ(files.size(), 1u);
    return files.empty() ? std::filesystem::path() : files.front();
}

std::vector<char> Bytes(const std::filesystem::path& file) {
    // A file that cannot be opened gives an empty vector rather than an error.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ExpectSameFont(const Font& font) {
    EXPECT_EQ(font.Atlas().width, TheFont().Atlas().width);
    EXPECT_EQ(font.Atlas().height, TheFont().Atlas().height);
    // Compared inside EXPECT_TRUE so that a mismatch does not print the atlas bytes.
    EXPECT_TRUE(font.Atlas().distance == TheFont().Atlas().distance);
    // Accented and punctuation characters beyond ASCII, centring and a wrap width bring more of
    // the font's data into the comparison than plain letters would.
    const TextLayout cached = font.Layout("Fever x3! Caf\u00e9 \u2026", 40, TextAlign::Centre, 200);
    const TextLayout baked =
        TheFont().Layout("Fever x3! Caf\u00e9 \u2026", 40, TextAlign::Centre, 200);
    EXPECT_EQ(cached.size, baked.size);
    // ASSERT leaves just this helper, before the loop could index past the shorter list.
    ASSERT_EQ(cached.glyphs.size(), baked.glyphs.size());
    for (std::size_t i = 0; i < cached.glyphs.size(); ++i) {
        EXPECT_EQ(cached.glyphs[i].min, baked.glyphs[i].min);
        EXPECT_EQ(cached.glyphs[i].uvMax, baked.glyphs[i].uvMax);
    }
}

TEST(Font, CachedAtlasLaysOutExactlyAsAFreshBake) {
    const std::filesystem::path folder = CacheFolder("scurry_font_cache");
    // The first load finds the folder empty and fills it; the load further down finds the file.
    ExpectSameFont(Font::Load(SCURRY_FONT_FILE, folder.string()));
    const std::filesystem::path cache = OnlyFileIn(folder);
    const std::vector<char> written = Bytes(cache);
    ASSERT_FALSE(written.empty());
    ExpectSameFont(Font::Load(SCURRY_FONT_FILE, folder.string()));
    EXPECT_EQ(Bytes(cache), written) << "a good cache is read, not rewritten";
}

// A named way to spoil a cache file's bytes in place. The lambdas must capture nothing, since they
// are stored as plain function pointers.
struct Damage {
    friend void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }
    const char* name;
    void (*apply)(std::vector<char>& bytes);
};

class BrokenFontCache : public testing::TestWithParam<Damage> {};

TEST_P(BrokenFontCache, IsBakedAgainAndRewritten) {
    const std::filesystem::path folder =
        CacheFolder(std::string("scurry_font_cache_") + GetParam().name);
    Font::Load(SCURRY_FONT_FILE, folder.string());
    const std::filesystem::path cache = OnlyFileIn(folder);
    const std::vector<char> good = Bytes(cache);
    std::vector<char> broken = good;
    GetParam().apply(broken);
    // The temporary stream closes at the end of this statement, so the damaged bytes are on disk
    // before the next load.
    std::ofstream(cache, std::ios::binary | std::ios::trunc)
        .write(broken.data(), std::streamsize(broken.size()));
    ExpectSameFont(Font::Load(SCURRY_FONT_FILE, folder.string()));
    // Looking for the only file again also shows that the rewrite left no second file beside the
    // first.
    EXPECT_EQ(Bytes(OnlyFileIn(folder)), good);
}

// The fixed positions follow the cache file's layout. If that layout changes, they must change
// with it, or a case would damage something other than what its name says.
INSTANTIATE_TEST_SUITE_P(
    Damages, BrokenFontCache,
    testing::Values(
        Damage{"Empty", [](std::vector<char>& b) { b.clear(); }},
        Damage{"CutShort", [](std::vector<char>& b) { b.resize(b.size() / 2); }},
        Damage{"OneAtlasByteFlipped", [](std::vector<char>& b) { b[b.size() - 7] ^= 1; }},
        Damage{"WrongVersion", [](std::vector<char>& b) { b[4] = 99; }},
        Damage{"GlyphCountHuge", [](std::vector<char>& b) { b[24] = b[25] = b[26] = 0x7f; }},
        Damage{"TrailingJunk", [](std::vector<char>& b) { b.push_back('x'); }}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(Font, CacheFolderThatCannotBeWrittenStillGivesTheFont) {
    // The cache only saves work, so failing to write it must neither throw nor alter the font.
    ExpectSameFont(Font::Load(SCURRY_FONT_FILE, "/nonexistent/scurry-cache"));
}

}  // namespace
}  // namespace scurry
