// scurry --balance N: the autoplayer plays N levels headless, from a fresh store kept in memory,
// and a table per difficulty row shows how they went, for designers tuning the pack. A level
// played is one attempt: a win moves on to the next level, a loss retries the same one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <vector>

namespace scurry {

class GameSetup;

struct BalanceRow {
    int row = 0;         ///< index in the difficulty table
    int firstLevel = 0;  ///< the row's first level
    int played = 0;      ///< attempts that ended (won, lost or out of time)
    int won = 0;
    int survivors = 0;   ///< members on the bus, summed over the wins
    double seconds = 0;  ///< game time from the start of play to the end, summed
};

struct BalanceReport {
    std::vector<BalanceRow> rows;  ///< rows that were played, in table order
};

/// Plays `levels` attempts of the pack in `dataDir` with the crowd's autoplayer; the game's
/// random source is seeded with `seed`. Writes nothing to the player's save.
BalanceReport RunBalance(GameSetup& game, const std::filesystem::path& dataDir, int levels,
                         std::uint64_t seed);

/// The report as a table: one line per difficulty row.
void PrintBalance(const BalanceReport& report, std::ostream& out);

}  // namespace scurry
