/*
 * Builds one growing list of triangles from images and texts. Each item is laid out in local
 * pixels with y down, and a Frame carries those pixels to the screen or into the world, so both
 * kinds of text share AddGlyphs and everything ends in AddQuad. Vertices are kept in the order of
 * the calls, which decides what is drawn over what, and they pile up until Clear. The sprite atlas
 * and the font are held by reference and must outlive this object.
 */
#include "platform/render/UiGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace scurry {

namespace {

// World texts are laid out at this pixel size, then scaled to their size in world units.
constexpr float kWorldLayoutPixels = 64;

Vec4 ToVec4(const Rgba& c) {
    return {c.r, c.g, c.b, c.a};
}

// Slack is the free width beside the text: 40 spare pixels shift a centred text by 20. Negative
// slack works too, and a centred text that is too wide then overhangs both sides equally.
float HorizontalSlack(TextAlign align, float slack) {
    switch (align) {
        case TextAlign::Left:
            return 0;
        case TextAlign::Centre:
            return slack / 2;
        case TextAlign::Right:
            return slack;
    }
    return 0;
}

// Cuts of one axis of a nine-sliced (or plain) image: positions in pixels and matching uvs.
struct Cuts {
    std::array<float, 4> at;
    std::array<float, 4> uv;
    int count;
};

// Length 100, corner 10 and border 0.25 give cuts at 0, 10, 90, 100 with uvs 0, 0.25, 0.75, 1, so
// three spans where only the middle one stretches. Without a border there is a single span.
Cuts SliceAxis(float length, float corner, float border) {
    if (border <= 0) return {{0, length}, {0, 1}, 2};
    return {{0, corner, length - corner, length}, {0, border, 1 - border, 1}, 4};
}

}  // namespace

struct UiGeometry::Frame {
    Vec3 origin;
    Vec3 axisX;  // output step for one local pixel to the right
    Vec3 axisY;  // output step for one local pixel down

    Vec3 Map(Vec2 local) const { return origin + axisX * local.x + axisY * local.y; }

    // A UI rect rotated counter-clockwise on screen about its pivot; local (0, 0) is the pivot.
    static Frame Screen(const UiRect& rect, Vec2 pivot, float degrees) {
        const float a = degrees * kDegToRad;
        const float c = std::cos(a), s = std::sin(a);
        const Vec3 origin{rect.x + pivot.x * rect.width, rect.y + pivot.y * rect.height, 0};
        // Screen y grows downwards, hence the minus sign. At 90 degrees axisX is (0, -1), so a
        // step to the right becomes a step up the screen.
        return {origin, {c, -s, 0}, {s, c, 0}};
    }
};

void UiGeometry::AddQuad(const Frame& frame, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                         const UiVertex& style) {
    const std::array<Vec2, 4> corners = {min, Vec2(max.x, min.y), max, Vec2(min.x, max.y)};
    const std::array<Vec2, 4> uvs = {uvMin, Vec2(uvMax.x, uvMin.y), uvMax, Vec2(uvMin.x, uvMax.y)};
    // Two triangles that share the diagonal from min to max.
    for (int index : {0, 1, 2, 0, 2, 3}) {
        UiVertex vertex = style;
        vertex.position = frame.Map(corners[index]);
        vertex.uv = uvs[index];
        vertices_.push_back(vertex);
    }
}

void UiGeometry::AddImage(const UiImage& image) {
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0 || image.rect.width <= 0 || image.rect.height <= 0) return;
    const SpriteRegion& region = sprites_.Find(image.sprite);
    // A corner may take at most half of either side, so the cuts never cross. A 20 pixel wide
    // image with cornerSize 16 gets at most 10, and its empty middle column is skipped below.
    const float corner = std::min({image.cornerSize, image.rect.width / 2, image.rect.height / 2});
    const Cuts columns = SliceAxis(image.rect.width, corner, region.sliceBorder);
    const Cuts rows = SliceAxis(image.rect.height, corner, region.sliceBorder);
    const Frame frame = Frame::Screen(image.rect, image.pivot, image.rotation);
    const Vec2 topLeft{-image.pivot.x * image.rect.width, -image.pivot.y * image.rect.height};
    const float fillX = fill * image.rect.width;
    const Vec2 uvSize = region.uvMax - region.uvMin;

    UiVertex style{};
    style.colour = ToVec4(image.colour);
    style.params = {static_cast<float>(UiVertexKind::Sprite), 0};
    for (int column = 0; column + 1 < columns.count; ++column) {
        const float x0 = columns.at[column];
        float x1 = columns.at[column + 1];
        if (x0 >= fillX || x1 <= x0) continue;
        float u1 = columns.uv[column + 1];
        if (x1 > fillX) {  // the fill edge cuts this column: shorten it and its uvs alike
            // Width 100, corner 10, border 0.25 and fill 0.5 put the fill edge at 50. The middle
            // column 10..90 then ends at 50 with u = 0.25 + 0.5 * 40 / 80 = 0.5, so the picture is
            // cut off, not squeezed.
            u1 = columns.uv[column] + (u1 - columns.uv[column]) * (fillX - x0) / (x1 - x0);
            x1 = fillX;
        }
        for (int row = 0; row + 1 < rows.count; ++row) {
            const float y0 = rows.at[row], y1 = rows.at[row + 1];
            if (y1 <= y0) continue;
            const Vec2 uvMin = region.uvMin + uvSize * Vec2(columns.uv[column], rows.uv[row]);
            const Vec2 uvMax = region.uvMin + uvSize * Vec2(u1, rows.uv[row + 1]);
            AddQuad(frame, topLeft + Vec2(x0, y0), topLeft + Vec2(x1, y1), uvMin, uvMax, style);
        }
    }
}

void UiGeometry::AddGlyphs(const Frame& frame, const TextLayout& layout, Vec2 origin,
                           float pixelSize, const Rgba& colour, const TextStyle& style) {
    const float width = std::clamp(style.outlineWidth, 0.0f, 0.12f);
    const bool outlined = width > 0 && style.outlineColour.a > 0;
    // A wider outline lowers the atlas value at which it ends. Without an outline that edge is the
    // glyph's own.
    const float outlineEdge =
        outlined ? Font::EdgeValue() - width * font_.DistancePerLine() : Font::EdgeValue();
    UiVertex vertex{};
    vertex.params = {static_cast<float>(UiVertexKind::Text), outlineEdge};
    // The shadow goes in before the letters so that they cover it. It keeps the same outline edge,
    // so it is as wide as the outlined text, and its offset grows with the text size.
    if (style.shadowColour.a > 0) {
        vertex.colour = vertex.outlineColour = ToVec4(style.shadowColour);
        const Vec2 offset = origin + style.shadowOffset * pixelSize;
        for (const GlyphQuad& g : layout.glyphs) {
            AddQuad(frame, offset + g.min, offset + g.max, g.uvMin, g.uvMax, vertex);
        }
    }
    vertex.colour = ToVec4(colour);
    vertex.outlineColour = outlined ? ToVec4(style.outlineColour) : vertex.colour;
    for (const GlyphQuad& g : layout.glyphs) {
        AddQuad(frame, origin + g.min, origin + g.max, g.uvMin, g.uvMax, vertex);
    }
}

void UiGeometry::AddText(const UiText& text) {
    if (text.text.empty() || text.pixelSize <= 0) return;
    const TextLayout layout =
        font_.Layout(text.text, text.pixelSize, text.align, text.wrap ? text.rect.width : 0);
    const Frame frame = Frame::Screen(text.rect, text.pivot, text.rotation);
    const Vec2 topLeft{-text.pivot.x * text.rect.width, -text.pivot.y * text.rect.height};
    // Local (0, 0) is the pivot, so the start is measured from the rect's top left corner. A 120 x
    // 30 layout centred in a 200 x 50 rect starts 40 right and 10 down of it.
    const Vec2 origin = topLeft + Vec2(HorizontalSlack(text.align, text.rect.width - layout.size.x),
                                       (text.rect.height - layout.size.y) / 2);
    AddGlyphs(frame, layout, origin, text.pixelSize, text.colour, text.style);
}

void UiGeometry::AddUi(const UiItem& item) {
    if (const auto* image = std::get_if<UiImage>(&item)) {
        AddImage(*image);
    } else {
        AddText(std::get<UiText>(item));
    }
}

void UiGeometry::AddWorldText(const WorldTextItem& text, const CameraView& camera) {
    if (text.text.empty() || text.size <= 0) return;
    const TextLayout layout = font_.Layout(text.text, kWorldLayoutPixels, text.align);
    const bool billboard = text.facing == WorldTextFacing::Billboard;
    const Vec3 right = billboard ? camera.Right() : text.rotation * Vec3(1, 0, 0);
    const Vec3 up = billboard ? camera.Up() : text.rotation * Vec3(0, 1, 0);
    const float scale = text.size / kWorldLayoutPixels;
    // The local y axis points down, so it maps to minus up. A text of size 0.5 uses 0.5 / 64 world
    // units per layout pixel.
    const Frame frame{text.position, right * scale, -up * scale};
    // There is no rect here, so the whole layout width is the slack: left text starts at the
    // position, right text ends there, and centred text straddles it.
    const Vec2 origin{-HorizontalSlack(text.align, layout.size.x), -layout.size.y / 2};
    AddGlyphs(frame, layout, origin, kWorldLayoutPixels, text.colour, text.style);
}

}  // namespace scurry
