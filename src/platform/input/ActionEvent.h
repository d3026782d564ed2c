// A multicast callback of one phase of an action (started, performed or canceled).
#pragma once

#include "platform/core/Event.h"

#include <cstdint>
#include <functional>

namespace scurry {

class CallbackContext;

/// Identifies one subscription; never reused within its event.
enum class CallbackToken : std::uint64_t {};

class ActionEvent {
  public:
    using Handler = std::function<void(const CallbackContext&)>;

    ActionEvent() = default;
    ActionEvent(const ActionEvent&) = delete;
    ActionEvent& operator=(const ActionEvent&) = delete;

    /// Adds a handler, called after the earlier ones. One added while the event is being raised
    /// is first called at the next raise.
    CallbackToken Subscribe(Handler handler);
    /// Removes a handler; safe from inside any handler, its own included: a handler removed while
    /// the event is being raised is not called again, even later in the same raise. An unknown
    /// token is ignored.
    void Unsubscribe(CallbackToken token);
    bool HasSubscribers() const;

  private:
    friend class InputAction;

    /// Calls the handlers in order. The context lives for the call.
    void Raise(const CallbackContext& context) { event.Invoke(context); }

    Event<const CallbackContext&> event;
};

}  // namespace scurry
