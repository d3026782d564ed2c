// A body that the physics world moves: dynamic (forces, gravity, contacts) or kinematic (it
// follows its node and pushes dynamic bodies aside). The colliders on its node and below it form
// its shape (see Collider.h); its mass is shared among its solid colliders by volume, so that it
// turns about their common centre of mass.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <memory>

namespace scurry {

class PhysicsWorld;
struct BodyState;

enum class ForceMode {
    Force,           ///< newtons, spread over the next physics step
    Acceleration,    ///< world units/s², over the next physics step, whatever the mass
    Impulse,         ///< newton-seconds, at once
    VelocityChange,  ///< world units/s, at once, whatever the mass
};

/// Axes along which a body may not move, and about which it may not turn; world axes.
struct RigidBodyConstraints {
    bool freezePositionX = false;
    bool freezePositionY = false;
    bool freezePositionZ = false;
    bool freezeRotationX = false;
    bool freezeRotationY = false;
    bool freezeRotationZ = false;

    bool operator==(const RigidBodyConstraints&) const = default;
    void Fields(FieldVisitor& f);
};

class RigidBody final : public Behaviour {
    SCURRY_COMPONENT(RigidBody)

  public:
    RigidBody();
    ~RigidBody() override;

    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    /// Kilograms; values that are not positive are replaced by a tiny mass, with a warning.
    float Mass() const { return mass; }
    void SetMass(float kilograms);
    /// Linear damping per second: each step divides the velocity by (1 + drag × step length).
    float Drag() const { return drag; }
    void SetDrag(float perSecond);
    /// The same for the angular velocity.
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float perSecond);
    /// A kinematic body ignores forces and gravity and follows its node before every step.
    bool IsKinematic() const { return isKinematic; }
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool enabled);
    const RigidBodyConstraints& Constraints() const { return constraints; }
    void SetConstraints(const RigidBodyConstraints& value);
    void RemoveAllConstraints() { SetConstraints({}); }

    /// World pose of the body's node. Setting it is a teleport: the node moves at once, the body
    /// keeps its velocity, and a kinematic body gains none from the jump.
    Vec3 Position() const;
    void SetPosition(const Vec3& world);
    Quat Rotation() const;
    void SetRotation(const Quat& world);

    /// World units per second; a kinematic body's comes from its last move. Zero for a body that
    /// is not in the simulation. Setting it does nothing to a kinematic body; frozen axes stay 0.
    Vec3 Velocity() const;
    void SetVelocity(const Vec3& worldUnitsPerSecond);
    /// Radians per second about world axes, under the same rules.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& radiansPerSecond);

    /// Pushes the body's centre of mass; does nothing to a kinematic body or one out of the world.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    /// Pushes the body away from `centre` lowered by `upwardModifier` along Y, with `force` at the
    /// centre falling linearly to nothing at `radius` (distance from the unlowered centre to the
    /// body's centre of mass); nothing beyond. A radius of 0 or less has no falloff.
    void AddExplosionForce(float force, const Vec3& centre, float radius, float upwardModifier = 0,
                           ForceMode mode = ForceMode::Force);

    /// True while the body takes part in the simulation (enabled and its object active).
    bool IsSimulated() const;
    /// True while the simulation has put the body to sleep for lack of motion.
    bool IsSleeping() const;

  private:
    friend class PhysicsWorld;

    bool IsDynamicInWorld() const;

    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool isKinematic = false;
    bool useGravity = true;
    RigidBodyConstraints constraints;

    PhysicsWorld* physics = nullptr;
    std::unique_ptr<BodyState> state;
};

}  // namespace scurry
