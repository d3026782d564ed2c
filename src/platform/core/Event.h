// A multicast callback: subscribers are called in the order they subscribed. Subscribing or
// unsubscribing from inside a call is safe; a subscriber added during a call waits for the next.
// A subscription may name its owner: it ends with the owner's life, so a handler that captures
// a component is never called once that component is gone (destroyed, or its scene unloaded).
#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace scurry {

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    /// A subscription that lasts until Unsubscribe or Clear.
    Token Subscribe(Handler handler) {
        handlers.push_back({nextToken, std::move(handler), nullptr});
        return nextToken++;
    }
    /// A subscription that also ends when `owner` is freed, even in the middle of a call.
    Token Subscribe(const Object& owner, Handler handler) {
        handlers.push_back({nextToken, std::move(handler), owner.Life()});
        return nextToken++;
    }

    void Unsubscribe(Token token) {
        for (auto& entry : handlers)
            if (entry.token == token) entry.handler = nullptr;
        if (depth == 0) Compact();
    }

    void Clear() {
        for (auto& entry : handlers)
            entry.handler = nullptr;
        if (depth == 0) Compact();
    }

    bool HasSubscribers() const {
        for (auto& entry : handlers)
            if (entry.Live()) return true;
        return false;
    }

    void Invoke(Args... args) {
        // The list is compacted only once the outermost call is over, even when a handler throws.
        struct Depth {
            Event& event;
            explicit Depth(Event& e) : event(e) { ++event.depth; }
            ~Depth() {
                if (--event.depth == 0) event.Compact();
            }
        } scope(*this);
        const std::size_t count = handlers.size();
        for (std::size_t i = 0; i < count; ++i) {
            // An earlier handler may have freed this one's owner.
            if (!handlers[i].Live()) continue;
            // Copied: the handler may unsubscribe itself while it runs.
            Handler handler = handlers[i].handler;
            handler(args...);
        }
    }

  private:
    struct Entry {
        Token token;
        Handler handler;
        std::shared_ptr<ObjectLife> owner;  ///< null for a subscription without an owner
        bool Live() const { return handler && (!owner || owner->target != nullptr); }
    };
    void Compact() {
        std::erase_if(handlers, [](const Entry& e) { return !e.Live(); });
    }

    std::vector<Entry> handlers;
    Token nextToken = 1;
    int depth = 0;
};

}  // namespace scurry
