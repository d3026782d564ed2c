/*
 * Exposes the mesh reference alongside the inherited fields and reports the fault of an unknown
 * procedural mesh.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/AssetLooks.h"

namespace scurry {

void MeshRenderer::Fields(FieldVisitor& f) {
    Renderer::Fields(f);
    f("mesh", mesh);
}

void MeshRenderer::Validate(CheckReport& report) const {
    if (!mesh) return;
    if (auto fault = UnknownProceduralMesh(*mesh)) report.Error("mesh", *fault);
}

}  // namespace scurry
