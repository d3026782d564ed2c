// Runs the world without a window, frames of 1/60 s one after the other as fast as they go, the
// pointer driven by a script or left alone. What happens shows in the log.
#pragma once

#include "platform/core/Math.h"

namespace scurry {

class InputFeed;
class PointerScript;
class World;

struct HeadlessRun {
    static constexpr int kDefaultFrames = 600;  ///< ten seconds of play

    int frames = kDefaultFrames;
    double frameSeconds = 1.0 / 60;   ///< real seconds each frame advances
    glm::ivec2 screenSize{540, 960};  ///< pixels: the window's default, portrait
    PointerScript* script = nullptr;  ///< null: the pointer stays up where it is
};

/// Runs `run.frames` frames of `world`, feeding input through `feed` (which must feed the
/// world's input system).
void RunHeadless(World& world, InputFeed& feed, const HeadlessRun& run);

}  // namespace scurry
