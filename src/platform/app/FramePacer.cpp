#include "platform/app/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace scurry {

namespace {

double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SleepSeconds(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace

FramePacer::FramePacer() : FramePacer(SteadySeconds, SleepSeconds) {}

FramePacer::FramePacer(Now clockNow, Sleep sleepFor)
    : now(std::move(clockNow)),
      sleep(std::move(sleepFor)),
      frameStart(this->now()),
      deadline(frameStart) {}

double FramePacer::EndFrame(int targetFrameRate) {
    const double budget = 1.0 / (targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate);
    // Deadlines follow one another, so a sleep that overshoots is made up by the next frame;
    // after a frame that ran late, the schedule starts afresh instead of rushing to catch up.
    deadline += budget;
    const double before = now();
    if (before < deadline)
        sleep(deadline - before);
    else
        deadline = before;
    const double end = now();
    const double elapsed = end - frameStart;
    frameStart = end;
    return std::min(elapsed, kMaxFrameSeconds);
}

}  // namespace scurry
