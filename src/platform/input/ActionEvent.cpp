#include "platform/input/ActionEvent.h"

#include <algorithm>

namespace scurry {

CallbackToken ActionEvent::Subscribe(Handler handler) {
    const CallbackToken token{nextToken++};
    entries.push_back({token, std::move(handler)});
    return token;
}

void ActionEvent::Unsubscribe(CallbackToken token) {
    const auto entry = std::ranges::find_if(
        entries, [token](const Entry& e) { return e.token == token && !e.removed; });
    if (entry == entries.end()) return;
    // A raise in progress may be running this very handler; it is erased once the raise is over.
    if (raising > 0) {
        entry->removed = true;
    } else {
        entries.erase(entry);
    }
}

bool ActionEvent::HasSubscribers() const {
    return std::ranges::any_of(entries, [](const Entry& e) { return !e.removed; });
}

void ActionEvent::Raise(const CallbackContext& context) {
    struct RaiseScope {
        ActionEvent& event;
        explicit RaiseScope(ActionEvent& e) : event(e) { ++event.raising; }
        ~RaiseScope() {
            if (--event.raising == 0)
                std::erase_if(event.entries, [](auto& e) { return e.removed; });
        }
    } scope(*this);

    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries[i].removed) entries[i].handler(context);
    }
}

}  // namespace scurry
