// A world with one object to tween, driven in frames of 1/64 s (exact in binary, so times add up
// without drift).
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"

#include <gtest/gtest.h>

#include <cmath>

namespace scurry {

class TweenFixture : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 64.0;

    /// Runs whole frames of kFrame for `seconds` of real time.
    void Run(double seconds) {
        const long frames = std::lround(seconds / kFrame);
        for (long i = 0; i < frames; ++i)
            world.Frame(kFrame);
    }
    float X() const { return node.Position().x; }
    TweenSystem& Tweens() { return world.Service<TweenSystem>(); }

    World world;
    GameObject& box = world.ActiveScene().CreateObject("Box");
    Node& node = box.GetNode();
};

}  // namespace scurry
