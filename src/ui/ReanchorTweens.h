// `scurry --reanchor-tweens DIR [--write]`: what the editor does to an animated UI element with
// AutomaticChangeTween each time the designer edits it, applied to every such element of a
// pack's scenes at once, so that show records end and the other records start where each object
// sits. It prints every record it would change; with --write it writes the new move values back
// into the scene files, leaving the rest of their text as it was.
#pragma once

#include "platform/core/Math.h"
#include "platform/data/DataPack.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace scurry {

/// One record whose move values re-anchoring changes.
struct ReanchoredRecord {
    std::string file;     ///< the scene file, relative to the pack's folder
    std::string pointer;  ///< the record's JSON pointer in that file
    std::string where;    ///< "Canvas/MainMenu showTweens entry 0 ("Level drop")"
    Vec3 moveStart;       ///< as the file has it
    Vec3 moveEnd;
    Vec3 newMoveStart;  ///< after re-anchoring
    Vec3 newMoveEnd;
};

/// Re-anchors the records of every element with AutomaticChangeTween in the scenes of `pack`,
/// loaded from `folder`, without running any of the scenes' hooks. Throws PackFileError when a
/// scene file cannot be matched to its loaded objects.
std::vector<ReanchoredRecord> ReanchorTweens(const DataPack& pack,
                                             const std::filesystem::path& folder);

/// Writes the new values of `records` into their files. A record whose file leaves out a move
/// value (it defaults to zero) cannot be written back; that is a PackFileError naming it.
void WriteReanchoredRecords(const std::vector<ReanchoredRecord>& records,
                            const std::filesystem::path& folder);

/// The command: loads and checks the pack (its faults go to `out`, status 2), prints each
/// record that would change, writes them back with `write`. Returns the exit status; a scene
/// file it cannot change is an AppError.
int ReanchorTweensCommand(const std::filesystem::path& folder, const DataTypes& types, bool write,
                          std::ostream& out);

}  // namespace scurry
