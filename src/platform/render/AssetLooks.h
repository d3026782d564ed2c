// The data side's mesh and material records in the renderer's own terms. The one place where
// a designer's record becomes something the GL renderer can draw.
#pragma once

#include "platform/data/MaterialAsset.h"
#include "platform/data/MeshAsset.h"
#include "platform/render/Material.h"
#include "platform/render/MeshDesc.h"

namespace scurry {

MeshDesc ToMeshDesc(const MeshAsset& mesh);
Material ToMaterial(const MaterialAsset& material);

}  // namespace scurry
