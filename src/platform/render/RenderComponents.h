// Registers the render component types, so that data can name them.
#pragma once

namespace scurry {

class ComponentRegistry;

/// Camera, MeshRenderer, SkinnedMeshRenderer and SceneLighting.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace scurry
