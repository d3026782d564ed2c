/*
 * Passes each pointer change to the input system, then the UI event system, then the recorder if
 * there is one. The last position and pressed state are kept here because the UI takes both
 * together, while a Move or an Up changes just one of them. Recorded events carry the frame number
 * last given to BeginFrame.
 */
#include "platform/app/InputFeed.h"

#include "platform/app/InputRecorder.h"
#include "platform/core/World.h"
#include "platform/input/InputService.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/EventSystem.h"

namespace scurry {

InputFeed::InputFeed(World& ownerWorld, InputRecorder* inputRecorder)
    : world(ownerWorld),
      input(ownerWorld.Service<InputService>().System()),
      events(EventSystem::Of(ownerWorld)),
      recorder(inputRecorder) {}

void InputFeed::BeginFrame(int frame) {
    if (recorder != nullptr) recorder->Flush();
    currentFrame = frame;
}

void InputFeed::Apply(PointerAction action, Vec2 position) {
    switch (action) {
        case PointerAction::Down:
            input.SetPointerPosition(position);
            input.SetPointerPressed(true);
            pointerPosition = position;
            pointerPressed = true;
            break;
        case PointerAction::Move:
            input.SetPointerPosition(position);
            pointerPosition = position;
            break;
        case PointerAction::Up:
            input.SetPointerPressed(false);
            pointerPressed = false;
            // Clears what the recorder gets, not pointerPosition. An Up read back from a file has
            // position zero too, so the recorded and replayed events compare equal.
            position = Vec2(0.0f);
            break;
    }
    // The UI sees the same samples; a release happens where the pointer last was.
    events.SetPointer({pointerPosition, pointerPressed});
    if (recorder != nullptr) recorder->Record({currentFrame, action, position});
}

void InputFeed::SetNavigation(const NavigationInput& navigation) {
    events.SetNavigation(navigation);
}

void InputFeed::SetScreenSize(int width, int height) {
    screenSize = Vec2(static_cast<float>(width), static_cast<float>(height));
    input.SetScreenSize(width, height);
    world.screenWidth = width;
    world.screenHeight = height;
}

}  // namespace scurry
