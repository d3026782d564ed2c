/*
 * Turns CPU meshes into vertex arrays with their buffers and names them by handles that stop
 * resolving after an unload. Load consults the description cache before building, Upload validates
 * the caller's mesh, and both end in Store, which fills a recycled or new slot. Find resolves a
 * handle, and BindInstances then picks where in the shared instance buffer the mesh's records
 * start. The GL calls, those of the destructor included, need a current context.
 */
#include "platform/render/gl/GlMeshStore.h"

#include "platform/render/RenderError.h"
#include "platform/render/gl/GlShaders.h"

#include <cstdint>

namespace scurry::gl {

namespace {

// Interleaved vertex: position, normal, colour, blend position delta, blend normal delta.
constexpr size_t kVertexFloats = 16;

// Needs a normal for every position. Without colours a vertex becomes opaque white, and its alpha
// of 1 makes the lit shader apply the instance colour in full; without a blend shape the deltas
// are zero, so the weight has no effect.
std::vector<float> Interleave(const Mesh& mesh) {
    std::vector<float> data;
    data.reserve(mesh.positions.size() * kVertexFloats);
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vec4 colour = mesh.colours.empty() ? Vec4(1) : mesh.colours[i];
        const Vec3 dp = mesh.HasBlendShape() ? mesh.blendPositionDeltas[i] : Vec3(0);
        const Vec3 dn = mesh.HasBlendShape() ? mesh.blendNormalDeltas[i] : Vec3(0);
        const Vec3& p = mesh.positions[i];
        const Vec3& n = mesh.normals[i];
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, colour.x, colour.y, colour.z,
                                 colour.w, dp.x, dp.y, dp.z, dn.x, dn.y, dn.z});
    }
    return data;
}

// Culling needs a sphere that holds the mesh at every blend weight, whatever bounds it was
// handed with.
void SetBoundingSphere(const Mesh& mesh, GpuMesh& gpu) {
    // Needs at least one vertex. A weight between 0 and 1 moves a vertex along a straight line, so
    // boxing both ends covers the poses between: corners (0,0,0) and (2,2,0) give centre (1,1,0)
    // and radius about 1.41.
    Vec3 low = mesh.positions.front(), high = low;
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vec3 blended =
            mesh.positions[i] + (mesh.HasBlendShape() ? mesh.blendPositionDeltas[i] : Vec3(0));
        low = glm::min(low, glm::min(mesh.positions[i], blended));
        high = glm::max(high, glm::max(mesh.positions[i], blended));
    }
    gpu.boundsCentre = (low + high) * 0.5f;
    gpu.boundsRadius = glm::length(high - low) * 0.5f;
}

void VertexAttribute(GLuint location, GLint size, size_t offsetFloats) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, kVertexFloats * sizeof(float),
                          reinterpret_cast<const void*>(offsetFloats * sizeof(float)));
}

}  // namespace

GlMeshStore::~GlMeshStore() {
    for (GpuMesh& mesh : slots_)
        Release(mesh);
}

void GlMeshStore::Release(GpuMesh& mesh) {
    // Slots waiting for reuse are already released, so the destructor passes over them here.
    if (!mesh.loaded) return;
    glDeleteVertexArrays(1, &mesh.vertexArray);
    glDeleteBuffers(1, &mesh.vertices);
    glDeleteBuffers(1, &mesh.indices);
    mesh.loaded = false;
}

MeshHandle GlMeshStore::Load(const MeshDesc& desc) {
    auto cached = cache_.find(desc);
    // Equal descriptions share one handle with no count of users, so a single Unload ends it for
    // every holder.
    if (cached != cache_.end()) return cached->second;
    const MeshHandle handle = Store(BuildMesh(desc), desc);
    cache_.emplace(desc, handle);
    return handle;
}

MeshHandle GlMeshStore::Upload(const Mesh& mesh) {
    if (auto fault = Validate(mesh)) throw RenderError("cannot upload mesh: " + *fault);
    return Store(mesh, std::nullopt);
}

MeshHandle GlMeshStore::Store(const Mesh& mesh, std::optional<MeshDesc> desc) {
    std::uint32_t index = 0;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        // Growth may move the slots, so a pointer from an earlier Find must not be kept across a
        // Store.
        slots_.emplace_back();
        index = static_cast<std::uint32_t>(slots_.size());
    }
    GpuMesh& gpu = slots_[index - 1];
    gpu.desc = std::move(desc);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    SetBoundingSphere(mesh, gpu);
    glGenVertexArrays(1, &gpu.vertexArray);
    glGenBuffers(1, &gpu.vertices);
    glGenBuffers(1, &gpu.indices);
    glBindVertexArray(gpu.vertexArray);

    const std::vector<float> data = Interleave(mesh);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    VertexAttribute(kPosition, 3, 0);
    VertexAttribute(kNormal, 3, 3);
    VertexAttribute(kColour, 4, 6);
    VertexAttribute(kDeltaPosition, 3, 10);
    VertexAttribute(kDeltaNormal, 3, 13);
    // The element buffer binding belongs to the vertex array, so it is made while that array is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    for (GLuint location = kModel; location <= kInstanceParams; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    // Comes after the mesh attributes because it rebinds GL_ARRAY_BUFFER to the instance buffer.
    BindInstances(gpu, 0);
    glBindVertexArray(0);
    gpu.loaded = true;
    return {index, gpu.generation};
}

void GlMeshStore::Unload(MeshHandle handle) {
    // Also keeps a repeated Unload from putting the same index on the free list twice.
    if (Find(handle) == nullptr) return;
    GpuMesh& gpu = slots_[handle.index - 1];
    if (gpu.desc) cache_.erase(*gpu.desc);
    gpu.desc.reset();
    Release(gpu);
    // Makes old handles stale: once {3, 0} is unloaded, its slot is handed out again as {3, 1} and
    // Find rejects the first.
    ++gpu.generation;
    freeSlots_.push_back(handle.index);
}

const GpuMesh* GlMeshStore::Find(MeshHandle handle) const {
    if (handle.IsNull() || handle.index > slots_.size()) return nullptr;
    const GpuMesh& gpu = slots_[handle.index - 1];
    return gpu.loaded && gpu.generation == handle.generation ? &gpu : nullptr;
}

void GlMeshStore::BindInstances(const GpuMesh& mesh, size_t firstInstance) const {
    constexpr GLsizei kStride = kInstanceFloats * sizeof(float);
    // A record of 24 floats takes 96 bytes, so instance 10 starts at byte 960, its colour at 1024
    // and its parameters at 1040.
    const size_t base = firstInstance * kStride;
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, kStride,
                              reinterpret_cast<const void*>(base + column * 4 * sizeof(float)));
    }
    glVertexAttribPointer(kInstanceColour, 4, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(base + 16 * sizeof(float)));
    glVertexAttribPointer(kInstanceParams, 4, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(base + 20 * sizeof(float)));
}

}  // namespace scurry::gl
