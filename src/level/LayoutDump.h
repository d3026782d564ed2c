// The generated level as JSON, for designers comparing layouts and for tools: what
// `scurry --dump-layout FILE` writes. The same seed and level give the same file, byte for byte.
#pragma once

#include <filesystem>
#include <ostream>

namespace scurry {

class Level;
class World;

/// Describes the level that `level` has just generated: the level number, the difficulty row,
/// the crossing's width, the bus, the crowd, and every row in order of increasing x.
void WriteLayout(const Level& level, std::ostream& out);

/// Opens the game scene of `world`'s build list (the one after the loading scene), generates its
/// level for level number `levelNumber` from the random source as it stands, without running a
/// frame, and writes it to `file`. Throws AppError when the scene has no level or the file cannot
/// be written.
void DumpLayout(World& world, int levelNumber, const std::filesystem::path& file);

}  // namespace scurry
