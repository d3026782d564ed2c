// An event that belongs to the world, under a static name that game code reaches it by:
//   static inline WorldEvent<> tapEvent;   ...   InputManager::tapEvent.Subscribe(*this, fn);
// Each world has its own event behind the name, made on first use and gone with the world, so no
// handler outlives the world it was subscribed in. Subscribe with the owning component, so that
// the subscription also ends with it (and with its scene, on a reload).
#pragma once

#include "platform/core/Event.h"
#include "platform/core/World.h"

#include <map>
#include <memory>

namespace scurry {

/// The world's events, one per WorldEvent name. A service without frame work.
class WorldEvents final : public WorldSystem {
  public:
    static constexpr FramePhase kPhase = FramePhase::Passive;
    explicit WorldEvents(World&) {}

    template <class E>
    E& Of(const void* name) {
        std::unique_ptr<Slot>& slot = slots[name];
        if (!slot) slot = std::make_unique<Holder<E>>();
        return static_cast<Holder<E>&>(*slot).event;
    }

  private:
    struct Slot {
        virtual ~Slot() = default;
    };
    template <class E>
    struct Holder final : Slot {
        E event;
    };
    std::map<const void*, std::unique_ptr<Slot>> slots;
};

template <class... Args>
class WorldEvent {
  public:
    using Handler = typename Event<Args...>::Handler;
    using Token = typename Event<Args...>::Token;

    /// This name's event in the current world.
    Event<Args...>& Get() const {
        return World::Current().Service<WorldEvents>().template Of<Event<Args...>>(this);
    }

    Token Subscribe(const Object& owner, Handler handler) const {
        return Get().Subscribe(owner, std::move(handler));
    }
    Token Subscribe(Handler handler) const { return Get().Subscribe(std::move(handler)); }
    void Unsubscribe(Token token) const { Get().Unsubscribe(token); }
    bool HasSubscribers() const { return Get().HasSubscribers(); }
    void Invoke(Args... args) const { Get().Invoke(args...); }
};

}  // namespace scurry
