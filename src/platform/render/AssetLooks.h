// The data side's mesh and material records in the renderer's own terms. The one place where
// a designer's record becomes something the GL renderer can draw.
#pragma once

#include "platform/data/MaterialAsset.h"
#include "platform/data/MeshAsset.h"
#include "platform/render/Material.h"
#include "platform/render/MeshDesc.h"

#include <optional>
#include <string>

namespace scurry {

MeshDesc ToMeshDesc(const MeshAsset& mesh);
/// For a procedural record whose name no procedural mesh was registered under, the fault as a
/// sentence that names the record; nothing for every other record.
std::optional<std::string> UnknownProceduralMesh(const MeshAsset& mesh);
Material ToMaterial(const MaterialAsset& material);

}  // namespace scurry
