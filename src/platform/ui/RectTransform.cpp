/*
 * Computes a UI rect from its parent's rect, and keeps the node's local x and y on the pivot that
 * this layout gives. Changes to anchors, pivot or size pass through Refresh, which writes this
 * node and then the rects below it. Screen queries instead climb the parents through NodeToScreen
 * and compute from the layout fields, so they need no prior Refresh. Both paths depend on
 * `written`: the gap between it and the node's present position is a direct move, which counts as
 * part of anchoredPosition.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiChecks.h"

#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

namespace scurry {

namespace {

// The signed area of the parallelogram that a and b span, positive when b lies counterclockwise
// from a.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Points are scaled first, then turned, then moved, so scale and rotation act around the node's
// origin, where the pivot sits.
Mat4 LocalMatrix(Vec3 position, const Node& node) {
    const Mat4 moved = glm::translate(Mat4(1), position);
    return glm::scale(moved * glm::mat4_cast(node.LocalRotation()), node.LocalScale());
}

}  // namespace

void RectTransform::Fields(FieldVisitor& f) {
    Component::Fields(f);
    ++generation;
    // Folds in a direct node move first: a visitor that reads then gets the current
    // anchoredPosition, and a value it writes is not shifted by the old move afterwards.
    Absorb();
    f("anchorMin", anchorMin);
    f("anchorMax", anchorMax);
    f("pivot", pivot);
    f("anchoredPosition", anchoredPosition);
    f("sizeDelta", sizeDelta);
}

bool RectTransform::Accept(Vec2 value, const char* what) const {
    if (UiChecks::Finite(value)) return true;
    UiChecks::ReportIgnored(*this, std::string(what) + " is not a finite number");
    return false;
}

void RectTransform::SetAnchorMin(Vec2 value) {
    if (!Accept(value, "anchorMin")) return;
    Absorb();
    anchorMin = value;
    Refresh();
}

void RectTransform::SetAnchorMax(Vec2 value) {
    if (!Accept(value, "anchorMax")) return;
    Absorb();
    anchorMax = value;
    Refresh();
}

void RectTransform::SetPivot(Vec2 value) {
    if (!Accept(value, "pivot")) return;
    Absorb();
    pivot = value;
    Refresh();
}

void RectTransform::SetSizeDelta(Vec2 value) {
    if (!Accept(value, "sizeDelta")) return;
    Absorb();
    sizeDelta = value;
    Refresh();
}

// Adds the node's drift since the last write. With (10, 0) stored, (60, 40) written and the node
// now at (65, 40), the result is (15, 0). Before a first write there is nothing to compare with,
// so the stored value stands.
Vec2 RectTransform::AnchoredPosition() const {
    if (!written) return anchoredPosition;
    const Vec3 local = GetNode().LocalPosition();
    return anchoredPosition + (Vec2(local.x, local.y) - *written);
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
    if (!Accept(value, "anchoredPosition")) return;
    anchoredPosition = value;
    // Forgets the last write, or the Absorb in WriteNodePosition would add an earlier node move to
    // the value just set. The rects below need no refresh, since they depend on this one's size
    // and pivot, not its position.
    written.reset();
    WriteNodePosition();
}

Rect RectTransform::ParentRect() const {
    const Node* parent = GetNode().Parent();
    if (!parent) return {};
    const GameObject& object = parent->GetGameObject();
    if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->LocalRect();
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) return rect->LocalRect();
    return {};
}

Vec2 RectTransform::Size() const {
    if (const Canvas* canvas = GetComponent<Canvas>()) return canvas->Size();
    // Under an 800 × 600 parent, anchors (0, 0) to (1, 0.5) with sizeDelta (-20, 40) give 780 ×
    // 340. ParentRect asks the parent for its size in turn, so the call climbs until a canvas or a
    // parent without a rect.
    return ParentRect().size * (anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::LocalRect() const {
    if (const Canvas* canvas = GetComponent<Canvas>()) return canvas->LocalRect();
    const Vec2 size = Size();
    return {-pivot * size, size};
}

Vec2 RectTransform::LayoutPosition() const {
    const Rect parent = ParentRect();
    // The pivot picks a point between the anchors. In a parent from (-400, -300) sized 800 × 600,
    // anchors (0, 0) to (0.5, 1) with pivot (0.5, 1) give the share (0.25, 1), which is (-200,
    // 300).
    const Vec2 reference = parent.min + parent.size * (anchorMin + (anchorMax - anchorMin) * pivot);
    return reference + AnchoredPosition();
}

Mat4 RectTransform::NodeToScreen(const Node& node) {
    const GameObject& object = node.GetGameObject();
    // A canvas ends the climb with its own mapping to the screen; without one the climb ends at
    // the root, and its units are taken as pixels.
    if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->LocalToScreen();
    const Mat4 parent = node.Parent() ? NodeToScreen(*node.Parent()) : Mat4(1);
    Vec3 position = node.LocalPosition();
    // Layout replaces x and y alone; depth, rotation and scale still come from the node.
    if (const RectTransform* rect = object.GetComponent<RectTransform>()) {
        const Vec2 layout = rect->LayoutPosition();
        position.x = layout.x;
        position.y = layout.y;
    }
    return parent * LocalMatrix(position, node);
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
    const Mat4 toScreen = NodeToScreen(GetNode());
    const Rect rect = LocalRect();
    const Vec2 max = rect.Max();
    // ScreenPointToNormalized relies on this order: corner 1 lies up from corner 0 and corner 3
    // lies across from it.
    const std::array<Vec2, 4> local{rect.min, Vec2(rect.min.x, max.y), max,
                                    Vec2(max.x, rect.min.y)};
    std::array<Vec2, 4> corners;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec4 point = toScreen * Vec4(local[i], 0, 1);
        corners[i] = Vec2(point.x, point.y);
    }
    return corners;
}

Rect RectTransform::ScreenRect() const {
    const std::array<Vec2, 4> corners = ScreenCorners();
    Vec2 min = corners[0];
    Vec2 max = corners[0];
    for (Vec2 corner : corners) {
        min = glm::min(min, corner);
        max = glm::max(max, corner);
    }
    return {min, max - min};
}

Rect RectTransform::CanvasRect() const {
    const Rect screen = ScreenRect();
    const Canvas* canvas = GetCanvas();
    if (!canvas) return screen;
    const float scale = canvas->ScaleFactor();
    return {screen.min / scale, screen.size / scale};
}

std::optional<Vec2> RectTransform::ScreenPointToNormalized(Vec2 screenPoint) const {
    const std::array<Vec2, 4> corners = ScreenCorners();
    // The screen image of the rect is a parallelogram: solve point = c0 + u·across + v·up.
    const Vec2 across = corners[3] - corners[0];
    const Vec2 up = corners[1] - corners[0];
    // A mirrored rect gives a negative area, hence the absolute value in the test; the sign
    // cancels in the divisions.
    const float area = Cross(across, up);
    // Under a hundredth of a square pixel the rect is invisible (and turned edge-on, rounding
    // leaves it a sliver rather than exactly nothing).
    if (!UiChecks::Finite(area) || std::abs(area) < 0.01f) return std::nullopt;
    const Vec2 offset = screenPoint - corners[0];
    // Crossing with one side removes that side's share. With across (200, 0), up (0, 50) and
    // offset (50, 25), the area is 10000 and the result is (2500 / 10000, 5000 / 10000) = (0.25,
    // 0.5).
    return Vec2(Cross(offset, up) / area, Cross(across, offset) / area);
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    const std::optional<Vec2> share = ScreenPointToNormalized(screenPoint);
    // The edges count as inside, and a rect too small to solve for contains nothing.
    return share && share->x >= 0 && share->x <= 1 && share->y >= 0 && share->y <= 1;
}

Canvas* RectTransform::GetCanvas() const {
    return GetGameObject().GetComponentInParent<Canvas>();
}

void RectTransform::Absorb() {
    if (!written) return;
    // Must run before `written` moves on, because AnchoredPosition measures the drift from it.
    anchoredPosition = AnchoredPosition();
    const Vec3 local = GetNode().LocalPosition();
    written = Vec2(local.x, local.y);
}

void RectTransform::WriteNodePosition() {
    // The layout does not place a canvas's own node, so its position is left alone.
    if (GetComponent<Canvas>()) return;
    // Without this the node would still land right once, but the new `written` would then hide the
    // move, and the next layout would lose it.
    Absorb();
    const Vec2 position = LayoutPosition();
    Node& node = GetNode();
    node.SetLocalPosition(Vec3(position, node.LocalPosition().z));
    written = position;
}

void RectTransform::Refresh() {
    WriteNodePosition();
    RefreshBelow(GetNode());
}

void RectTransform::RefreshBelow(Node& node) {
    for (Node* child : node.Children()) {
        // Refresh goes on below the child by itself; a child without a RectTransform is passed
        // through to reach those beneath it.
        if (RectTransform* rect = child->GetGameObject().GetComponent<RectTransform>())
            rect->Refresh();
        else
            RefreshBelow(*child);
    }
}

}  // namespace scurry
