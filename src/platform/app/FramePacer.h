// Holds the window's frame loop to a target rate: sleeps what remains of each frame and measures
// the real time each frame took.
#pragma once

#include <functional>

namespace scurry {

class FramePacer {
  public:
    /// The longest frame time handed to the world; a longer stall (a dragged window, a debugger)
    /// counts as this much, so the game does not leap ahead.
    static constexpr double kMaxFrameSeconds = 0.1;
    /// The rate used when the world asks for none (a target of 0 or less).
    static constexpr int kDefaultFrameRate = 60;

    using Now = std::function<double()>;        ///< seconds on a steady clock
    using Sleep = std::function<void(double)>;  ///< sleeps about that many seconds

    /// The steady clock and the thread's sleep.
    FramePacer();
    FramePacer(Now now, Sleep sleep);

    /// Ends a frame at `targetFrameRate` per second: sleeps until the frame's deadline, then
    /// returns the real seconds since the previous call (or since construction), clamped to
    /// kMaxFrameSeconds.
    double EndFrame(int targetFrameRate);

  private:
    Now now;
    Sleep sleep;
    double frameStart;
    double deadline;
};

}  // namespace scurry
