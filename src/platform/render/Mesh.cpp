/*
 * Checks that a mesh's arrays agree with each other, encloses its positions in a box and bakes the
 * blend shape at a given weight. Validation goes through emptiness, array sizes, index count,
 * index range and finiteness in that order and stops at the first fault. BlendedPositions indexes
 * the position deltas by vertex without a check of its own, so it relies on the size agreement
 * that validation establishes.
 */
#include "platform/render/Mesh.h"

#include <cmath>

namespace scurry {

namespace {

bool IsFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool AllFinite(const std::vector<Vec3>& values) {
    for (const Vec3& v : values) {
        if (!IsFinite(v)) return false;
    }
    return true;
}

std::optional<std::string> CheckSizes(const Mesh& mesh) {
    const size_t n = mesh.positions.size();
    if (mesh.normals.size() != n) {
        return "mesh has " + std::to_string(mesh.normals.size()) + " normals for " +
               std::to_string(n) + " positions";
    }
    if (!mesh.colours.empty() && mesh.colours.size() != n) {
        return "mesh has " + std::to_string(mesh.colours.size()) + " colours for " +
               std::to_string(n) + " positions";
    }
    // HasBlendShape looks only at the position deltas, so comparing the two delta arrays first
    // catches normal deltas that come alone: 0 against 8 fails here.
    if (mesh.blendPositionDeltas.size() != mesh.blendNormalDeltas.size() ||
        (mesh.HasBlendShape() && mesh.blendPositionDeltas.size() != n)) {
        return "mesh blend shape has " + std::to_string(mesh.blendPositionDeltas.size()) +
               " position and " + std::to_string(mesh.blendNormalDeltas.size()) +
               " normal deltas for " + std::to_string(n) + " positions";
    }
    return std::nullopt;
}

}  // namespace

void Mesh::ComputeBounds() {
    if (positions.empty()) {
        boundsMin = boundsMax = Vec3(0);
        return;
    }
    // Starts from a real position rather than zero; otherwise a mesh spanning x from 5 to 7 would
    // get bounds reaching back to the origin.
    boundsMin = boundsMax = positions.front();
    for (const Vec3& p : positions) {
        boundsMin = glm::min(boundsMin, p);
        boundsMax = glm::max(boundsMax, p);
    }
}

std::vector<Vec3> Mesh::BlendedPositions(float weight) const {
    std::vector<Vec3> result = positions;
    if (!HasBlendShape()) return result;
    // The weight is a percentage and is not clamped: 50 gives t = 0.5, so a delta of (0, 2, 0)
    // lifts its vertex by 1.
    const float t = weight / 100.0f;
    for (size_t i = 0; i < result.size(); ++i)
        result[i] += blendPositionDeltas[i] * t;
    return result;
}

std::optional<std::string> Validate(const Mesh& mesh) {
    if (mesh.positions.empty() || mesh.indices.empty()) return "mesh has no triangles";
    if (auto sizes = CheckSizes(mesh)) return sizes;
    if (mesh.indices.size() % 3 != 0) {
        return "mesh has " + std::to_string(mesh.indices.size()) +
               " indices, not a multiple of three";
    }
    for (std::uint32_t index : mesh.indices) {
        if (index >= mesh.positions.size()) {
            return "mesh index " + std::to_string(index) + " is out of range for " +
                   std::to_string(mesh.positions.size()) + " positions";
        }
    }
    if (!AllFinite(mesh.positions) || !AllFinite(mesh.normals) ||
        !AllFinite(mesh.blendPositionDeltas) || !AllFinite(mesh.blendNormalDeltas)) {
        return "mesh holds a non-finite number";
    }
    return std::nullopt;
}

}  // namespace scurry
