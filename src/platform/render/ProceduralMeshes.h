// Meshes built by code and named in data, for shapes no primitive describes (the game's
// end-of-level bus). The game registers its own before it loads data or opens a renderer, whose
// mesh cache keeps what a builder made the first time.
#pragma once

#include "platform/render/Mesh.h"

#include <functional>
#include <span>
#include <string_view>

namespace scurry {

/// Makes a mesh of full extents `size` (every component positive), centred on its origin.
using ProceduralMeshBuilder = std::function<Mesh(const Vec3& size)>;

/// Adds procedural mesh `name`, or replaces the builder of one already there.
void RegisterProceduralMesh(std::string_view name, ProceduralMeshBuilder build);
/// Every procedural mesh, in the order registered.
std::span<const std::string_view> ProceduralMeshNames();
/// Null for a name that is not registered.
const ProceduralMeshBuilder* FindProceduralMesh(std::string_view name);

}  // namespace scurry
