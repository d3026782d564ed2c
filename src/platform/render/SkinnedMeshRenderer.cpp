/*
 * Exposes the parts' fields to a visitor by name, builds a part's offset matrix and reports
 * procedural meshes that are not known.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/render/AssetLooks.h"

#include <string>

#include <glm/gtc/matrix_transform.hpp>

namespace scurry {

void SkinnedPart::Fields(FieldVisitor& f) {
    f("bone", bone);
    f("mesh", mesh);
    f("materialIndex", materialIndex);
    f("offsetPosition", offsetPosition);
    f("offsetRotation", offsetRotation);
    f("offsetScale", offsetScale);
}

Mat4 SkinnedPart::Offset() const {
    const Mat4 moved = glm::translate(Mat4(1), offsetPosition);
    // Read from right to left: a point is scaled, then rotated, then moved, so the scale acts
    // along the part's own axes.
    return glm::scale(moved * glm::mat4_cast(offsetRotation), offsetScale);
}

void SkinnedMeshRenderer::Fields(FieldVisitor& f) {
    Renderer::Fields(f);
    f("parts", parts);
}

void SkinnedMeshRenderer::Validate(CheckReport& report) const {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // A part without a mesh is allowed.
        if (!parts[i].mesh) continue;
        if (auto fault = UnknownProceduralMesh(*parts[i].mesh))
            report.Error("parts", "part " + std::to_string(i) + ": " + *fault);
    }
}

}  // namespace scurry
