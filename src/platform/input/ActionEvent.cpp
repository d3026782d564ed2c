/*
 * Wraps the generic Event, converting between its numeric subscription ids and the CallbackToken
 * that callers hold.
 */
#include "platform/input/ActionEvent.h"

namespace scurry {

CallbackToken ActionEvent::Subscribe(Handler handler) {
    return CallbackToken{event.Subscribe(std::move(handler))};
}

void ActionEvent::Unsubscribe(CallbackToken token) {
    event.Unsubscribe(static_cast<std::uint64_t>(token));
}

bool ActionEvent::HasSubscribers() const {
    return event.HasSubscribers();
}

}  // namespace scurry
