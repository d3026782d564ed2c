#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiChecks.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <utility>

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

// Every canvas there is, templates' too: the root canvases are asked for every frame, and a
// walk over a whole level's objects to find the few canvases would cost more than the frame.
// Never freed, so that a canvas outliving the others at exit still finds it.
std::vector<Canvas*>& AllCanvases() {
    static auto* all = new std::vector<Canvas*>;
    return *all;
}

std::size_t IndexIn(std::span<Node* const> nodes, const Node& node) {
    return static_cast<std::size_t>(std::find(nodes.begin(), nodes.end(), &node) - nodes.begin());
}

// Where a canvas comes in a depth-first walk of its scene: the place of each node from the root
// down among its siblings, then of the canvas among its object's canvases. Ordered as the walk
// meets them.
std::vector<std::size_t> SceneOrder(const Canvas& canvas, const Scene& scene) {
    std::vector<std::size_t> place;
    const Node* node = &canvas.GetNode();
    for (; node->Parent(); node = node->Parent())
        place.push_back(IndexIn(node->Parent()->Children(), *node));
    const std::span<GameObject* const> roots = scene.Roots();
    place.push_back(static_cast<std::size_t>(
        std::find(roots.begin(), roots.end(), &node->GetGameObject()) - roots.begin()));
    std::reverse(place.begin(), place.end());
    const std::vector<Canvas*> mates = canvas.GetGameObject().GetComponents<Canvas>();
    place.push_back(
        static_cast<std::size_t>(std::find(mates.begin(), mates.end(), &canvas) - mates.begin()));
    return place;
}

}  // namespace

Canvas::Canvas() {
    AllCanvases().push_back(this);
}

Canvas::~Canvas() {
    std::vector<Canvas*>& all = AllCanvases();
    all.erase(std::find(all.begin(), all.end(), this));
}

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
    std::vector<std::pair<std::vector<std::size_t>, Canvas*>> found;
    for (Canvas* canvas : AllCanvases())
        if (canvas->GetScene() == &scene && canvas->IsActiveAndEnabled() &&
            !HasCanvasAbove(*canvas))
            found.emplace_back(SceneOrder(*canvas, scene), canvas);
    std::sort(found.begin(), found.end());
    std::vector<Canvas*> ordered;
    ordered.reserve(found.size());
    for (const auto& [place, canvas] : found)
        ordered.push_back(canvas);
    std::stable_sort(ordered.begin(), ordered.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return ordered;
}

void Canvas::VisitScene(const Scene& scene, const std::function<void(GameObject&)>& visit) {
    for (Canvas* canvas : RootCanvases(scene))
        canvas->VisitInDrawOrder(visit);
}

}  // namespace scurry
