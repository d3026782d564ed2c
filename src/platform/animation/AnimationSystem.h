// The world's animation step, an engine service: World::Service<AnimationSystem>(). Once per
// frame, after the tweens and before the after-all-frame-updates hooks, it evaluates every live
// animator in the order they were enabled.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/World.h"

#include <cstdint>
#include <vector>

namespace scurry {

class AnimationClip;
class Animator;

class AnimationSystem final : public WorldSystem {
  public:
    static constexpr FramePhase kPhase = FramePhase::Animators;

    explicit AnimationSystem(World& world);

    /// Evaluates every live animator by `scaled` seconds (the frame time, after the time scale).
    void Animate(float scaled, float real) override;

    std::size_t LiveCount() const { return live.size(); }

    /// During a pass, the rotation of every curve of `clip` at `time`, in curve order. Figures
    /// that play a clip in step (a crowd made in one frame, all set running in one step) share
    /// one sampling of it. Null outside a pass.
    const std::vector<Quat>* SharedRotations(const AnimationClip& clip, float time, bool loop);

  private:
    friend class Animator;
    void Add(Animator& animator);
    void Remove(Animator& animator);

    /// The latest sampling of one clip; it holds only in the pass it was made in.
    struct Sampled {
        const AnimationClip* clip = nullptr;
        std::uint64_t pass = 0;
        float time = 0;
        bool loop = false;
        std::vector<Quat> rotations;
    };

    std::vector<Animator*> live;
    std::vector<Sampled> sampled;
    std::uint64_t pass = 0;
    bool animating = false;
};

}  // namespace scurry
