// A multicast callback: subscribers are called in the order they subscribed. Subscribing or
// unsubscribing from inside a call is safe; a subscriber added during a call waits for the next.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace scurry {

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Subscribe(Handler handler) {
        handlers.push_back({nextToken, std::move(handler)});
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
            if (entry.handler) return true;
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
            // Copied: the handler may unsubscribe itself while it runs.
            Handler handler = handlers[i].handler;
            if (handler) handler(args...);
        }
    }

  private:
    struct Entry {
        Token token;
        Handler handler;
    };
    void Compact() {
        std::erase_if(handlers, [](const Entry& e) { return !e.handler; });
    }

    std::vector<Entry> handlers;
    Token nextToken = 1;
    int depth = 0;
};

}  // namespace scurry
