// The drivers' side of the input system and the UI event system: every pointer change and the
// screen size pass through here, so a recorder sees exactly what the game sees.
#pragma once

#include "platform/app/InputEvent.h"

namespace scurry {

class EventSystem;
struct NavigationInput;
class InputRecorder;
class InputSystem;
class World;

class InputFeed {
  public:
    /// Feeds the world's input system and UI event system; `recorder` (may be null) receives every
    /// pointer event. Both must outlive the feed.
    explicit InputFeed(World& world, InputRecorder* recorder = nullptr);

    /// Starts collecting the events that come before `frame`; the drivers call it before each
    /// frame. What the recorder holds so far reaches its file first, so a session that is cut
    /// short keeps its input.
    void BeginFrame(int frame);
    int Frame() const { return currentFrame; }

    /// Down moves the pointer to `position` before pressing, as a finger does; Up ignores it.
    void Apply(PointerAction action, Vec2 position = Vec2(0.0f));
    void SetScreenSize(int width, int height);
    /// What the UI navigation holds now (stick or arrows, submit); not recorded.
    void SetNavigation(const NavigationInput& navigation);
    /// The latest size given, in pixels; it reaches the input system at the next frame, the
    /// world's screen (cameras, canvases) at once.
    Vec2 ScreenSize() const { return screenSize; }

    InputSystem& Input() const { return input; }

  private:
    World& world;
    InputSystem& input;
    EventSystem& events;
    InputRecorder* recorder;
    int currentFrame = 0;
    Vec2 screenSize{0.0f};
    Vec2 pointerPosition{0.0f};
    bool pointerPressed = false;
};

}  // namespace scurry
