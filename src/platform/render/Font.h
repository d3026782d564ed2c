// A TrueType font baked once into a signed-distance atlas, so one atlas serves every text size
// and outlines come for free. Layout works on the CPU and needs no GL context.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/RenderFrame.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace scurry {

/// One letter placed by a layout: pixels from the top left of the text block (y down), and its
/// corner coordinates in the atlas (0..1).
struct GlyphQuad {
    Vec2 min, max;
    Vec2 uvMin, uvMax;
};

struct TextLayout {
    std::vector<GlyphQuad> glyphs;
    Vec2 size{0, 0};  ///< of the whole block, pixels
    int lineCount = 0;
};

/// One-channel distance field: 128 on the outline of the letters, rising inwards.
struct FontAtlas {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> distance;
};

class Font {
  public:
    /// Reads and bakes the font at `path` (a .ttf file). Throws RenderError naming the path when
    /// it is missing or not a usable font.
    static Font Load(const std::string& path);
    /// Load, keeping the baked atlas in `cacheDirectory` for the next start: a file named after a
    /// hash of the font's bytes and the bake settings. A cache that is missing, stale, short or
    /// damaged is baked again and rewritten; one that cannot be written is skipped. An empty
    /// directory caches nothing.
    static Font Load(const std::string& path, const std::string& cacheDirectory);
    /// Where the game keeps font caches: beside the running program, or empty when that cannot
    /// be told.
    static std::string DefaultCacheDirectory();

    Font(Font&&) noexcept;
    Font& operator=(Font&&) noexcept;
    ~Font();

    /// Lays out UTF-8 `text` at `pixelSize` (the height of a line's letters, pixels). Lines
    /// break at '\n' and, when `maxWidth` > 0, at spaces to stay within that width. Each line is
    /// aligned inside the block by `align`. Characters the font lacks show as '?'.
    TextLayout Layout(std::string_view text, float pixelSize, TextAlign align = TextAlign::Left,
                      float maxWidth = 0) const;
    /// Size in pixels of the block Layout would produce.
    Vec2 Measure(std::string_view text, float pixelSize, float maxWidth = 0) const;

    const FontAtlas& Atlas() const;
    /// Change of an atlas value (0..1) per line height of distance from the outline; the outline
    /// itself sits at EdgeValue().
    float DistancePerLine() const;
    static float EdgeValue();

  private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace scurry
