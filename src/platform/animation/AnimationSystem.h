// The world's animation step, an engine service: World::Service<AnimationSystem>(). Once per
// frame, after the tweens and before the after-all-frame-updates hooks, it evaluates every live
// animator in the order they were enabled.
#pragma once

#include "platform/core/World.h"

#include <vector>

namespace scurry {

class Animator;

class AnimationSystem final : public WorldSystem {
  public:
    static constexpr FramePhase kPhase = FramePhase::Animators;

    explicit AnimationSystem(World& world);

    /// Evaluates every live animator by `scaled` seconds (the frame time, after the time scale).
    void Animate(float scaled, float real) override;

    std::size_t LiveCount() const { return live.size(); }

  private:
    friend class Animator;
    void Add(Animator& animator);
    void Remove(Animator& animator);

    std::vector<Animator*> live;
};

}  // namespace scurry
