/*
 * Bakes the letters of a TrueType font into one atlas of signed distances and lays text out
 * against it. Loading runs once: the font's bytes are read, Open takes the metrics and the bake
 * scale from them, and then the glyph table and atlas come either from a cache file or from a
 * fresh bake. Both routes must leave a '?' glyph behind, because lookups fall back on it.
 * Afterwards the tables are only read: Layout decodes the text, breaks it into lines in baked
 * pixels and scales the result to the size asked for.
 */
#include "platform/render/Font.h"

#include "platform/render/RenderError.h"

#include <stb_truetype.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <unordered_map>

namespace scurry {

namespace {

constexpr float kBakeHeight = 48;  // line height the atlas is baked at, pixels
constexpr int kPadding = 6;        // distance field reach around each letter, baked pixels
constexpr std::uint8_t kEdge = 128;
// Field units per baked pixel: 128 / 6 is about 21.3, so the value falls from 128 on the outline
// to 0 six pixels outside it, just where the padding ends.
constexpr float kDistanceScale = static_cast<float>(kEdge) / kPadding;
constexpr int kAtlasWidth = 1024;
constexpr char32_t kReplacement = U'?';

// Dashes, curly quotes, the bullet, the ellipsis and the euro sign, which lie outside the Latin-1
// ranges BakeAtlas adds. They are not part of CacheKey.
constexpr std::array<char32_t, 9> kExtraCodepoints = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C,
                                                      0x201D, 0x2022, 0x2026, 0x20AC};

// Metrics and atlas place of one baked letter. The cache stores it as raw bytes, so it must stay
// trivially copyable, and a change to its fields calls for a new kCacheVersion.
struct Glyph {
    float advance = 0;  // baked pixels
    Vec2 offset{0, 0};  // bitmap's top left from the pen on the baseline, baked pixels
    Vec2 size{0, 0};    // bitmap size, baked pixels
    Vec2 uvMin{0, 0}, uvMax{0, 0};
    // The font's own index, which Kerning needs; 0 is the font's missing-glyph shape.
    int glyphIndex = 0;
};

// Throws when the file cannot be opened. A file with no bytes gives an empty vector, which both
// Load overloads reject.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw RenderError("cannot read font " + path + ": the file cannot be opened");
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Decodes UTF-8; a malformed sequence becomes one U+FFFD so that layout never stops on bad text.
std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> result;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte tell the length: 0xE2 >> 4 is 14, so three bytes. A stray
        // continuation byte such as 0x80 fits no case and gives 0.
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 0;
        // The mask strips the length bits. For E2 80 93 it keeps 2, and the loop then builds 0x80
        // and finally 0x2013.
        char32_t codepoint = length == 1 ? lead : lead & (0x7F >> length);
        // The bounds test comes first so that a sequence cut off by the end of the text is not
        // read past it.
        bool valid = length > 0 && i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        result.push_back(valid ? codepoint : 0xFFFD);
        // After a bad sequence only one byte is skipped, so a good character right behind it is
        // still decoded.
        i += valid ? length : 1;
    }
    return result;
}

// Shelf packer: glyphs left to right in rows as tall as their tallest glyph.
struct ShelfPacker {
    // The next free spot on the current shelf, and the tallest glyph on that shelf so far.
    int x = 0, y = 0, rowHeight = 0;
    Vec2 Place(int width, int height) {
        // With x at 1000 a glyph 40 wide would end at 1040, past 1024, so it opens a new shelf
        // below the tallest glyph of this one.
        if (x + width > kAtlasWidth) {
            x = 0;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        const Vec2 at(x, y);
        // One empty texel between neighbours keeps linear filtering from mixing them.
        x += width + 1;
        rowHeight = std::max(rowHeight, height);
        return at;
    }
};

// The cache file: a header, the glyph table, then the atlas, all as this machine lays them out
// (the cache never leaves the machine that wrote it).
constexpr std::uint32_t kCacheMagic = 0x41464353;  // "SCFA"
// Raise this when the cached structs, the set of codepoints or the way of baking changes. CacheKey
// covers only the font's bytes and four settings, so old files would otherwise still be accepted.
constexpr std::uint32_t kCacheVersion = 1;

// Read and written as raw bytes. The fields fill 48 bytes with no gaps, the checksum sitting at
// offset 40.
struct CacheHeader {
    std::uint32_t magic = kCacheMagic;
    std::uint32_t version = kCacheVersion;
    std::uint64_t key = 0;
    float ascent = 0;
    float lineAdvance = 0;
    std::uint32_t glyphCount = 0;
    std::int32_t atlasWidth = 0;
    std::int32_t atlasHeight = 0;
    std::uint32_t reserved = 0;  // keeps the checksum aligned, with no padding left unset
    std::uint64_t checksum = 0;  // of everything after the header
};

// One row of the cached glyph table: a key of the glyph map and its value, side by side.
struct CachedGlyph {
    std::uint32_t codepoint;
    Glyph glyph;
};

// FNV-1a over 8-byte words, the tail bytes one by one: fast enough to key a font file by.
std::uint64_t Hash(const std::uint8_t* bytes, std::size_t size,
                   std::uint64_t hash = 1469598103934665603ull) {
    constexpr std::uint64_t kPrime = 1099511628211ull;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        // Copied rather than cast, since the bytes need not be aligned for a 64-bit read.
        std::memcpy(&word, bytes + i, 8);
        hash = (hash ^ word) * kPrime;
    }
    // For 19 bytes the loop above takes two words and this one the last three bytes.
    for (; i < size; ++i)
        hash = (hash ^ bytes[i]) * kPrime;
    return hash;
}

// The font's hash seeds the hash of the settings, so a change in either leads to another file
// name. kDistanceScale needs no entry, being derived from two that are listed.
std::uint64_t CacheKey(const std::vector<std::uint8_t>& fontBytes) {
    const float settings[] = {kBakeHeight, static_cast<float>(kPadding), static_cast<float>(kEdge),
                              static_cast<float>(kAtlasWidth)};
    const auto* raw = reinterpret_cast<const std::uint8_t*>(settings);
    return Hash(raw, sizeof settings, Hash(fontBytes.data(), fontBytes.size()));
}

std::string CachePath(const std::string& directory, std::uint64_t key) {
    char name[40];
    // The name takes 27 characters and a terminator, which fits the 40 bytes.
    std::snprintf(name, sizeof name, "font-%016llx.atlas", static_cast<unsigned long long>(key));
    return (std::filesystem::path(directory) / name).string();
}

// A baked letter waiting for its copy into the atlas, whose height is unknown until the last
// letter has been packed.
struct PendingBitmap {
    char32_t codepoint;
    Vec2 place;  // top left in the atlas, pixels
    std::vector<std::uint8_t> pixels;
};

}  // namespace

struct Font::Impl {
    // The font file. stb_truetype keeps a pointer into these bytes instead of a copy, so they must
    // stay in place and unchanged while `info` is in use, which is as long as Kerning can be
    // called.
    std::vector<std::uint8_t> data;
    stbtt_fontinfo info{};
    float bakeScale = 0;
    float ascent = 0;       // baked pixels above the baseline
    float lineAdvance = 0;  // baked pixels from one baseline to the next
    // Holds kReplacement once loading has succeeded; Find depends on that.
    std::unordered_map<char32_t, Glyph> glyphs;
    FontAtlas atlas;

    void Open(const std::string& path);
    void BakeAtlas();
    bool ReadCache(const std::string& file, std::uint64_t key);
    void WriteCache(const std::string& file, std::uint64_t key) const;
    void BakeGlyph(char32_t codepoint, ShelfPacker& packer, std::vector<PendingBitmap>& pending);
    void CopyIntoAtlas(const PendingBitmap& pending);
    const Glyph& Find(char32_t codepoint) const;
    float Kerning(const Glyph& left, const Glyph& right) const;
    float LineWidth(const std::vector<char32_t>& line) const;
    std::vector<std::vector<char32_t>> Lines(const std::vector<char32_t>& text,
                                             float maxWidth) const;
};

// Adds one letter's metrics to the table and queues its bitmap, if it has one. The uv corners stay
// zero until CopyIntoAtlas sets them.
void Font::Impl::BakeGlyph(char32_t codepoint, ShelfPacker& packer,
                           std::vector<PendingBitmap>& pending) {
    const int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    // A letter the font lacks gets no entry, so Find shows '?' in its place. The '?' itself is
    // kept even when missing, as the font's missing-glyph shape.
    if (index == 0 && codepoint != kReplacement) return;
    Glyph glyph;
    glyph.glyphIndex = index;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&info, index, &advance, &bearing);
    glyph.advance = static_cast<float>(advance) * bakeScale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* sdf = stbtt_GetGlyphSDF(&info, bakeScale, index, kPadding, kEdge, kDistanceScale,
                                           &w, &h, &xoff, &yoff);
    // Letters without an outline, such as the space, yield no bitmap. They keep their advance and
    // a zero size, by which Layout knows to draw nothing.
    if (sdf != nullptr) {
        glyph.offset = Vec2(xoff, yoff);
        glyph.size = Vec2(w, h);
        pending.push_back({codepoint, packer.Place(w, h),
                           std::vector<std::uint8_t>(sdf, sdf + static_cast<size_t>(w) * h)});
        stbtt_FreeSDF(sdf, nullptr);
    }
    glyphs[codepoint] = glyph;
}

// Needs the atlas at its final size and the glyph already in the table, since `at` throws
// otherwise.
void Font::Impl::CopyIntoAtlas(const PendingBitmap& pending) {
    Glyph& glyph = glyphs.at(pending.codepoint);
    const int w = static_cast<int>(glyph.size.x);
    const auto x = static_cast<ptrdiff_t>(pending.place.x);
    const auto y = static_cast<ptrdiff_t>(pending.place.y);
    for (int row = 0; row < static_cast<int>(glyph.size.y); ++row) {
        // Row 2 of a letter placed at (10, 5) goes to (5 + 2) * 1024 + 10 = 7178.
        std::copy_n(pending.pixels.begin() + static_cast<ptrdiff_t>(row) * w, w,
                    atlas.distance.begin() + (y + row) * atlas.width + x);
    }
    const Vec2 extent(atlas.width, atlas.height);
    glyph.uvMin = pending.place / extent;
    glyph.uvMax = (pending.place + glyph.size) / extent;
}

// Sets up `info`, the scale and the line metrics. It must run before BakeAtlas and is needed with
// a cached atlas too, because kerning is read from the font itself.
void Font::Impl::Open(const std::string& path) {
    const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0 || stbtt_InitFont(&info, data.data(), offset) == 0) {
        throw RenderError("cannot read font " + path + ": not a TrueType font");
    }
    // Turns away fonts that parse but could show ordinary text only as replacements.
    if (stbtt_FindGlyphIndex(&info, 'A') == 0) {
        throw RenderError("cannot read font " + path + ": it has no Latin letters");
    }
    bakeScale = stbtt_ScaleForPixelHeight(&info, kBakeHeight);
    int ascentUnits = 0, descentUnits = 0, gapUnits = 0;
    stbtt_GetFontVMetrics(&info, &ascentUnits, &descentUnits, &gapUnits);
    ascent = static_cast<float>(ascentUnits) * bakeScale;
    // The descent lies below the baseline and is normally negative, so subtracting it adds height.
    // Ascent 1900, descent -500 and gap 100 give a scale of 48 / 2400 = 0.02 and a line advance of
    // 50.
    lineAdvance = static_cast<float>(ascentUnits - descentUnits + gapUnits) * bakeScale;
}

// Packs first, sizes the atlas second and copies last, as the uv corners depend on the final
// height. The control codes from 127 to 159 are left out.
void Font::Impl::BakeAtlas() {
    std::vector<char32_t> codepoints;
    for (char32_t c = 32; c < 127; ++c)
        codepoints.push_back(c);
    for (char32_t c = 160; c < 256; ++c)
        codepoints.push_back(c);
    codepoints.insert(codepoints.end(), kExtraCodepoints.begin(), kExtraCodepoints.end());

    ShelfPacker packer;
    std::vector<PendingBitmap> pending;
    for (char32_t c : codepoints)
        BakeGlyph(c, packer, pending);

    atlas.width = kAtlasWidth;
    atlas.height = 1;
    // The height doubles until the last shelf fits: y 300 with a row of 50 needs 351, so 512.
    while (atlas.height < packer.y + packer.rowHeight + 1)
        atlas.height *= 2;
    // Zero means far outside a letter, so the unused space shows nothing.
    atlas.distance.assign(static_cast<size_t>(atlas.width) * atlas.height, 0);
    for (const PendingBitmap& bitmap : pending)
        CopyIntoAtlas(bitmap);
}

// False means the file cannot be used and the caller has to bake.
bool Font::Impl::ReadCache(const std::string& file, std::uint64_t key) {
    std::ifstream in(file, std::ios::binary);
    CacheHeader header;
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return false;
    // The sizes are bounded before the vectors below are allocated, so a damaged header cannot ask
    // for a huge amount of memory.
    if (header.magic != kCacheMagic || header.version != kCacheVersion || header.key != key ||
        header.atlasWidth != kAtlasWidth || header.atlasHeight <= 0 ||
        header.atlasHeight > 16 * kAtlasWidth || header.glyphCount > 65536)
        return false;
    std::vector<CachedGlyph> table(header.glyphCount);
    std::vector<std::uint8_t> distance(static_cast<size_t>(header.atlasWidth) *
                                       static_cast<size_t>(header.atlasHeight));
    const auto tableBytes = static_cast<std::streamsize>(table.size() * sizeof(CachedGlyph));
    if (!in.read(reinterpret_cast<char*>(table.data()), tableBytes) ||
        !in.read(reinterpret_cast<char*>(distance.data()),
                 static_cast<std::streamsize>(distance.size())))
        return false;
    // Table first, then atlas, chained in the same order as in WriteCache; the two must change
    // together.
    const std::uint64_t checksum = Hash(
        distance.data(), distance.size(),
        Hash(reinterpret_cast<const std::uint8_t*>(table.data()), static_cast<size_t>(tableBytes)));
    // Bytes left over after the atlas also disqualify the file.
    if (checksum != header.checksum || in.peek() != std::ifstream::traits_type::eof()) return false;
    ascent = header.ascent;
    lineAdvance = header.lineAdvance;
    glyphs.clear();
    for (const CachedGlyph& entry : table)
        glyphs[entry.codepoint] = entry.glyph;
    if (!glyphs.contains(kReplacement)) return false;
    atlas.width = header.atlasWidth;
    atlas.height = header.atlasHeight;
    atlas.distance = std::move(distance);
    return true;
}

// Failing to write is silent, since a cache only saves time on the next start.
void Font::Impl::WriteCache(const std::string& file, std::uint64_t key) const {
    std::vector<CachedGlyph> table;
    for (const auto& [codepoint, glyph] : glyphs) {
        CachedGlyph& entry = table.emplace_back();
        std::memset(static_cast<void*>(&entry), 0,
                    sizeof entry);  // no stray padding in the checksum
        entry.codepoint = static_cast<std::uint32_t>(codepoint);
        entry.glyph = glyph;
    }
    const auto* tableBytes = reinterpret_cast<const std::uint8_t*>(table.data());
    CacheHeader header;
    header.key = key;
    header.ascent = ascent;
    header.lineAdvance = lineAdvance;
    header.glyphCount = static_cast<std::uint32_t>(table.size());
    header.atlasWidth = atlas.width;
    header.atlasHeight = atlas.height;
    header.checksum = Hash(atlas.distance.data(), atlas.distance.size(),
                           Hash(tableBytes, table.size() * sizeof(CachedGlyph)));
    // Written aside under a name of this process's own and renamed into place, so that a
    // reader never sees half a cache, nor two games starting at once each other's halves.
    const std::string partial = file + ".partial-" + std::to_string(getpid());
    {
        // The inner block closes the stream before the rename, so the buffered bytes are handed
        // over under the temporary name.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(tableBytes),
                  static_cast<std::streamsize>(table.size() * sizeof(CachedGlyph)));
        out.write(reinterpret_cast<const char*>(atlas.distance.data()),
                  static_cast<std::streamsize>(atlas.distance.size()));
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(partial, ignored);
            return;
        }
    }
    // The error_code overloads report failure without throwing; the leftover partial file is then
    // removed.
    std::error_code failed;
    std::filesystem::rename(partial, file, failed);
    if (failed) std::filesystem::remove(partial, failed);
}

// The reference stays good after loading, as nothing alters the table from then on.
const Glyph& Font::Impl::Find(char32_t codepoint) const {
    auto found = glyphs.find(codepoint);
    return found != glyphs.end() ? found->second : glyphs.at(kReplacement);
}

// The gap correction between two neighbours in baked pixels, often negative. The order of the
// arguments matters.
float Font::Impl::Kerning(const Glyph& left, const Glyph& right) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&info, left.glyphIndex, right.glyphIndex)) *
           bakeScale;
}

// Must add up the same advances and kerning as the pen in Layout, or centred and right-aligned
// lines would be off. Trailing spaces count.
float Font::Impl::LineWidth(const std::vector<char32_t>& line) const {
    float width = 0;
    const Glyph* previous = nullptr;
    for (char32_t c : line) {
        const Glyph& glyph = Find(c);
        if (previous != nullptr) width += Kerning(*previous, glyph);
        width += glyph.advance;
        previous = &glyph;
    }
    return width;
}

// Greedy line breaking with `maxWidth` in baked pixels; 0 breaks only at '\n'.
std::vector<std::vector<char32_t>> Font::Impl::Lines(const std::vector<char32_t>& text,
                                                     float maxWidth) const {
    // Starting with one line means even empty text yields a line, which Layout needs to take a
    // maximum width.
    std::vector<std::vector<char32_t>> lines(1);
    size_t lastSpace = 0;  // index in the current line just after its last space; 0: none
    for (char32_t c : text) {
        if (c == U'\n') {
            lines.emplace_back();
            lastSpace = 0;
            continue;
        }
        std::vector<char32_t>& line = lines.back();
        line.push_back(c);
        if (c == U' ') lastSpace = line.size();
        // Spaces do not trigger a break, and a word with no space before it on its line runs over
        // the limit unbroken.
        if (maxWidth > 0 && lastSpace > 0 && c != U' ' && LineWidth(line) > maxWidth) {
            // If "ab cd" gets too wide at 'd', lastSpace is 3: "cd" moves to the next line and the
            // current one is cut to "ab", dropping the space.
            std::vector<char32_t> rest(line.begin() + static_cast<ptrdiff_t>(lastSpace),
                                       line.end());
            line.resize(lastSpace - 1);
            // `line` refers into `lines`, and this push may move the elements, so it must not be
            // used after it.
            lines.push_back(std::move(rest));
            // The moved part came after the last space, so it holds none.
            lastSpace = 0;
        }
    }
    return lines;
}

// The special members are defined here because unique_ptr needs the complete Impl to destroy it.
Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;
Font::~Font() = default;

Font Font::Load(const std::string& path) {
    auto impl = std::make_unique<Impl>();
    impl->data = ReadFile(path);
    if (impl->data.empty()) throw RenderError("cannot read font " + path + ": the file is empty");
    impl->Open(path);
    impl->BakeAtlas();
    return Font(std::move(impl));
}

Font Font::Load(const std::string& path, const std::string& cacheDirectory) {
    if (cacheDirectory.empty()) return Load(path);
    auto impl = std::make_unique<Impl>();
    impl->data = ReadFile(path);
    if (impl->data.empty()) throw RenderError("cannot read font " + path + ": the file is empty");
    const std::uint64_t key = CacheKey(impl->data);
    const std::string file = CachePath(cacheDirectory, key);
    // Runs on a cache hit as well, for `info` and the kerning behind it.
    impl->Open(path);
    if (!impl->ReadCache(file, key)) {
        // ReadCache can fail after filling the table, when the '?' is absent, so the bake starts
        // from an empty one.
        impl->glyphs.clear();
        impl->BakeAtlas();
        impl->WriteCache(file, key);
    }
    return Font(std::move(impl));
}

// The link exists on Linux; where it cannot be read, the empty result makes Load cache nothing.
std::string Font::DefaultCacheDirectory() {
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::string() : program.parent_path().string();
}

TextLayout Font::Layout(std::string_view text, float pixelSize, TextAlign align,
                        float maxWidth) const {
    TextLayout layout;
    const float scale = pixelSize / kBakeHeight;
    // The limit is turned into baked pixels to match Lines: 200 pixels at size 24 become 400.
    const auto lines = impl_->Lines(DecodeUtf8(text), maxWidth > 0 ? maxWidth / scale : 0);
    std::vector<float> widths;
    for (const auto& line : lines)
        widths.push_back(impl_->LineWidth(line) * scale);
    layout.lineCount = static_cast<int>(lines.size());
    // The last line counts with its letter height rather than a full advance: three lines with an
    // advance of 50 at size 24 are (100 + 48) * 0.5 = 74 pixels high.
    layout.size = {
        *std::max_element(widths.begin(), widths.end()),
        (impl_->lineAdvance * static_cast<float>(layout.lineCount - 1) + kBakeHeight) * scale};
    for (size_t i = 0; i < lines.size(); ++i) {
        const float slack = layout.size.x - widths[i];
        float penX = align == TextAlign::Left ? 0 : align == TextAlign::Centre ? slack / 2 : slack;
        const float baseline = (impl_->ascent + impl_->lineAdvance * static_cast<float>(i)) * scale;
        const Glyph* previous = nullptr;
        for (char32_t c : lines[i]) {
            const Glyph& glyph = impl_->Find(c);
            if (previous != nullptr) penX += impl_->Kerning(*previous, glyph) * scale;
            if (glyph.size.x > 0) {
                // The offset includes the padding, so a quad reaches a little beyond the letter
                // and may stick out of the block.
                const Vec2 min = Vec2(penX, baseline) + glyph.offset * scale;
                layout.glyphs.push_back({min, min + glyph.size * scale, glyph.uvMin, glyph.uvMax});
            }
            penX += glyph.advance * scale;
            previous = &glyph;
        }
    }
    return layout;
}

// Alignment moves letters inside the block without changing its size, so Left serves for every
// caller.
Vec2 Font::Measure(std::string_view text, float pixelSize, float maxWidth) const {
    return Layout(text, pixelSize, TextAlign::Left, maxWidth).size;
}

const FontAtlas& Font::Atlas() const {
    return impl_->atlas;
}

float Font::DistancePerLine() const {
    // About 21.3 * 48 / 255, or 4.02: the stored range spans only a quarter of a line height.
    return kDistanceScale * kBakeHeight / 255.0f;
}

float Font::EdgeValue() {
    return kEdge / 255.0f;
}

}  // namespace scurry
