// The data checker behind `scurry --check-data DIR`.
#pragma once

#include "platform/data/DataPack.h"

#include <filesystem>
#include <ostream>

namespace scurry {

/// Loads and checks the pack in `folder` against the game's types. Prints every fault, one a
/// line, and returns 2 when one is an error; otherwise prints the warnings and a one-line summary
/// ("data OK: 2 scenes, 14 templates, 31 records, 1 text") and returns 0.
int CheckDataCommand(const std::filesystem::path& folder, const DataTypes& types,
                     std::ostream& out);

}  // namespace scurry
