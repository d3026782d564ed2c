// A headless world with a physics service, a ground and helpers to make bodies.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <string>

namespace scurry::test {

class PhysicsTest : public ::testing::Test {
  protected:
    World world;
    Scene& scene = world.ActiveScene();
    PhysicsWorld& physics = world.Service<PhysicsWorld>();

    /// A static 50 × 1 × 50 box whose top face is at height `top`.
    GameObject& Ground(float top = 0) {
        GameObject& ground = scene.CreateObject("Ground");
        ground.tag = "Ground";
        ground.GetNode().SetPosition({0, top - 0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({50, 1, 50});
        return ground;
    }

    /// A dynamic sphere of radius 0.5 and mass 1.
    GameObject& Ball(const Vec3& position, const std::string& name = "Ball") {
        GameObject& ball = scene.CreateObject(name);
        ball.tag = name;
        ball.GetNode().SetPosition(position);
        ball.AddComponent<RigidBody>();
        ball.AddComponent<SphereCollider>();
        return ball;
    }

    /// A ball that floats: gravity off, moving at `velocity`.
    GameObject& Drifter(const Vec3& position, const Vec3& velocity, const std::string& name) {
        GameObject& ball = Ball(position, name);
        RigidBody& body = *ball.GetComponent<RigidBody>();
        body.SetUseGravity(false);
        body.SetVelocity(velocity);
        return ball;
    }

    /// Frames of 1/60 s for `seconds` of game time.
    void RunSeconds(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i)
            world.Frame(1.0 / 60);
    }

    /// Frames of 1/60 s until exactly `steps` more physics steps have run.
    void RunSteps(int steps) {
        const Clock& clock = world.GetClock();
        const double until = clock.fixedTime + (steps - 0.5) * clock.fixedDeltaTime;
        while (clock.fixedTime < until)
            world.Frame(1.0 / 60);
    }
};

}  // namespace scurry::test
