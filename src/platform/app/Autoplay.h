// A simple player that holds and releases on its own, pressing near the bottom centre of the
// screen: holds for 0.5 to 2 s, lets go for 0.3 to 1 s, and so on. It draws from a generator of
// its own, so the same seed gives the same play and the game's random draws stay the game's.
#pragma once

#include "platform/app/PointerScript.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <random>

namespace scurry {

class Autoplay final : public PointerScript {
  public:
    static constexpr float kMinHold = 0.5f;  ///< seconds
    static constexpr float kMaxHold = 2.0f;
    static constexpr float kMinRelease = 0.3f;
    static constexpr float kMaxRelease = 1.0f;

    /// Starts released, for a release time drawn from `seed`.
    explicit Autoplay(std::uint64_t seed);

    void BeforeFrame(double seconds, InputFeed& feed) override;

  private:
    float Uniform(float min, float max);
    Vec2 PressPoint(Vec2 screenSize);

    std::mt19937_64 engine;
    bool holding = false;
    double remaining = 0;  ///< seconds until the next press or release
};

}  // namespace scurry
