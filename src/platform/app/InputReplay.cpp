/*
 * Walks the recorded events once, feeding those whose frame has come; `next` keeps its place
 * between frames, so no event is fed twice.
 */
#include "platform/app/InputReplay.h"

#include "platform/app/InputFeed.h"

namespace scurry {

InputReplay::InputReplay(std::vector<InputEvent> recorded) : events(std::move(recorded)) {}

void InputReplay::BeforeFrame(double, InputFeed& feed) {
    for (; next < events.size() && events[next].frame <= feed.Frame(); ++next)
        feed.Apply(events[next].action, events[next].position);
}

int InputReplay::LastFrame() const {
    return events.empty() ? -1 : events.back().frame;
}

}  // namespace scurry
