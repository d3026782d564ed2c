// Turns UI items and world texts into textured triangles on the CPU. The GL side only uploads
// the vertices and draws them in order, so placement, fill, slicing and text layout are all
// testable without a context.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/CameraView.h"
#include "platform/render/Font.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/SpriteAtlas.h"

#include <vector>

namespace scurry {

enum class UiVertexKind { Sprite = 0, Text = 1 };

struct UiVertex {
    Vec3 position;  ///< screen pixels (z = 0) for UI, world units for world texts
    Vec2 uv;        ///< in the sprite atlas or the font atlas, by kind
    Vec4 colour;
    Vec4 outlineColour;  ///< text only
    /// x: the kind; y: text only, the atlas value where the outline (or the shadow) ends.
    Vec2 params;
};

class UiGeometry {
  public:
    UiGeometry(const SpriteAtlas& sprites, const Font& font) : sprites_(sprites), font_(font) {}

    void Clear() { vertices_.clear(); }
    void AddImage(const UiImage& image);
    void AddText(const UiText& text);
    void AddUi(const UiItem& item);
    void AddWorldText(const WorldTextItem& text, const CameraView& camera);

    /// Six vertices per quad, in the order the items were added.
    const std::vector<UiVertex>& Vertices() const { return vertices_; }

  private:
    struct Frame;  // how one item's local pixels map to its output space

    void AddQuad(const Frame& frame, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax,
                 const UiVertex& style);
    void AddGlyphs(const Frame& frame, const TextLayout& layout, Vec2 origin, float pixelSize,
                   const Rgba& colour, const TextStyle& style);

    const SpriteAtlas& sprites_;
    const Font& font_;
    std::vector<UiVertex> vertices_;
};

}  // namespace scurry
