// The world's input system: devices are fed by the window driver (or a test) and the queued
// changes are applied at the start of every frame, before any hook runs.
#pragma once

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"

namespace scurry {

class InputService final : public WorldSystem {
  public:
    static constexpr FramePhase kPhase = FramePhase::Input;
    explicit InputService(World& ownerWorld) : world(ownerWorld) {}

    /// The input system of the current world.
    static InputSystem& Current() { return World::Current().Service<InputService>().System(); }

    InputSystem& System() { return system; }
    void BeginFrame(double realSeconds) override;

  private:
    World& world;
    InputSystem system;
};

}  // namespace scurry
