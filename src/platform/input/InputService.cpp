/*
 * Updates the input system from the world's real time, ignoring the argument.
 */
#include "platform/input/InputService.h"

namespace scurry {

void InputService::BeginFrame(double) {
    system.Update(world.GetClock().realTime);
}

}  // namespace scurry
