/*
 * Turns mouse, touch, gamepad and keyboard events into the pointer actions and navigation state of
 * one InputFeed. Mouse and finger share a single pointer: whichever presses first owns it until it
 * lets go or focus is lost, so the two are never down together. Positions become drawable pixels
 * with y pointing up, using the sizes from the latest Resize. Keys, the south button and the stick
 * are merged in SendNavigation, which runs again after each change to them.
 */
#include "platform/app/DeviceInput.h"

#include "platform/app/InputFeed.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/EventSystem.h"

namespace scurry {

DeviceInput::DeviceInput(InputFeed& inputFeed) : feed(inputFeed) {}

void DeviceInput::Resize(glm::ivec2 windowPoints, glm::ivec2 drawablePixels) {
    drawable = Vec2(drawablePixels);
    // Points and pixels differ on high-density screens. The floor of 1 avoids dividing by zero
    // when the window has no size.
    pixelsPerPoint = drawable / glm::max(Vec2(windowPoints), Vec2(1.0f));
    feed.SetScreenSize(drawablePixels.x, drawablePixels.y);
}

void DeviceInput::MouseMoved(Vec2 point) {
    if (!finger) feed.Apply(PointerAction::Move, FromWindow(point));
}

void DeviceInput::MouseButton(bool pressed, Vec2 point) {
    // Drops repeats of the same state and any button event during a touch, so the feed gets
    // matching Down and Up.
    if (pressed == mouseDown || finger) return;
    mouseDown = pressed;
    if (pressed)
        feed.Apply(PointerAction::Down, FromWindow(point));
    else
        feed.Apply(PointerAction::Up);
}

void DeviceInput::FingerDown(std::int64_t id, Vec2 share) {
    if (finger || mouseDown) return;
    finger = id;
    feed.Apply(PointerAction::Down, FromShare(share));
}

void DeviceInput::FingerMoved(std::int64_t id, Vec2 share) {
    if (finger == id) feed.Apply(PointerAction::Move, FromShare(share));
}

void DeviceInput::FingerUp(std::int64_t id) {
    // Further fingers were never taken on, so lifting one must not end the press of the first.
    if (finger != id) return;
    finger.reset();
    feed.Apply(PointerAction::Up);
}

void DeviceInput::FocusLost() {
    // Ends a press whose release may go to another window. A release that still arrives later is
    // ignored, as nothing is down any more.
    if (!finger && !mouseDown) return;
    finger.reset();
    mouseDown = false;
    feed.Apply(PointerAction::Up);
}

void DeviceInput::GamepadConnected(bool connected) {
    stick = Vec2(0.0f);
    feed.Input().SetGamepadConnected(connected);
}

void DeviceInput::GamepadSouth(bool pressed) {
    feed.Input().SetGamepadSouth(pressed);
    south.Set(pressed);
    SendNavigation();
}

void DeviceInput::Key(NavigationKey key, bool pressed) {
    KeyLatch(key).Set(pressed);
    SendNavigation();
}

void DeviceInput::FrameDone() {
    south.tapped = false;
    for (Latch& key : keys)
        key.tapped = false;
    SendNavigation();
}

void DeviceInput::SendNavigation() {
    auto held = [&](NavigationKey key) { return KeyLatch(key).Down() ? 1.0f : 0.0f; };
    Vec2 move = stickDeflection + Vec2(held(NavigationKey::Right) - held(NavigationKey::Left),
                                       held(NavigationKey::Up) - held(NavigationKey::Down));
    // Opposite keys cancel out, and stick and keys add up: 0.5 from the stick plus Right gives
    // 1.5, cut to 1.
    move = glm::clamp(move, Vec2(-1.0f), Vec2(1.0f));
    feed.SetNavigation({move, south.Down() || KeyLatch(NavigationKey::Submit).Down()});
}

void DeviceInput::LeftStickX(float value) {
    stick.x = value;
    SendStick();
}

void DeviceInput::LeftStickY(float value) {
    stick.y = value;
    SendStick();
}

Vec2 DeviceInput::FromWindow(Vec2 point) const {
    const Vec2 pixels = point * pixelsPerPoint;
    // With 800x600 points on 1600x1200 pixels, point (100, 50) becomes (200, 1100).
    return {pixels.x, drawable.y - pixels.y};
}

Vec2 DeviceInput::FromShare(Vec2 share) const {
    return {share.x * drawable.x, (1.0f - share.y) * drawable.y};
}

// A radial dead zone: the direction is kept and the length past the zone is stretched back to
// 0..1, so a small push still starts gently instead of jumping to 0.2.
void DeviceInput::SendStick() {
    const Vec2 deflection(stick.x, -stick.y);
    const float length = glm::length(deflection);
    // Also keeps a centred stick from dividing by a zero length below.
    if (length <= kStickDeadZone) {
        stickDeflection = Vec2(0.0f);
    } else {
        // With a zone of 0.2, a push of 0.6 gives 0.4 / 0.8 = 0.5. The cap handles corners, where
        // the raw length can exceed 1.
        const float scaled = glm::min((length - kStickDeadZone) / (1.0f - kStickDeadZone), 1.0f);
        stickDeflection = deflection * (scaled / length);
    }
    feed.Input().SetLeftStick(stickDeflection);
    SendNavigation();
}

}  // namespace scurry
