// Triangle meshes on the CPU side, before upload: what the procedural shapes produce and what
// the renderer accepts. Positions in the mesh's own space (world units), counter-clockwise
// triangles about their outward normal.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/MeshDesc.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace scurry {

struct Mesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  ///< unit length, one per position
    /// Empty, or one per position. rgb is the vertex colour; a is how much the material colour
    /// tints it: 1 paints it (a car body), 0 keeps the vertex colour as it is (tyres, windows).
    std::vector<Vec4> colours;
    std::vector<std::uint32_t> indices;  ///< three per triangle
    /// The one blend shape: empty, or one per position, added in full at weight 100.
    std::vector<Vec3> blendPositionDeltas;
    std::vector<Vec3> blendNormalDeltas;
    Vec3 boundsMin{0, 0, 0};
    Vec3 boundsMax{0, 0, 0};

    bool HasBlendShape() const { return !blendPositionDeltas.empty(); }
    size_t TriangleCount() const { return indices.size() / 3; }

    /// Sets the bounds to enclose every position (the blend shape at weight 0).
    void ComputeBounds();
    /// Positions with the blend shape applied at `weight` (0..100).
    std::vector<Vec3> BlendedPositions(float weight) const;
};

/// The first fault of `mesh` as a sentence, or nothing: empty, indices out of range, a count
/// that is not a multiple of three, array sizes that disagree, non-finite numbers.
std::optional<std::string> Validate(const Mesh& mesh);

/// Generates the mesh a description stands for. Throws RenderError when Validate(desc) fails.
Mesh BuildMesh(const MeshDesc& desc);

}  // namespace scurry
