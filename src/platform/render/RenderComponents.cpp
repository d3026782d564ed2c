/*
 * Gives the registry the four concrete render components; Renderer, a shared base with a protected
 * constructor, is not registered.
 */
#include "platform/render/RenderComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SceneLighting.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace scurry {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<Camera>();
    registry.Register<MeshRenderer>();
    registry.Register<SkinnedMeshRenderer>();
    registry.Register<SceneLighting>();
}

}  // namespace scurry
