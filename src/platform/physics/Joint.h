// Joints hold a body to another (a ragdoll bone to its parent bone) or to a fixed point in the
// world. A joint sits on an object that carries a RigidBody and links that body to
// `connectedBody`; with no connected body (or once it is destroyed) the bone hangs from the world.
//
// The pose the two bodies are in when the joint first links them is its rest pose: the limits
// are measured from it, and later re-links (after a deactivation, say) keep it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <memory>

namespace scurry {

class PhysicsWorld;
class RigidBody;
struct JointState;

/// The kind of link and its limits, for the physics world to build.
struct JointLimits {
    enum class Kind { ConeTwist, Hinge };
    Kind kind = Kind::ConeTwist;
    Vec3 swingAxis{0, 1, 0};  ///< cone-twist: local axis that swing 1 turns about
    float lowTwist = 0;       ///< cone-twist, degrees about the joint axis
    float highTwist = 0;
    float swing1 = 0;      ///< cone-twist, degrees either way about the swing axis
    float swing2 = 0;      ///< cone-twist, degrees either way about axis × swing axis
    bool limited = false;  ///< hinge: whether min and max apply
    float min = 0;         ///< hinge, degrees about the joint axis
    float max = 0;
};

class Joint : public Behaviour {
  public:
    Joint();
    ~Joint() override;

    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    /// The parent bone's body; null when the joint hangs from the world.
    RigidBody* ConnectedBody() const;
    void SetConnectedBody(RigidBody* body);
    /// Joint point in this object's local space.
    Vec3 Anchor() const { return anchor; }
    void SetAnchor(const Vec3& local);
    /// Joint axis in this object's local space (the twist axis, or the hinge axis).
    Vec3 Axis() const { return axis; }
    void SetAxis(const Vec3& local);
    /// The joint point in the connected body's local space (in world space without one). While
    /// `autoConfigureConnectedAnchor` is set, it is computed when the joint first links.
    Vec3 ConnectedAnchor() const { return connectedAnchor; }
    void SetConnectedAnchor(const Vec3& local);
    bool AutoConfigureConnectedAnchor() const { return autoConfigureConnectedAnchor; }
    void SetAutoConfigureConnectedAnchor(bool automatic);
    /// Whether the two linked bodies may still collide with each other (off by default).
    bool EnableCollision() const { return enableCollision; }
    void SetEnableCollision(bool enable);

    /// True while the joint holds its bodies in the simulation.
    bool IsLinked() const;

    virtual JointLimits Limits() const = 0;

  protected:
    /// Tells the physics world to rebuild the link before the next step.
    void LinkChanged();

  private:
    friend class PhysicsWorld;

    /// The current pose becomes the rest pose at the next link.
    void RestChanged();

    Ref<RigidBody> connectedBody;
    Vec3 anchor{0};
    Vec3 axis{1, 0, 0};
    Vec3 connectedAnchor{0};
    bool autoConfigureConnectedAnchor = true;
    bool enableCollision = false;

    PhysicsWorld* physics = nullptr;
    std::unique_ptr<JointState> state;
};

}  // namespace scurry
