// A widget event (a button's click, a slider's value change): the engine's multicast, under the
// names the widgets' users know it by.
#pragma once

#include "platform/core/Event.h"
#include "platform/core/Log.h"

#include <utility>

namespace scurry {

template <class... Args>
class UiEvent {
  public:
    using Listener = typename Event<Args...>::Handler;
    using ListenerId = typename Event<Args...>::Token;

    /// Adds a listener called after the ones already there. An empty function is refused (0).
    ListenerId AddListener(Listener listener) {
        if (!listener) {
            Log::Error("UI event: an empty listener was added; ignored");
            return 0;
        }
        return event.Subscribe(std::move(listener));
    }

    /// A listener removed while the event runs is not called afterwards.
    void RemoveListener(ListenerId id) { event.Unsubscribe(id); }
    void RemoveAllListeners() { event.Clear(); }
    bool HasListeners() const { return event.HasSubscribers(); }

    /// Calls the listeners in the order they were added; one added meanwhile waits for the next
    /// Invoke.
    void Invoke(Args... args) { event.Invoke(args...); }

  private:
    Event<Args...> event;
};

}  // namespace scurry
