// A pointer that moves on its own: autoplay, or a recorded session played back.
#pragma once

namespace scurry {

class InputFeed;

class PointerScript {
  public:
    virtual ~PointerScript() = default;
    /// Feeds the events due before frame `feed.Frame()`, a frame that will advance `seconds` of
    /// real time. Called once per frame, frames in order.
    virtual void BeforeFrame(double seconds, InputFeed& feed) = 0;
};

}  // namespace scurry
