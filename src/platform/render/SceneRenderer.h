// Turns a scene into the renderer's draw list, once a frame: the camera, the light, every mesh
// and skinned mesh renderer, the world texts, and the UI of every canvas in sorting order. Only
// what is active in the scene (and enabled) shows. The meshes it loads, one per mesh record, are
// kept from one frame to the next.
#pragma once

#include "platform/render/CanvasDrawList.h"
#include "platform/render/MeshDesc.h"
#include "platform/render/MeshHandle.h"
#include "platform/render/MeshLoader.h"
#include "platform/render/RenderFrame.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace scurry {

class Camera;
class GameObject;
class GlRenderer;
class MeshAsset;
class MeshRenderer;
class Scene;
class SkinnedMeshRenderer;
class WorldText;

class SceneRenderer {
  public:
    /// The picture of `scene` for a `width` × `height` pixel viewport; `renderer` uploads the
    /// meshes on first use. The view is Camera::main's when it is live in this scene, else the
    /// first active camera's, else a default one. The UI is placed for the world's screen size,
    /// which the drivers keep equal to the viewport.
    RenderFrame BuildFrame(const Scene& scene, GlRenderer& renderer, int width, int height);
    /// The same, with meshes from `loader`: no GL context needed.
    RenderFrame BuildFrame(const Scene& scene, MeshLoader& loader, int width, int height);

  private:
    struct Walk;
    struct CachedMesh {
        MeshDesc desc;
        MeshHandle handle;  // null for a record that cannot be built
    };

    RenderFrame Build(const Scene& scene, MeshLoader& loader, const void* loaderIdentity, int width,
                      int height);
    void Visit(Walk& walk, const GameObject& object, const Mat4& parentWorld, bool underCanvas);
    void AddWorldText(Walk& walk, const WorldText& text, const Mat4& world);
    void AddMesh(Walk& walk, const MeshRenderer& renderer, const Mat4& world);
    void AddSkinned(Walk& walk, const SkinnedMeshRenderer& renderer, const Mat4& world);
    void AddItem(Walk& walk, const MeshAsset& mesh, const Mat4& model, Material material,
                 float blendWeight, bool castShadows);
    CameraView View(const Camera* camera);
    MeshHandle MeshFor(const MeshAsset& mesh, MeshLoader& loader);
    MeshHandle Load(const MeshAsset& mesh, const MeshDesc& desc, MeshLoader& loader);
    /// Logs `message` as an error the first time it comes, so a fault does not flood the log at
    /// every frame.
    void ReportOnce(const std::string& message);

    /// By mesh record instance number (never reused while the process runs).
    std::unordered_map<int, CachedMesh> meshes;
    /// The loader the cached handles came from; another one empties the cache.
    const void* meshesFrom = nullptr;
    CanvasDrawList canvasList;
    std::unordered_set<std::string> reported;
    std::size_t lastItemCount = 0;
};

}  // namespace scurry
