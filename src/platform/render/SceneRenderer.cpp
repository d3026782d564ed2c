/*
 * Walks a scene's node tree once per frame and turns what is active into a RenderFrame. Build
 * fixes the order: it drops cached meshes if the loader changed, visits the roots, then settles
 * the camera, the lighting and the UI, because the fallback camera and the canvas list are known
 * only after the walk. Visit carries the world matrix down the tree and hands components to the
 * Add methods by exact type; meshes end in AddItem, which gets its handle through the cache in
 * MeshFor. Walk holds the state of one pass, while the mesh cache and the reported messages
 * outlive the frame.
 */
#include "platform/render/SceneRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/AssetLooks.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderError.h"
#include "platform/render/SceneLighting.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/WorldText.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

namespace scurry {

namespace {

// Lets the GL renderer serve where a MeshLoader is wanted. It holds a plain reference, so it must
// not outlive the renderer.
class GlMeshLoader final : public MeshLoader {
  public:
    explicit GlMeshLoader(GlRenderer& glRenderer) : renderer(glRenderer) {}
    MeshHandle LoadMesh(const MeshDesc& desc) override { return renderer.LoadMesh(desc); }

  private:
    GlRenderer& renderer;
};

/// Translation × rotation × scale, built straight from the quaternion's matrix.
Mat4 LocalMatrix(const Node& node) {
    Mat4 matrix = glm::mat4_cast(node.LocalRotation());
    const Vec3 scale = node.LocalScale();
    // Scaling whole columns of the rotation equals rotation × scale, so a point is scaled before
    // it is turned. With no rotation, scale 2 and position (5, 0, 0), the point (1, 0, 0) lands on
    // (7, 0, 0).
    matrix[0] *= scale.x;
    matrix[1] *= scale.y;
    matrix[2] *= scale.z;
    matrix[3] = Vec4(node.LocalPosition(), 1);
    return matrix;
}

/// A dark rim in the text's own hue, so a label reads over bright grass and grey road alike.
TextStyle WorldTextStyle(const Rgba& colour) {
    TextStyle style;
    style.outlineColour = {colour.r * 0.2f, colour.g * 0.2f, colour.b * 0.2f, colour.a};
    style.outlineWidth = 0.08f;
    return style;
}

// Position and size come from the world matrix: column 3 is the position and the length of column
// 1 is the scale along y. A text of size 0.5 under a y scale of 3 gets size 1.5; scale along x
// alone does not change it.
WorldTextItem ToWorldTextItem(const WorldText& text, const Mat4& world) {
    WorldTextItem item;
    item.text = text.text;
    item.position = Vec3(world[3]);
    item.rotation = text.GetNode().Rotation();
    // The node's scale reaches the letters: a label shrinks away with the pickup it sits on.
    item.size = text.size * glm::length(Vec3(world[1]));
    item.colour = text.Color();
    item.style = WorldTextStyle(item.colour);
    // Game code turns its labels to face away from the camera, so they are read from -Z.
    item.facing = WorldTextFacing::Oriented;
    item.align = ToTextAlign(text.alignment);
    return item;
}

/// `component` as a T when it is exactly one (every type asked for here is final). The type name
/// turns most components away for the price of a length compare, where a dynamic cast or a
/// type_info compare alone would walk the class tree or compare mangled names on every
/// component of every object; the type_info check then makes the cast safe.
template <class T>
const T* As(const Component& component) {
    if (component.TypeName() != T::kTypeName || typeid(component) != typeid(T)) return nullptr;
    return static_cast<const T*>(&component);
}

// Null counts as not live. The scene is compared too, since the static Camera::main and
// SceneLighting::active may point at a component of another scene.
bool IsLiveIn(const Behaviour* behaviour, const Scene& scene) {
    return behaviour && behaviour->IsActiveAndEnabled() && behaviour->GetScene() == &scene;
}

}  // namespace

struct SceneRenderer::Walk {
    RenderFrame& frame;
    MeshLoader& loader;
    std::vector<const Canvas*> canvases;  // root canvases, active and enabled, in scene order
    const Camera* firstCamera = nullptr;
};

// The adapter is a new local on each call, so its address says nothing about where the handles
// came from. The renderer's own address is passed as the identity, which keeps the cache across
// frames.
RenderFrame SceneRenderer::BuildFrame(const Scene& scene, GlRenderer& renderer, int width,
                                      int height) {
    GlMeshLoader loader(renderer);
    return Build(scene, loader, &renderer, width, height);
}

RenderFrame SceneRenderer::BuildFrame(const Scene& scene, MeshLoader& loader, int width,
                                      int height) {
    return Build(scene, loader, &loader, width, height);
}

RenderFrame SceneRenderer::Build(const Scene& scene, MeshLoader& loader, const void* loaderIdentity,
                                 int width, int height) {
    // Must run before the walk: a handle made by one loader means nothing to another, and MeshFor
    // would hand out the old ones.
    if (loaderIdentity != meshesFrom) {
        meshes.clear();
        meshesFrom = loaderIdentity;
    }
    RenderFrame frame;
    // Last frame's count is a guess that spares regrowing the vector; a wrong guess costs only
    // memory or a reallocation.
    frame.items.reserve(lastItemCount);
    Walk walk{frame, loader, {}, nullptr};
    for (const GameObject* root : scene.Roots())
        Visit(walk, *root, Mat4(1), false);
    lastItemCount = frame.items.size();

    const Camera* main = Camera::main.Get();
    // With neither a live main camera nor one found in the walk, View receives null and returns
    // the default view.
    frame.camera = View(IsLiveIn(main, scene) ? main : walk.firstCamera);
    if (width < 1 || height < 1)
        ReportOnce("the viewport must be at least 1 x 1 pixels, got " + std::to_string(width) +
                   " x " + std::to_string(height) + "; 1 used for what is not");
    // Each side is clamped on its own, so 0 x 600 becomes 1 x 600 and the ratio of the sides stays
    // finite and positive.
    frame.camera.viewportWidth = std::max(width, 1);
    frame.camera.viewportHeight = std::max(height, 1);

    if (const SceneLighting* lighting = SceneLighting::active.Get(); IsLiveIn(lighting, scene))
        lighting->Apply(frame);

    // The sort must be stable so that canvases of equal order stay in scene order: A, B, C with
    // orders 1, 0, 1 are appended as B, A, C.
    std::stable_sort(
        walk.canvases.begin(), walk.canvases.end(),
        [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (const Canvas* canvas : walk.canvases)
        canvasList.Append(*canvas, frame.ui);
    return frame;
}

// One pass over the active objects, each world matrix built once from its parent's.
void SceneRenderer::Visit(Walk& walk, const GameObject& object, const Mat4& parentWorld,
                          bool underCanvas) {
    // Returning here skips the children as well, so an inactive object hides its whole branch.
    if (!object.ActiveInScene()) return;
    const Mat4 world = parentWorld * LocalMatrix(object.GetNode());
    bool canvasHere = false;
    for (const auto& owned : object.Components()) {
        const Component& component = *owned;
        if (const auto* mesh = As<MeshRenderer>(component)) {
            AddMesh(walk, *mesh, world);
        } else if (const auto* skinned = As<SkinnedMeshRenderer>(component)) {
            AddSkinned(walk, *skinned, world);
        } else if (const auto* text = As<WorldText>(component)) {
            AddWorldText(walk, *text, world);
        } else if (const auto* canvas = As<Canvas>(component)) {
            if (!underCanvas && canvas->IsActiveAndEnabled()) walk.canvases.push_back(canvas);
            // Set even for a disabled canvas, so a canvas nested below it is not mistaken for a
            // root and drawn on its own.
            canvasHere = true;
        } else if (const auto* camera = As<Camera>(component)) {
            if (!walk.firstCamera && camera->IsActiveAndEnabled()) walk.firstCamera = camera;
        }
    }
    for (const Node* child : object.GetNode().Children())
        Visit(walk, child->GetGameObject(), world, underCanvas || canvasHere);
}

void SceneRenderer::AddWorldText(Walk& walk, const WorldText& text, const Mat4& world) {
    // A fully transparent or empty text is dropped early. The size is tested after the conversion,
    // because the node's scale can bring it to zero.
    if (!text.IsActiveAndEnabled() || text.text.empty() || text.Color().a <= 0) return;
    WorldTextItem item = ToWorldTextItem(text, world);
    if (item.size > 0) walk.frame.worldTexts.push_back(std::move(item));
}

void SceneRenderer::AddMesh(Walk& walk, const MeshRenderer& renderer, const Mat4& world) {
    if (!renderer.IsActiveAndEnabled() || !renderer.mesh) return;
    AddItem(walk, *renderer.mesh, world, renderer.DrawnMaterial(0), renderer.BlendShapeWeight(),
            renderer.castShadows);
}

void SceneRenderer::AddSkinned(Walk& walk, const SkinnedMeshRenderer& renderer, const Mat4& world) {
    if (!renderer.IsActiveAndEnabled()) return;
    for (const SkinnedPart& part : renderer.parts) {
        if (!part.mesh) continue;
        // The bone's pose is already in world space, so it replaces the renderer's matrix instead
        // of being multiplied with it.
        const Mat4 bone = part.bone ? part.bone->LocalToWorld() : world;
        // Clamping first keeps a negative index from wrapping to a huge unsigned slot. Index -1
        // gives slot 0 here, yet it is still reported and takes a default Material below, not the
        // one in slot 0.
        const std::size_t slot = static_cast<std::size_t>(std::max(part.materialIndex, 0));
        if (part.materialIndex < 0 || slot >= renderer.MaterialCount())
            ReportOnce("SkinnedMeshRenderer on '" + renderer.GetGameObject().name +
                       "': a part's material index " + std::to_string(part.materialIndex) +
                       " is outside its " + std::to_string(renderer.MaterialCount()) +
                       " materials; drawn white");
        const Material material =
            part.materialIndex < 0 ? Material{} : renderer.DrawnMaterial(slot);
        AddItem(walk, *part.mesh, bone * part.Offset(), material, renderer.BlendShapeWeight(),
                renderer.castShadows);
    }
}

void SceneRenderer::AddItem(Walk& walk, const MeshAsset& mesh, const Mat4& model, Material material,
                            float blendWeight, bool castShadows) {
    const MeshHandle handle = MeshFor(mesh, walk.loader);
    // The cause was logged when the load failed, so the item is dropped quietly.
    if (handle.IsNull()) return;
    // The material is a copy, so clearing its flag leaves the renderer's own material alone. A
    // shadow needs the consent of both.
    material.castsShadow = material.castsShadow && castShadows;
    walk.frame.items.push_back({handle, model, material, blendWeight});
}

CameraView SceneRenderer::View(const Camera* camera) {
    if (!camera) return {};
    CameraView view = camera->View();
    // Written as conditions that must hold, so a NaN in these values fails a comparison and also
    // leads to the defaults.
    const bool sound = view.fovDegrees > 0 && view.fovDegrees < 180 && view.nearClip > 0 &&
                       view.farClip > view.nearClip;
    if (sound) return view;
    ReportOnce("Camera on '" + camera->GetGameObject().name +
               "': the field of view must lie in (0, 180) degrees and 0 < near < far clip; the "
               "default projection used");
    // The three projection values are replaced together, since a given near clip might not fit the
    // default far clip. The rest of the camera's view, such as its position, is kept.
    const CameraView defaults;
    view.fovDegrees = defaults.fovDegrees;
    view.nearClip = defaults.nearClip;
    view.farClip = defaults.farClip;
    return view;
}

MeshHandle SceneRenderer::MeshFor(const MeshAsset& mesh, MeshLoader& loader) {
    const MeshDesc desc = ToMeshDesc(mesh);
    // Finds the entry or adds an empty one in a single lookup. A failed load is stored as well,
    // with a null handle, so a broken record is neither retried nor logged again until its
    // description changes.
    auto [entry, added] = meshes.try_emplace(mesh.GetInstanceID());
    // Records are not written while the game runs, but a tool or a test may edit one: an edited
    // record gets its new mesh.
    if (added || !(entry->second.desc == desc)) entry->second = {desc, Load(mesh, desc, loader)};
    return entry->second.handle;
}

// Turns both kinds of failure, a description that does not validate and a RenderError from the
// loader, into a log line and a null handle. Other exceptions pass through.
MeshHandle SceneRenderer::Load(const MeshAsset& mesh, const MeshDesc& desc, MeshLoader& loader) {
    const std::string name = "mesh '" + mesh.Name() + "'";
    if (const std::optional<std::string> fault = Validate(desc)) {
        Log::Error(name + ": " + *fault + "; not drawn");
        return {};
    }
    try {
        return loader.LoadMesh(desc);
    } catch (const RenderError& error) {
        Log::Error(name + ": " + error.what() + "; not drawn");
        return {};
    }
}

void SceneRenderer::ReportOnce(const std::string& message) {
    // The text itself is the key, so a message with other numbers counts as new, and a fault that
    // returns after being cured stays silent.
    if (reported.insert(message).second) Log::Error(message);
}

}  // namespace scurry
