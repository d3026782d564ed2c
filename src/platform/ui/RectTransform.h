// Layout of a UI object inside its parent's rect, beside the Node of every UI object.
//
// The rect's size is the parent's size × (anchorMax − anchorMin) + sizeDelta, in canvas units.
// The pivot (a share of the rect) sits at the anchor reference point plus anchoredPosition; the
// node's local x and y are kept on that point, so its local rotation and scale turn and grow the
// rect around the pivot. anchoredPosition is what stays put when the screen size changes; a
// direct move of the node (say, setting its world position in pixels) is folded into it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

#include <array>
#include <cstdint>
#include <optional>

namespace scurry {

class Canvas;

class RectTransform final : public Component {
    SCURRY_COMPONENT(RectTransform)

  public:
    void Fields(FieldVisitor& f) override;

    /// Shares of the parent's rect, (0, 0) its bottom-left and (1, 1) its top-right corner.
    Vec2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vec2 value);
    Vec2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vec2 value);
    /// Share of this rect that the node's position marks, (0.5, 0.5) its centre.
    Vec2 Pivot() const { return pivot; }
    void SetPivot(Vec2 value);
    /// Canvas units added to the anchored share of the parent's size.
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 value);
    /// The pivot's offset from the anchor reference point, canvas units.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 value);

    /// Size in canvas units.
    Vec2 Size() const;
    /// The rect in the node's own space, canvas units, the pivot at the origin.
    Rect LocalRect() const;
    /// Corners in screen pixels: bottom-left, top-left, top-right, bottom-right, with every
    /// rotation and scale up to the canvas applied.
    std::array<Vec2, 4> ScreenCorners() const;
    /// Bounds of the screen corners, pixels.
    Rect ScreenRect() const;
    /// Bounds of the corners in canvas units, from the canvas's bottom-left corner (pixels when
    /// there is no canvas above).
    Rect CanvasRect() const;
    /// `screenPoint` (pixels) along the rect's own axes: (0, 0) at its bottom-left corner, (1, 1)
    /// at its top-right. Empty when the rect covers less than a hundredth of a square pixel
    /// (zero size or scale, or turned edge-on).
    std::optional<Vec2> ScreenPointToNormalized(Vec2 screenPoint) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    /// The nearest canvas on this object or above it, or null.
    Canvas* GetCanvas() const;

    /// Writes the node's local x and y from the layout, then does the same below it. Setters and
    /// the canvas call it; game code rarely needs to.
    void Refresh();
    /// Refresh for every RectTransform below `node`, also past nodes that have none.
    static void RefreshBelow(Node& node);

    /// Counts RectTransforms made and fields loaded or copied into one, so that a canvas knows a
    /// layout it has not written yet may be waiting below it.
    static std::uint64_t Generation() { return generation; }

    RectTransform() { ++generation; }

  private:
    /// Maps `node`'s own space to screen pixels from the layout, without reading the pose the
    /// nodes were last given, so a query right after a change sees it.
    static Mat4 NodeToScreen(const Node& node);
    /// The parent's rect in the parent's node space; an empty rect at the origin when the parent
    /// is neither a canvas nor a RectTransform.
    Rect ParentRect() const;
    /// The node position the layout gives: anchor reference point plus anchoredPosition.
    Vec2 LayoutPosition() const;
    /// Folds a direct move of the node since the last write into anchoredPosition.
    void Absorb();
    void WriteNodePosition();
    bool Accept(Vec2 value, const char* what) const;

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    /// The node's local x and y as last written, to tell a direct move of the node apart.
    std::optional<Vec2> written;

    static inline std::uint64_t generation = 0;
};

}  // namespace scurry
