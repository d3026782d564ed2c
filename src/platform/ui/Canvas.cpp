#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiChecks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

namespace scurry {

namespace {

void Visit(GameObject& object, const std::function<void(GameObject&)>& visit) {
    if (!object.ActiveInScene()) return;
    visit(object);
    for (Node* child : object.GetNode().Children())
        Visit(child->GetGameObject(), visit);
}

bool HasCanvasAbove(const Canvas& canvas) {
    const Node* parent = canvas.GetNode().Parent();
    return parent && parent->GetGameObject().GetComponentInParent<Canvas>();
}

}  // namespace

void Canvas::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("referenceResolution", referenceResolution);
    f("matchWidthOrHeight", matchWidthOrHeight);
    f("sortingOrder", sortingOrder);
}

Vec2 Canvas::ScreenSize() const {
    const Scene* scene = GetScene();
    if (!scene) return referenceResolution;
    const World& world = scene->GetWorld();
    if (world.screenWidth > 0 && world.screenHeight > 0)
        return {static_cast<float>(world.screenWidth), static_cast<float>(world.screenHeight)};
    if (!reportedBadScreen)
        UiChecks::ReportIgnored(*this,
                                "the screen size is not positive, reference resolution used");
    reportedBadScreen = true;
    return referenceResolution;
}

float Canvas::ScaleFactor() const {
    const Vec2 reference = referenceResolution;
    if (!UiChecks::Finite(reference) || reference.x <= 0 || reference.y <= 0) {
        if (!reportedBadResolution)
            UiChecks::ReportIgnored(*this, "reference resolution must be positive, scale 1 used");
        reportedBadResolution = true;
        return 1;
    }
    LayoutInputs inputs = CurrentInputs();
    inputs.rects = 0;
    if (scaledFor == inputs) return scale;
    const float match = UiChecks::Finite(matchWidthOrHeight) ? Clamp01(matchWidthOrHeight) : 0.5f;
    const Vec2 screen = inputs.screen;
    // Blending the logarithms keeps the scale halfway between the two ratios in the geometric
    // sense, so a screen twice as wide and half as tall as the reference keeps scale 1.
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    scale = std::exp2(logWidth + (logHeight - logWidth) * match);
    scaledFor = inputs;
    return scale;
}

Vec2 Canvas::Size() const {
    return ScreenSize() / ScaleFactor();
}

Rect Canvas::LocalRect() const {
    const Vec2 size = Size();
    return {-0.5f * size, size};
}

Mat4 Canvas::LocalToScreen() const {
    const float factor = ScaleFactor();
    const Vec2 centre = 0.5f * ScreenSize();
    const Mat4 moved = glm::translate(Mat4(1), Vec3(centre, 0));
    return glm::scale(moved, Vec3(factor));
}

Canvas::LayoutInputs Canvas::CurrentInputs() const {
    return {ScreenSize(), referenceResolution, matchWidthOrHeight, RectTransform::Generation()};
}

void Canvas::RefreshIfChanged() {
    if (laidOut != CurrentInputs()) Refresh();
}

void Canvas::Refresh() {
    laidOut = CurrentInputs();
    Node& node = GetNode();
    if (node.Parent() && !reportedParent) {
        Log::Warning("Canvas on '" + GetGameObject().name +
                     "' is not a root object; it maps to the screen as if it were one");
        reportedParent = true;
    }
    node.SetLocalPosition(Vec3(0.5f * ScreenSize(), 0));
    node.SetLocalRotation(Quat(1, 0, 0, 0));
    node.SetLocalScale(Vec3(ScaleFactor()));
    RectTransform::RefreshBelow(node);
}

void Canvas::VisitInDrawOrder(const std::function<void(GameObject&)>& visit) const {
    Visit(GetGameObject(), visit);
}

std::vector<Canvas*> Canvas::RootCanvases(const Scene& scene) {
    std::vector<Canvas*> found;
    for (GameObject* root : scene.Roots())
        for (Canvas* canvas : root->GetComponentsInChildren<Canvas>())
            if (canvas->IsActiveAndEnabled() && !HasCanvasAbove(*canvas)) found.push_back(canvas);
    std::stable_sort(found.begin(), found.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return found;
}

void Canvas::VisitScene(const Scene& scene, const std::function<void(GameObject&)>& visit) {
    for (Canvas* canvas : RootCanvases(scene))
        canvas->VisitInDrawOrder(visit);
}

}  // namespace scurry
