#include "platform/app/InputFeed.h"

#include "platform/app/InputRecorder.h"
#include "platform/input/InputSystem.h"

namespace scurry {

InputFeed::InputFeed(InputSystem& input, InputRecorder* recorder)
    : input(input), recorder(recorder) {}

void InputFeed::BeginFrame(int frame) {
    if (recorder != nullptr) recorder->Flush();
    currentFrame = frame;
}

void InputFeed::Apply(PointerAction action, Vec2 position) {
    switch (action) {
        case PointerAction::Down:
            input.SetPointerPosition(position);
            input.SetPointerPressed(true);
            break;
        case PointerAction::Move:
            input.SetPointerPosition(position);
            break;
        case PointerAction::Up:
            input.SetPointerPressed(false);
            position = Vec2(0.0f);
            break;
    }
    if (recorder != nullptr) recorder->Record({currentFrame, action, position});
}

void InputFeed::SetScreenSize(int width, int height) {
    screenSize = Vec2(static_cast<float>(width), static_cast<float>(height));
    input.SetScreenSize(width, height);
}

}  // namespace scurry
