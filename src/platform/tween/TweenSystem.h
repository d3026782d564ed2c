// The world's tween service: owns every running tween and advances them in the frame loop's tween
// step, after the timed sequences. Reach it through World::Service<TweenSystem>(); game code
// normally goes through the Tweens:: functions instead.
#pragma once

#include "platform/core/World.h"
#include "platform/tween/TweenHandle.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace scurry {

class Tween;

class TweenSystem final : public WorldSystem {
  public:
    static constexpr FramePhase kPhase = FramePhase::Tweens;
    explicit TweenSystem(World& world);
    ~TweenSystem() override;

    /// Takes ownership of a configured tween. One made during the tween step (from a callback)
    /// first moves in the next step.
    TweenHandle Add(std::shared_ptr<Tween> tween);

    /// Advances every tween by `scaled` seconds, or by `real` seconds when it ignores the time
    /// scale, in the order they were made.
    void Animate(float scaled, float real) override;
    /// Running tweens end with their scene, without callbacks.
    void SceneUnloading(Scene& scene) override;

    /// Ends every running tween with this id and returns how many. With `complete`, each finite
    /// tween first jumps to its final value and runs its callbacks inside this call; endless ones
    /// are dropped without callbacks. Tweens that those callbacks start are not killed.
    int Kill(std::string_view id, bool complete = false);
    /// Likewise for every tween whose target is `target` (for node tweens, the Node).
    int KillTarget(const Object& target, bool complete = false);
    int KillAll(bool complete = false);

    bool IsTweening(std::string_view id) const;
    std::size_t ActiveCount() const;

  private:
    template <class Match>
    int KillMatching(const Match& match, bool complete);
    void Sweep();

    std::vector<std::shared_ptr<Tween>> running;
    // Made while `running` is being walked; they join it at the end of the step.
    std::vector<std::shared_ptr<Tween>> joining;
    bool stepping = false;
};

}  // namespace scurry
