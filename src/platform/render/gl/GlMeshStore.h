// Meshes living on the GPU, each with its vertex array, named by generation-checked handles.
// Private to the render back end.
#pragma once

#include "platform/render/Mesh.h"
#include "platform/render/MeshDesc.h"
#include "platform/render/MeshHandle.h"

#include <epoxy/gl.h>

#include <optional>
#include <unordered_map>
#include <vector>

namespace scurry::gl {

struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    Vec3 boundsCentre{0, 0, 0};  // a sphere around every pose of the blend shape, mesh space
    float boundsRadius = 0;
    std::uint32_t generation = 0;
    bool loaded = false;
    std::optional<MeshDesc> desc;  // set when it came from LoadMesh, to leave the cache on unload
};

class GlMeshStore {
  public:
    /// `instanceBuffer` holds the per-item data every vertex array reads its instance
    /// attributes from.
    explicit GlMeshStore(GLuint instanceBuffer) : instanceBuffer_(instanceBuffer) {}
    ~GlMeshStore();
    GlMeshStore(const GlMeshStore&) = delete;
    GlMeshStore& operator=(const GlMeshStore&) = delete;

    MeshHandle Load(const MeshDesc& desc);
    MeshHandle Upload(const Mesh& mesh);
    void Unload(MeshHandle handle);
    /// The live mesh of `handle`, or null.
    const GpuMesh* Find(MeshHandle handle) const;

    /// Points the instance attributes of `mesh` at the record `firstInstance` of the instance
    /// buffer; GL 3.3 has no base-instance draw.
    void BindInstances(const GpuMesh& mesh, size_t firstInstance) const;

  private:
    MeshHandle Store(const Mesh& mesh, std::optional<MeshDesc> desc);
    static void Release(GpuMesh& mesh);

    GLuint instanceBuffer_;
    std::vector<GpuMesh> slots_;  // handle index i lives in slot i − 1
    std::vector<std::uint32_t> freeSlots_;
    std::unordered_map<MeshDesc, MeshHandle, MeshDescHash> cache_;
};

/// Floats in one instance record: model matrix, colour, then (blend 0..1, unlit, 0, 0).
inline constexpr size_t kInstanceFloats = 24;

}  // namespace scurry::gl
