// The drivers' side of the input system: every pointer change and the screen size pass through
// here, so a recorder sees exactly what the game sees.
#pragma once

#include "platform/app/InputEvent.h"

namespace scurry {

class InputRecorder;
class InputSystem;

class InputFeed {
  public:
    /// `recorder` (may be null) receives every pointer event; both must outlive the feed.
    explicit InputFeed(InputSystem& input, InputRecorder* recorder = nullptr);

    /// Starts collecting the events that come before `frame`; the drivers call it before each
    /// frame. What the recorder holds so far reaches its file first, so a session that is cut
    /// short keeps its input.
    void BeginFrame(int frame);
    int Frame() const { return currentFrame; }

    /// Down moves the pointer to `position` before pressing, as a finger does; Up ignores it.
    void Apply(PointerAction action, Vec2 position = Vec2(0.0f));
    void SetScreenSize(int width, int height);
    /// The latest size given, in pixels; it reaches the input system at the next frame.
    Vec2 ScreenSize() const { return screenSize; }

    InputSystem& Input() const { return input; }

  private:
    InputSystem& input;
    InputRecorder* recorder;
    int currentFrame = 0;
    Vec2 screenSize{0.0f};
};

}  // namespace scurry
