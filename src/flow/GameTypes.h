// Every component and record type the game's data may name.
#pragma once

#include "platform/core/ComponentRegistry.h"
#include "platform/data/RecordRegistry.h"

namespace scurry {

/// The engine's components and the game's; registers the game's sprites as well.
ComponentRegistry GameComponents();
/// The engine's records (materials, meshes) and the game's (lane kinds, difficulty rows, pickups).
RecordRegistry GameRecords();

}  // namespace scurry
