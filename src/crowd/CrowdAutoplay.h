// A player worth watching: it starts each level, holds to run, and lets go when a vehicle, a
// train or open water is about to reach the crowd and waiting is safer than running on. It taps
// continue after a win and retry after a loss, so it plays level after level.
//
// Each frame it looks a little ahead: where every member would be if the crowd ran or stood,
// where every vehicle of every lane would be, and which members would stand in water with no
// boat under them. It takes whichever choice loses fewer members, running on a tie. In fever the
// crowd cannot be hurt, so it runs.
#pragma once

#include "platform/app/PointerScript.h"
#include "platform/core/Math.h"

namespace scurry {

class Player;

class CrowdAutoplay final : public PointerScript {
  public:
    /// Seconds looked ahead.
    static constexpr float kHorizon = 1.1f;
    /// Seconds of standing after which it runs whatever comes: a crowd stuck before a river with
    /// no boat in sight is no game.
    static constexpr float kPatience = 5.0f;

    void BeforeFrame(double seconds, InputFeed& feed) override;

    /// Members that would be lost over the horizon if the crowd ran (`running`) or stood.
    static int PredictedLosses(const Player& crowd, bool running);

  private:
    void Hold(InputFeed& feed, bool held);
    /// A press on the middle of the shown screen's button, released the next frame.
    bool TapButtonOf(InputFeed& feed);

    bool holding = false;
    bool tapped = false;  // a button press to release next frame
    float standing = 0;   // seconds released during play
};

}  // namespace scurry
