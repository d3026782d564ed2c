// The shape side of physics. A collider belongs to the nearest RigidBody on its node or above it
// and moves with that body; several colliders of one body form one compound shape. A collider
// with no body is static and follows its node. The collider's object (its tag above all) is what
// the other side of a contact sees.
//
// Rules worth knowing:
// - The collider's size is scaled by its node's scale; a change of scale is picked up before the
//   next step. Its pose relative to its body is taken when the body's shape is rebuilt (enabling,
//   disabling or resizing one of its colliders), not every step.
// - A body's solid colliders collide on the layer of the body's object; a trigger, and a collider
//   without a body, on the layer of its own object.
// - A collider whose body is disabled or inactive is out of the simulation with it.
// - Re-parenting a collider under another body takes effect when the collider is next enabled.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <memory>

namespace scurry {

class PhysicsWorld;
class RigidBody;
struct ColliderState;

/// A collider's primitive in its node's own units, before the node's scale.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 size{1};         ///< box: full edge lengths
    float radius = 0.5f;  ///< sphere, capsule
    float height = 2;     ///< capsule: end to end, caps included
    int axis = 1;         ///< capsule: 0 = X, 1 = Y, 2 = Z
};

class Collider : public Behaviour {
  public:
    Collider();
    ~Collider() override;

    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;

    /// A trigger reports overlaps and pushes nothing.
    bool IsTrigger() const { return isTrigger; }
    void SetIsTrigger(bool trigger);
    /// Offset of the shape from the node, in the node's (scaled) local space.
    Vec3 Center() const { return center; }
    void SetCenter(const Vec3& local);

    /// The body this collider moves with: the nearest RigidBody on its node or above; null when
    /// the collider is static.
    RigidBody* AttachedRigidBody() const;
    /// True while the collider takes part in the simulation (as of the last step's preparation).
    bool IsInSimulation() const;

    virtual ColliderShape Shape() const = 0;

  protected:
    /// Tells the physics world to rebuild the shape before the next step.
    void ShapeChanged();

  private:
    friend class PhysicsWorld;

    bool isTrigger = false;
    Vec3 center{0};

    PhysicsWorld* physics = nullptr;
    std::unique_ptr<ColliderState> state;
};

}  // namespace scurry
