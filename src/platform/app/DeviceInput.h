// Turns what the window reports of the mouse, the first finger and the first game controller
// into input-system changes: window points become pixels from the bottom-left corner (y up),
// and the stick gets its dead zone.
#pragma once

#include "platform/core/Math.h"

#include <cstdint>
#include <optional>

namespace scurry {

class InputFeed;

/// The keys that move the UI selection and press the selected widget.
enum class NavigationKey { Up, Down, Left, Right, Submit };

class DeviceInput {
  public:
    /// Stick deflections shorter than this read as rest; longer ones are rescaled to start at 0.
    static constexpr float kStickDeadZone = 0.2f;

    /// `feed` must outlive this.
    explicit DeviceInput(InputFeed& feed);

    /// The window is `windowPoints` in the units of mouse events; its drawable, the screen,
    /// is `drawablePixels` (larger on HiDPI displays).
    void Resize(glm::ivec2 windowPoints, glm::ivec2 drawablePixels);

    /// Window points from the top-left corner, y down, as the window system gives them.
    void MouseMoved(Vec2 point);
    void MouseButton(bool pressed, Vec2 point);

    /// Only the first finger down counts, until it lifts. Positions are shares of the window
    /// from its top-left corner, y down.
    void FingerDown(std::int64_t finger, Vec2 share);
    void FingerMoved(std::int64_t finger, Vec2 share);
    void FingerUp(std::int64_t finger);

    /// The window lost the focus: a press it held will never see its release.
    void FocusLost();

    void GamepadConnected(bool connected);
    void GamepadSouth(bool pressed);
    /// One axis of the left stick, −1 to 1, y down as controllers report it.
    void LeftStickX(float value);
    void LeftStickY(float value);
    /// Arrow keys and Enter: with the stick and the south button they drive the UI navigation.
    void Key(NavigationKey key, bool pressed);

    /// The frame has read the navigation. The UI reads what is held once a frame, so a key or
    /// button that went down since the last frame reads as held for that frame even when it is
    /// already up: a quick tap is never lost between two frames.
    void FrameDone();

  private:
    // A key or button as the navigation reads it: down while held, and for the rest of the frame
    // in which it went down.
    struct Latch {
        bool held = false;
        bool tapped = false;
        void Set(bool pressed) {
            held = pressed;
            tapped = tapped || pressed;
        }
        bool Down() const { return held || tapped; }
    };

    Latch& KeyLatch(NavigationKey key) { return keys[static_cast<int>(key)]; }
    Vec2 FromWindow(Vec2 point) const;
    Vec2 FromShare(Vec2 share) const;
    void SendStick();
    void SendNavigation();

    InputFeed& feed;
    Vec2 drawable{0.0f};
    Vec2 pixelsPerPoint{1.0f};
    bool mouseDown = false;
    std::optional<std::int64_t> finger;
    Vec2 stick{0.0f};
    Vec2 stickDeflection{0.0f};  // after the dead zone, y up
    Latch south;
    Latch keys[5];
};

}  // namespace scurry
