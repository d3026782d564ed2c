#include "platform/render/MeshRenderer.h"

namespace scurry {

void MeshRenderer::Fields(FieldVisitor& f) {
    Renderer::Fields(f);
    f("mesh", mesh);
}

}  // namespace scurry
