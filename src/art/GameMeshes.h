// The game's procedural meshes: shapes too particular for the engine's primitives, which the data
// names through a "procedural" mesh record.
#pragma once

namespace scurry {

/// Registers every procedural mesh the game's data names: "bus". A new one is one more entry here.
void RegisterGameMeshes();

}  // namespace scurry
