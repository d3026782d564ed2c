/*
 * Ties the data's name for the bus to its builder.
 */
#include "art/GameMeshes.h"

#include "art/BusMesh.h"
#include "platform/render/ProceduralMeshes.h"

namespace scurry {

void RegisterGameMeshes() {
    RegisterProceduralMesh("bus", BuildBusMesh);
}

}  // namespace scurry
