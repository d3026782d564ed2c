// The root of a screen-space UI. Its node is driven so that one canvas unit below it maps to
// ScaleFactor() screen pixels, with the origin of the screen at the bottom-left corner, y up:
// the world position of any UI node is then its position on the screen in pixels.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace scurry {

class Scene;

class Canvas final : public Behaviour {
    SCURRY_COMPONENT(Canvas)

  public:
    Canvas();
    ~Canvas() override;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    void Fields(FieldVisitor& f) override;

    /// The size the designer lays the UI out at, canvas units; portrait phone by default.
    Vec2 referenceResolution{1080, 1920};
    /// How the canvas follows the screen: 0 keeps the reference width, 1 the reference height,
    /// values between blend the two geometrically (0.5 suits both portrait and landscape).
    float matchWidthOrHeight = 0.5f;
    /// Canvases draw in ascending order, so a higher one is in front; ties keep scene order.
    int sortingOrder = 0;

    /// Screen pixels per canvas unit.
    float ScaleFactor() const;
    /// The screen this canvas covers, pixels: its world's screen size (the reference resolution
    /// for a canvas outside a scene, or when that size is not positive).
    Vec2 ScreenSize() const;
    /// The canvas size in canvas units (the screen size divided by the scale factor).
    Vec2 Size() const;
    /// The canvas rect in its own node space: centred on the node.
    Rect LocalRect() const;
    /// Maps canvas-node space to screen pixels.
    Mat4 LocalToScreen() const;

    /// Writes this canvas's node pose, then the node positions of every RectTransform below it.
    /// Done when the canvas is enabled, and at the start of a frame when the screen size, the
    /// canvas's fields or the set of RectTransforms (one made, loaded or copied) changed since the
    /// last time, so a new screen size reaches the nodes at the next frame (rect queries see it at
    /// once). A RectTransform moved under another parent with Node::SetParent keeps its node
    /// position until then; its Refresh lays it out at once.
    void Refresh();
    /// Refresh, when something it depends on changed since the last one.
    void RefreshIfChanged();

    /// Calls `visit` for this canvas's object and every object below it that is active in the
    /// scene, in draw order: a parent before its children, earlier siblings before later ones.
    void VisitInDrawOrder(const std::function<void(GameObject&)>& visit) const;

    /// The canvases of `scene` with no canvas above them, active and enabled ones only, in draw
    /// order. A disabled canvas shows nothing and takes no pointer.
    static std::vector<Canvas*> RootCanvases(const Scene& scene);
    /// VisitInDrawOrder over every root canvas of `scene`, back to front.
    static void VisitScene(const Scene& scene, const std::function<void(GameObject&)>& visit);

  protected:
    void OnEnable() override { Refresh(); }

  private:
    /// What the last layout was made for.
    struct LayoutInputs {
        Vec2 screen{0, 0};
        Vec2 reference{0, 0};
        float match = 0;
        std::uint64_t rects = 0;  // RectTransform::Generation()
        bool operator==(const LayoutInputs&) const = default;
    };
    LayoutInputs CurrentInputs() const;

    std::optional<LayoutInputs> laidOut;
    // The scale factor and what it was worked out from: the logarithms are not free, and rect
    // queries ask for it all the time.
    mutable std::optional<LayoutInputs> scaledFor;
    mutable float scale = 1;
    mutable bool reportedBadResolution = false;
    mutable bool reportedBadScreen = false;
    mutable bool reportedParent = false;
};

}  // namespace scurry
