// The world's rigid-body simulation, an engine service: World::Service<PhysicsWorld>().
//
// Each physics step (Simulate) runs, in order:
// 1. structural changes since the last step: colliders and bodies that were enabled, disabled,
//    resized or re-parented get their shapes rebuilt, joints link or unlink;
// 2. kinematic bodies and static colliders take their nodes' world poses; a dynamic body whose
//    node was moved by other code since the last step (directly or with an ancestor) is
//    teleported there;
// 3. one simulation step of exactly the step length;
// 4. dynamic bodies that are awake write their poses to their nodes, parents before children; one
//    that has fallen below the fall limit stops there and sleeps, with every body joined to it;
// 5. contacts: the pairs of colliders touching now are compared with those of the last step,
//    and the hooks run (see below).
//
// Contact rules:
// - Two colliders touch when their shapes overlap or come within the contact offset (1 cm):
//   - a trigger and a collider are tested for overlap where they stand after the step (a trigger
//     riding on a body where the body now is); triggers get no contact points and push nothing;
//   - two solid colliders touch while the simulation keeps a contact point between them that was
//     within the offset as the step began or is after it.
//   How long the simulation keeps points, and how much it fattens bounds, has no say: a body
//   teleported out of a trigger or off another collider stops touching it in that step.
// - Trigger hooks (begin, every step, end) run when either collider is a trigger and at least one
//   of them has a rigid body. A pair that begins to touch gets its begin hook and then its
//   every-step hook in the same step; each later step it still touches, the every-step hook; the
//   step it no longer touches, the end hook.
// - The collision-begin hook runs for two solid colliders of which at least one belongs to a
//   dynamic body, in the step they start to touch. Kinematic or static pairs never collide.
// - Hooks go to the enabled behaviours on the collider's object and, when it is another object, on
//   its rigid body's object. Each pair's events go first to the collider with the lower instance
//   id, then to the other; pairs come in order of their colliders' instance ids.
// - A collider that is disabled, deactivated or destroyed (or whose body is) sends no end hook
//   and gets no further hooks, even those already due in the same step. A pair that is broken off
//   and remade between two steps continues as if nothing happened.
// - The event list is taken before any hook runs, so hooks may destroy objects, switch bodies to
//   kinematic, add forces or disable colliders; structural changes apply before the next step.
// - The layer matrix and the layers of objects are read when two objects start to overlap, and
//   again at each step one of them moves while they overlap without touching; changing them does
//   not split pairs that already overlap.
//
// Sleep: a dynamic body that has not moved for a while sleeps until something wakes it (a
// teleport, a force, a velocity or a moving body running into it). A static collider moved onto a
// sleeping body does not wake it; one taken away (disabled, deactivated or destroyed) wakes what
// touched it, and so does a body teleported away. A dynamic body frozen on every axis sleeps in
// any step its node leaves it where it was. A kinematic body never sleeps. A body below the fall
// limit has nothing left to land on: it stops where it is and sleeps, so that what falls off the
// world is not simulated for ever.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/World.h"
#include "platform/physics/CollisionLayers.h"

#include <limits>
#include <memory>
#include <vector>

namespace scurry {

class Collider;
class Joint;
class RigidBody;
class GameObject;
struct BodyState;
struct BulletWorld;
struct ContactEvent;
struct PhysicsHandle;
struct Pose;
enum class Placement;

class PhysicsWorld final : public WorldSystem {
  public:
    static constexpr FramePhase kPhase = FramePhase::Physics;
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// One step of `step` seconds (the world's physics step length, usually 0.02).
    void Simulate(float step) override;

    /// World units per second squared; (0, −9.81, 0) by default.
    Vec3 Gravity() const { return gravity; }
    void SetGravity(const Vec3& acceleration);

    /// Height below which falling dynamic bodies stop and sleep; none (−∞) by default.
    float FallLimit() const { return fallLimit; }
    void SetFallLimit(float height) { fallLimit = height; }

    CollisionLayers& Layers() { return layers; }
    const CollisionLayers& Layers() const { return layers; }

    // Counts as the next step will see them (pending changes are applied first).
    /// Rigid bodies in the simulation.
    int BodyCount();
    /// Colliders in the simulation.
    int ColliderCount();
    /// Joints linking bodies in the simulation.
    int JointCount();
    /// Collider pairs that touched in the last step and send hooks.
    int TouchingPairCount() const { return touchingPairs; }

  private:
    friend class RigidBody;
    friend class Collider;
    friend class Joint;
    friend struct PairFilter;

    // Called by the components.
    void BodyEnabled(RigidBody& body);
    void BodyDisabled(RigidBody& body);
    void BodyDestroyed(RigidBody& body);
    void BodyMotionChanged(RigidBody& body);
    void ColliderEnabled(Collider& collider);
    void ColliderChanged(Collider& collider);
    void ColliderDestroyed(Collider& collider);
    void JointEnabled(Joint& joint);
    void JointChanged(Joint& joint);
    void JointDestroyed(Joint& joint);

    // Structure, brought up to date before each step.
    void Refresh();
    void RefreshOwners();
    void EnsureState(RigidBody& body);
    void EnsureState(Collider& collider);
    void Attach(Collider& collider, RigidBody* owner);
    void MarkDirty(RigidBody& body);
    void MarkDirty(Collider& collider);
    Placement WantedPlacement(const Collider& collider) const;
    void Place(Collider& collider);
    void Unplace(Collider& collider);
    void EnsureShape(Collider& collider);
    void AddStandalone(Collider& collider);
    void Rebuild(RigidBody& body);
    void AddToWorld(RigidBody& body);
    void RemoveFromWorld(RigidBody& body);
    void CheckLayer(const GameObject& object, bool& warned) const;
    void ReconcileJoints();
    void Link(Joint& joint, RigidBody& body, RigidBody* connected);
    void Unlink(Joint& joint);
    void SortBodies();
    void IndexSimulated();

    // Each step.
    void TrackScales();
    void SyncBeforeStep();
    /// A kinematic body takes the pose its node gives it.
    void FollowNode(const RigidBody& body, const Pose& pose);
    /// A kinematic body that nothing meets and that moves nothing: no solid collider, and no
    /// joint to a dynamic body. Bullet does not follow it.
    static bool MovesNothing(const RigidBody& body);
    /// A body frozen on every axis, now at `pose`, sleeps while it stays put.
    void HoldStill(BodyState& state, const Pose& pose);
    void SyncAfterStep();
    void WriteBodyPoses();
    void StopFallen(const RigidBody& body);
    void FindContacts(std::vector<ContactEvent>& events);

    /// The broadphase's test for a new pair of overlapping objects.
    bool ShouldPair(const PhysicsHandle& a, const PhysicsHandle& b) const;
    /// The layer the test reads for the object; one out of range counts as the first.
    static int LayerOf(const PhysicsHandle& handle);

    Vec3 gravity{0, -9.81f, 0};
    float fallLimit = -std::numeric_limits<float>::infinity();
    CollisionLayers layers;
    std::unique_ptr<BulletWorld> bullet;

    std::vector<RigidBody*> bodies;         // every body with physics state
    std::vector<RigidBody*> simulated;      // bodies in the simulation, parents first; null
                                            // where one left since the last step
    std::vector<Collider*> colliders;       // every collider with physics state
    std::vector<Collider*> standalone;      // colliders placed as objects of their own
    std::vector<Joint*> joints;             // every joint with physics state
    std::vector<RigidBody*> dirtyBodies;    // shapes to rebuild
    std::vector<Collider*> dirtyColliders;  // placements to redo
    bool ownersDirty = false;
    bool jointsDirty = false;
    bool orderDirty = false;
    bool simulatedHoles = false;
    float dampingStep;  // step length the bodies' damping was computed for
    int touchingPairs = 0;
};

}  // namespace scurry
