#include "platform/physics/PhysicsWorld.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/BodyMotion.h"
#include "platform/physics/detail/BodyShape.h"
#include "platform/physics/detail/BodyState.h"
#include "platform/physics/detail/BulletWorld.h"
#include "platform/physics/detail/ColliderState.h"
#include "platform/physics/detail/ContactDispatch.h"
#include "platform/physics/detail/ContactFinder.h"
#include "platform/physics/detail/Convert.h"
#include "platform/physics/detail/Describe.h"
#include "platform/physics/detail/JointLinker.h"
#include "platform/physics/detail/JointState.h"
#include "platform/physics/detail/ShapeFactory.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace scurry {

namespace {

constexpr int kGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kMask = btBroadphaseProxy::AllFilter;

// Writing a pose into a child node and reading it back differs by rounding; anything smaller than
// this is not another piece of code moving the node.
bool Moved(const Pose& now, const Pose& before) {
    const Vec3 d = now.position - before.position;
    const float tolerance = 1e-4f + 1e-6f * glm::length(before.position);
    return glm::dot(d, d) > tolerance * tolerance ||
           std::abs(glm::dot(now.rotation, before.rotation)) < 1 - 1e-6f;
}

bool ScaleChanged(const Vec3& scale, const Vec3& built) {
    const Vec3 d = glm::abs(scale - built);
    return std::max({d.x, d.y, d.z}) > 1e-5f * std::max(1.0f, glm::length(built));
}

int NodeDepth(const Node& node) {
    int depth = 0;
    for (const Node* n = node.Parent(); n; n = n->Parent())
        ++depth;
    return depth;
}

// A riding trigger's object takes its body's pose.
void FollowBody(ColliderState& s, const BodyState& owner) {
    s.object->setWorldTransform(owner.body->getWorldTransform() * owner.offsetInverse * s.local);
}

// Takes the entry at `at` out of `list` in constant time, moving the last entry into its place;
// `indexOf` gives the slot where each entry keeps its position.
template <class T, class IndexOf>
void SwapRemove(std::vector<T*>& list, std::size_t at, IndexOf indexOf) {
    list[at] = list.back();
    indexOf(*list[at]) = at;
    list.pop_back();
}

void Teleport(btRigidBody& body, const btTransform& pose) {
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.updateInertiaTensor();
    body.activate(true);
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world)
    : bullet(std::make_unique<BulletWorld>(*this)), dampingStep(world.GetClock().fixedDeltaTime) {
    bullet->world.setGravity(ToBullet(gravity));
}

PhysicsWorld::~PhysicsWorld() {
    // The scene normally goes first; whatever outlives it lets go of the simulation here.
    for (Joint* joint : joints) {
        Unlink(*joint);
        joint->state.reset();
        joint->physics = nullptr;
    }
    for (Collider* collider : colliders)
        Unplace(*collider);
    for (RigidBody* body : simulated)
        if (body) bullet->world.removeRigidBody(body->state->body.get());
    for (RigidBody* body : bodies) {
        body->state.reset();
        body->physics = nullptr;
    }
    for (Collider* collider : colliders) {
        collider->state.reset();
        collider->physics = nullptr;
    }
}

void PhysicsWorld::SetGravity(const Vec3& acceleration) {
    gravity = acceleration;
    bullet->world.setGravity(ToBullet(gravity));
    for (RigidBody* body : simulated)
        if (body) ApplyGravity(*body, *body->state, gravity);
}

int PhysicsWorld::BodyCount() {
    Refresh();
    return static_cast<int>(simulated.size());
}

int PhysicsWorld::ColliderCount() {
    Refresh();
    std::size_t count = standalone.size();
    for (RigidBody* body : simulated)
        count += body->state->solids.size();
    return static_cast<int>(count);
}

int PhysicsWorld::JointCount() {
    Refresh();
    return static_cast<int>(std::count_if(joints.begin(), joints.end(), [](const Joint* j) {
        return j->state->constraint != nullptr;
    }));
}

void PhysicsWorld::Simulate(float step) {
    if (!(step > 0)) return;
    TrackScales();
    Refresh();
    if (step != dampingStep) {
        dampingStep = step;
        for (RigidBody* body : simulated)
            ApplyDamping(*body, *body->state, dampingStep);
    }
    SyncBeforeStep();
    bullet->world.stepSimulation(step, 0, step);
    SyncAfterStep();
    std::vector<ContactEvent> events;
    FindContacts(events);
    DispatchContacts(events);
}

// ---- Components report in ---------------------------------------------------------------------

void PhysicsWorld::BodyEnabled(RigidBody& body) {
    EnsureState(body);
    BodyState& s = *body.state;
    if (!s.everEnabled) {
        // Colliders below that joined another body, or none, before this one existed.
        s.everEnabled = true;
        ownersDirty = true;
    }
    s.inWorld = true;
    s.simulatedIndex = simulated.size();
    simulated.push_back(&body);
    orderDirty = true;
    ApplyMotion(body, s, gravity, dampingStep);
    s.synced = ReadPose(body.GetNode());
    Teleport(*s.body, ToBullet(s.synced) * s.offset);
    AddToWorld(body);
    MarkDirty(body);
    for (Collider* collider : s.attached)
        MarkDirty(*collider);
    jointsDirty = true;
}

void PhysicsWorld::BodyDisabled(RigidBody& body) {
    if (!body.state || !body.state->inWorld) return;
    RemoveFromWorld(body);
    for (Collider* collider : body.state->attached)
        MarkDirty(*collider);
    jointsDirty = true;
}

void PhysicsWorld::BodyDestroyed(RigidBody& body) {
    BodyState& s = *body.state;
    for (Joint* joint : std::vector<Joint*>(s.joints))
        Unlink(*joint);
    if (s.inWorld) RemoveFromWorld(body);
    for (Collider* collider : s.attached) {
        Unplace(*collider);
        collider->state->owner = nullptr;
        MarkDirty(*collider);
    }
    ownersDirty = true;
    jointsDirty = true;
    SwapRemove(bodies, s.bodyIndex,
               [](RigidBody& other) -> std::size_t& { return other.state->bodyIndex; });
    if (s.dirty) dirtyBodies[s.dirtyIndex] = nullptr;
    body.state.reset();
    body.physics = nullptr;
}

void PhysicsWorld::BodyMotionChanged(RigidBody& body) {
    if (!body.state || !body.state->inWorld) return;
    // A kinematic body Bullet did not follow, turned dynamic, sets off with the speed of its last
    // move.
    if (btRigidBody& r = *body.state->body; !body.isKinematic && Unfollowed(r)) {
        btVector3 linear, angular;
        Speeds(r, dampingStep, linear, angular);
        r.setLinearVelocity(linear);
        r.setAngularVelocity(angular);
    }
    // Bullet sorts bodies into static, kinematic and dynamic when they are added.
    const bool kindChanged = MovedOnlyByItsNode(body) != body.state->body->isKinematicObject();
    if (kindChanged) bullet->world.removeRigidBody(body.state->body.get());
    ApplyMotion(body, *body.state, gravity, dampingStep);
    if (kindChanged) AddToWorld(body);
}

void PhysicsWorld::ColliderEnabled(Collider& collider) {
    EnsureState(collider);
    RigidBody* owner = collider.AttachedRigidBody();
    if (owner != collider.state->owner) Attach(collider, owner);
    MarkDirty(collider);
}

void PhysicsWorld::ColliderChanged(Collider& collider) {
    if (collider.state) MarkDirty(collider);
}

void PhysicsWorld::ColliderDestroyed(Collider& collider) {
    ColliderState& s = *collider.state;
    if (s.placement == Placement::Compound) {
        // The compound must not keep pointing at the shape about to be freed; the body is rebuilt
        // properly before the next step.
        BodyState& owner = *s.owner->state;
        if (btBroadphaseProxy* proxy = owner.body->getBroadphaseHandle())
            bullet->world.getPairCache()->cleanProxyFromPairs(proxy, &bullet->dispatcher);
        if (owner.body->getCollisionShape() == s.shape.get()) {
            owner.body->setCollisionShape(&owner.emptyShape);
        } else if (owner.compound) {
            owner.compound->removeChildShape(s.shape.get());
        }
        std::erase(owner.solids, &collider);
    }
    Unplace(collider);
    if (s.owner) {
        std::erase(s.owner->state->attached, &collider);
        MarkDirty(*s.owner);
    }
    SwapRemove(colliders, s.colliderIndex,
               [](Collider& other) -> std::size_t& { return other.state->colliderIndex; });
    if (s.dirty) dirtyColliders[s.dirtyIndex] = nullptr;
    collider.state.reset();
    collider.physics = nullptr;
}

void PhysicsWorld::JointEnabled(Joint& joint) {
    if (!joint.state) {
        joint.state = std::make_unique<JointState>();
        joint.physics = this;
        joints.push_back(&joint);
    }
    jointsDirty = true;
}

void PhysicsWorld::JointChanged(Joint&) {
    jointsDirty = true;
}

void PhysicsWorld::JointDestroyed(Joint& joint) {
    Unlink(joint);
    std::erase(joints, &joint);
    joint.state.reset();
    joint.physics = nullptr;
}

// ---- Structure --------------------------------------------------------------------------------

void PhysicsWorld::Refresh() {
    if (ownersDirty) RefreshOwners();
    // Colliders first: where each one goes decides what its body's compound holds.
    std::vector<Collider*> placing = std::move(dirtyColliders);
    dirtyColliders.clear();
    for (Collider* collider : placing) {
        if (!collider) continue;  // destroyed since
        collider->state->dirty = false;
        Place(*collider);
    }
    std::vector<RigidBody*> rebuilding = std::move(dirtyBodies);
    dirtyBodies.clear();
    for (RigidBody* body : rebuilding) {
        if (!body) continue;  // destroyed since
        body->state->dirty = false;
        Rebuild(*body);
    }
    bullet->retiredShapes.clear();
    if (jointsDirty) {
        jointsDirty = false;
        ReconcileJoints();
    }
    if (simulatedHoles) {
        simulatedHoles = false;
        std::erase(simulated, nullptr);
        IndexSimulated();
    }
    if (orderDirty) {
        orderDirty = false;
        SortBodies();
    }
}

void PhysicsWorld::RefreshOwners() {
    ownersDirty = false;
    for (Collider* collider : colliders) {
        RigidBody* owner = collider->AttachedRigidBody();
        if (owner != collider->state->owner) Attach(*collider, owner);
    }
}

void PhysicsWorld::EnsureState(RigidBody& body) {
    if (body.state) return;
    body.state = std::make_unique<BodyState>(body);
    BodyState& s = *body.state;
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &s.emptyShape, s.unitInertia);
    s.body = bullet->bodies.Make(info);
    // No gyroscopic torque, as in the engines our designers know: a spinning body keeps its
    // angular velocity between contacts. Bullet's implicit form costs a matrix solve per body and
    // step, 4 % of a step with thrown ragdolls, for a wobble nobody sees on a tumbling limb.
    s.body->setFlags(s.body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    s.body->setUserPointer(&s.handle);
    body.physics = this;
    s.bodyIndex = bodies.size();
    bodies.push_back(&body);
}

void PhysicsWorld::EnsureState(Collider& collider) {
    if (collider.state) return;
    collider.state = std::make_unique<ColliderState>(collider);
    collider.physics = this;
    collider.state->colliderIndex = colliders.size();
    colliders.push_back(&collider);
}

void PhysicsWorld::Attach(Collider& collider, RigidBody* owner) {
    ColliderState& s = *collider.state;
    if (s.owner) {
        std::erase(s.owner->state->attached, &collider);
        MarkDirty(*s.owner);
    }
    s.owner = owner;
    if (owner) {
        EnsureState(*owner);
        owner->state->attached.push_back(&collider);
        MarkDirty(*owner);
    }
    MarkDirty(collider);
}

void PhysicsWorld::MarkDirty(RigidBody& body) {
    if (!body.state || body.state->dirty) return;
    body.state->dirty = true;
    body.state->dirtyIndex = dirtyBodies.size();
    dirtyBodies.push_back(&body);
}

void PhysicsWorld::MarkDirty(Collider& collider) {
    if (!collider.state || collider.state->dirty) return;
    collider.state->dirty = true;
    collider.state->dirtyIndex = dirtyColliders.size();
    dirtyColliders.push_back(&collider);
}

Placement PhysicsWorld::WantedPlacement(const Collider& collider) const {
    if (!collider.IsActiveAndEnabled()) return Placement::None;
    const RigidBody* owner = collider.state->owner;
    if (!owner) return Placement::Static;
    if (!owner->IsSimulated()) return Placement::None;
    return collider.IsTrigger() ? Placement::Riding : Placement::Compound;
}

void PhysicsWorld::Place(Collider& collider) {
    ColliderState& s = *collider.state;
    const Placement wanted = WantedPlacement(collider);
    if (s.owner && (s.placement == Placement::Compound || wanted == Placement::Compound))
        MarkDirty(*s.owner);
    Unplace(collider);
    s.placement = wanted;
    if (wanted == Placement::Static || wanted == Placement::Riding) AddStandalone(collider);
}

void PhysicsWorld::Unplace(Collider& collider) {
    ColliderState& s = *collider.state;
    if (s.placement == Placement::Static || s.placement == Placement::Riding) {
        bullet->WakePartners(*s.object);
        bullet->world.removeCollisionObject(s.object.get());
        SwapRemove(standalone, s.standaloneIndex,
                   [](Collider& other) -> std::size_t& { return other.state->standaloneIndex; });
    }
    s.placement = Placement::None;
}

void PhysicsWorld::EnsureShape(Collider& collider) {
    ColliderState& s = *collider.state;
    const Vec3 scale = collider.GetNode().LossyScale();
    if (s.shape && !s.shapeDirty && !ScaleChanged(scale, s.shapeScale)) return;
    BuiltShape built = BuildShape(collider.Shape(), scale);
    if (!built.problem.empty() && !s.warned) {
        s.warned = true;
        Log::Warning(Describe(collider) + ": " + built.problem);
    }
    if (s.shape) bullet->retiredShapes.push_back(std::move(s.shape));
    s.shape = std::move(built.shape);
    s.volume = built.volume;
    s.shapeScale = scale;
    s.shapeDirty = false;
}

void PhysicsWorld::AddStandalone(Collider& collider) {
    ColliderState& s = *collider.state;
    EnsureShape(collider);
    if (!s.object) {
        s.object = std::make_unique<btCollisionObject>();
        s.object->setUserPointer(&s.handle);
    }
    const bool riding = s.placement == Placement::Riding;
    s.handle.body = riding ? s.owner : nullptr;
    s.handle.bodyState = riding ? s.owner->state.get() : nullptr;
    btCollisionObject& object = *s.object;
    object.setCollisionShape(s.shape.get());
    object.setCollisionFlags(
        btCollisionObject::CF_STATIC_OBJECT |
        (collider.IsTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // Asleep, like Bullet's static bodies, so that bodies asleep on it cost nothing and Bullet
    // leaves its bounds alone: they are updated here when it moves. Triggers notice sleeping
    // bodies all the same, since their overlap test does not ask who is awake.
    object.forceActivationState(ISLAND_SLEEPING);
    const Node& node = collider.GetNode();
    if (riding) {
        s.local = NodePose(s.owner->GetNode()).inverse() * ColliderFrame(collider);
        object.setWorldTransform(NodePose(s.owner->GetNode()) * s.local);
    } else {
        s.local = NodePose(node).inverse() * ColliderFrame(collider);
        object.setWorldTransform(NodePose(node) * s.local);
    }
    s.synced = ReadPose(node);
    CheckLayer(collider.GetGameObject(), s.warned);
    bullet->world.addCollisionObject(&object, kGroup, kMask);
    s.standaloneIndex = standalone.size();
    standalone.push_back(&collider);
}

void PhysicsWorld::Rebuild(RigidBody& body) {
    BodyState& s = *body.state;
    if (!s.inWorld) return;
    bullet->world.removeRigidBody(s.body.get());
    s.solids.clear();
    std::vector<ColliderState*> solidStates;
    for (Collider* collider : s.attached) {
        if (collider->state->placement != Placement::Compound) continue;
        EnsureShape(*collider);
        s.solids.push_back(collider);
        solidStates.push_back(collider->state.get());
    }
    BuildBodyShape(body.GetNode(), s, solidStates);
    ApplyMotion(body, s, gravity, dampingStep);
    s.synced = ReadPose(body.GetNode());
    Teleport(*s.body, ToBullet(s.synced) * s.offset);
    CheckLayer(body.GetGameObject(), s.warned);
    AddToWorld(body);
    ++s.generation;
    jointsDirty = true;
}

void PhysicsWorld::AddToWorld(RigidBody& body) {
    bullet->world.addRigidBody(body.state->body.get(), kGroup, kMask);
    // Adding a dynamic body hands it the world's gravity whatever its own setting.
    ApplyGravity(body, *body.state, gravity);
}

void PhysicsWorld::RemoveFromWorld(RigidBody& body) {
    bullet->WakePartners(*body.state->body);
    bullet->world.removeRigidBody(body.state->body.get());
    body.state->inWorld = false;
    // Left as a hole, filled before the next step: the list keeps parents before children.
    simulated[body.state->simulatedIndex] = nullptr;
    simulatedHoles = true;
}

void PhysicsWorld::CheckLayer(const GameObject& object, bool& warned) const {
    if (CollisionLayers::IsValid(object.layer) || warned) return;
    warned = true;
    Log::Warning("'" + object.name + "': layer " + std::to_string(object.layer) +
                 " is outside 0.." + std::to_string(CollisionLayers::kCount - 1) +
                 "; it collides as layer 0");
}

void PhysicsWorld::ReconcileJoints() {
    for (Joint* joint : joints) {
        JointState& s = *joint->state;
        RigidBody* own = joint->IsActiveAndEnabled() ? joint->GetComponent<RigidBody>() : nullptr;
        RigidBody* other = joint->connectedBody.Get();
        const bool wanted =
            own && own != other && own->IsSimulated() && (!other || other->IsSimulated());
        const bool current = s.constraint && s.body == own && s.connected == other && own &&
                             s.bodyGeneration == own->state->generation &&
                             (!other || s.connectedGeneration == other->state->generation);
        if (s.constraint && !(wanted && current)) Unlink(*joint);
        if (wanted && !s.constraint) Link(*joint, *own, other);
        if (joint->IsActiveAndEnabled() && (!own || own == other) && !s.reported) {
            s.reported = true;
            Log::Error(Describe(*joint) +
                       (own ? " connects its body to itself" : " has no RigidBody on its object") +
                       "; it holds nothing");
        }
    }
}

void PhysicsWorld::Link(Joint& joint, RigidBody& body, RigidBody* connected) {
    JointLink link = LinkJoint(joint, *joint.state, body, *body.state, connected,
                               connected ? connected->state.get() : nullptr);
    if (link.connectedAnchor) joint.connectedAnchor = *link.connectedAnchor;
    joint.state->constraint = std::move(link.constraint);
    body.state->joints.push_back(&joint);
    if (connected) connected->state->joints.push_back(&joint);
    bullet->world.addConstraint(joint.state->constraint.get(), !joint.enableCollision);
}

void PhysicsWorld::Unlink(Joint& joint) {
    JointState& s = *joint.state;
    if (!s.constraint) return;
    bullet->world.removeConstraint(s.constraint.get());
    s.constraint.reset();
    for (const RigidBody* held : {s.body, s.connected})
        if (held) std::erase(held->state->joints, &joint);
    s.body = nullptr;
    s.connected = nullptr;
}

void PhysicsWorld::SortBodies() {
    for (RigidBody* body : simulated)
        body->state->depth = NodeDepth(body->GetNode());
    std::stable_sort(
        simulated.begin(), simulated.end(),
        [](const RigidBody* a, const RigidBody* b) { return a->state->depth < b->state->depth; });
    IndexSimulated();
}

void PhysicsWorld::IndexSimulated() {
    for (std::size_t i = 0; i < simulated.size(); ++i)
        simulated[i]->state->simulatedIndex = i;
}

// ---- Each step --------------------------------------------------------------------------------

void PhysicsWorld::TrackScales() {
    for (Collider* collider : colliders) {
        ColliderState& s = *collider->state;
        if (s.placement == Placement::None) continue;
        if (ScaleChanged(collider->GetNode().LossyScale(), s.shapeScale)) {
            s.shapeDirty = true;
            MarkDirty(*collider);
        }
    }
}

void PhysicsWorld::SyncBeforeStep() {
    for (RigidBody* body : simulated) {
        BodyState& s = *body->state;
        btRigidBody& r = *s.body;
        const Pose pose = ReadPose(body->GetNode());
        if (body->isKinematic) {
            FollowNode(*body, pose);
        } else if (r.isKinematicObject()) {
            // Frozen on every axis: placed by teleports, and asleep while left where it was.
            if (Moved(pose, s.synced)) Teleport(r, ToBullet(pose) * s.offset);
            HoldStill(s, pose);
        } else if (Moved(pose, s.synced)) {
            // What rests on the body must not stay in the air should the move take it away.
            bullet->WakePartners(r);
            Teleport(r, ToBullet(pose) * s.offset);
        }
        s.synced = pose;
        s.velocityBeforeStep = ToVec3(r.getLinearVelocity());
    }
    for (Collider* collider : standalone) {
        ColliderState& s = *collider->state;
        btCollisionObject& object = *s.object;
        if (s.placement == Placement::Riding) {
            FollowBody(s, *s.owner->state);
        } else {
            const Pose pose = ReadPose(collider->GetNode());
            if (!Moved(pose, s.synced)) continue;
            object.setWorldTransform(ToBullet(pose) * s.local);
            s.synced = pose;
        }
        bullet->world.updateSingleAabb(&object);
    }
}

void PhysicsWorld::FollowNode(const RigidBody& body, const Pose& pose) {
    btRigidBody& r = *body.state->body;
    const btTransform placed = ToBullet(pose) * body.state->offset;
    if (MovesNothing(body)) {
        // Bullet is spared working out the speed and bounds of a body that nothing meets and that
        // moves nothing, such as a bone of an animated figure; the move is kept, to give the body
        // its speed when asked.
        r.setInterpolationWorldTransform(r.getWorldTransform());
        r.setWorldTransform(placed);
        if (r.getActivationState() != ISLAND_SLEEPING) r.forceActivationState(ISLAND_SLEEPING);
        return;
    }
    if (r.getActivationState() != DISABLE_DEACTIVATION) {
        // Was not followed: its last move starts where the body now is.
        r.setInterpolationWorldTransform(r.getWorldTransform());
        r.forceActivationState(DISABLE_DEACTIVATION);
    }
    // Not a teleport: Bullet turns the move into the velocity that pushes others aside.
    r.setWorldTransform(placed);
}

bool PhysicsWorld::MovesNothing(const RigidBody& body) {
    const BodyState& s = *body.state;
    if (!s.solids.empty()) return false;
    for (const Joint* joint : s.joints) {
        const RigidBody* other =
            joint->state->body == &body ? joint->state->connected : joint->state->body;
        if (other && !other->isKinematic) return false;
    }
    return true;
}

void PhysicsWorld::HoldStill(BodyState& state, const Pose& pose) {
    btRigidBody& r = *state.body;
    if (!Moved(pose, state.stillAt)) {
        // Where it stood at the last step: asleep, so that what rests on it may fall asleep too.
        r.setActivationState(ISLAND_SLEEPING);
        return;
    }
    // Moved, by its node or by a teleport: awake, and so is what rests on it.
    state.stillAt = pose;
    bullet->WakePartners(r);
    r.activate(true);
}

void PhysicsWorld::SyncAfterStep() {
    WriteBodyPoses();
    // Triggers are tested for overlap where their bodies are now; a body Bullet does not move is
    // where the trigger followed it before the step.
    for (Collider* collider : standalone)
        if (ColliderState& s = *collider->state;
            s.placement == Placement::Riding && !s.owner->state->body->isKinematicObject())
            FollowBody(s, *s.owner->state);
}

void PhysicsWorld::WriteBodyPoses() {
    std::vector<RigidBody*> fallen;
    // Parents first: writing a parent moves its children's nodes, which then take their own poses.
    // A sleeping body did not move; should an ancestor have dragged its node along, it follows
    // the node at the next step like any other teleport.
    for (RigidBody* body : simulated) {
        BodyState& s = *body->state;
        // Bullet moves neither a kinematic body nor one frozen on every axis (every vehicle of a
        // level): each is where its node put it.
        if (s.body->isKinematicObject() || s.body->getActivationState() == ISLAND_SLEEPING)
            continue;
        const btTransform pose = s.body->getWorldTransform() * s.offsetInverse;
        s.synced = {ToVec3(pose.getOrigin()), ToQuat(pose.getRotation())};
        WritePose(body->GetNode(), s.synced);
        if (s.synced.position.y < fallLimit) fallen.push_back(body);
    }
    for (RigidBody* body : fallen)
        StopFallen(*body);
}

void PhysicsWorld::StopFallen(const RigidBody& first) {
    // Everything joined to the body stops with it: a ragdoll's bones stopped one by one would be
    // woken again by those still falling.
    std::vector<const RigidBody*> group{&first};
    while (!group.empty()) {
        const RigidBody& body = *group.back();
        group.pop_back();
        btRigidBody& r = *body.state->body;
        if (body.isKinematic || r.getActivationState() == ISLAND_SLEEPING) continue;
        r.setLinearVelocity(btVector3(0, 0, 0));
        r.setAngularVelocity(btVector3(0, 0, 0));
        r.forceActivationState(ISLAND_SLEEPING);
        for (const Joint* joint : body.state->joints)
            for (const RigidBody* held : {joint->state->body, joint->state->connected})
                if (held) group.push_back(held);
    }
}

void PhysicsWorld::FindContacts(std::vector<ContactEvent>& events) {
    FindTouches(bullet->dispatcher, bullet->touches);
    FindTriggerTouches(*bullet->world.getPairCache(), bullet->touches);
    bullet->contacts.Update(
        bullet->touches,
        [&](const Touch& touch, ContactEvent& event) {
            ReadContacts(bullet->dispatcher, touch, event);
        },
        events);
    touchingPairs = bullet->contacts.PairCount();
}

bool PhysicsWorld::ShouldPair(const PhysicsHandle& a, const PhysicsHandle& b) const {
    if (!a.body && !b.body) return false;  // two static colliders
    if (a.body == b.body) return false;    // a body's own triggers and its compound
    const bool triggerA = a.collider && a.collider->IsTrigger();
    const bool triggerB = b.collider && b.collider->IsTrigger();
    auto dynamic = [](const RigidBody* body) { return body && !body->isKinematic; };
    if (!triggerA && !triggerB && !dynamic(a.body) && !dynamic(b.body)) return false;
    auto empty = [](const PhysicsHandle& h) { return !h.collider && h.bodyState->solids.empty(); };
    if (empty(a) || empty(b)) return false;
    return layers.LayersCollide(LayerOf(a), LayerOf(b));
}

int PhysicsWorld::LayerOf(const PhysicsHandle& handle) {
    const int index =
        (handle.collider ? handle.collider->GetGameObject() : handle.body->GetGameObject()).layer;
    return CollisionLayers::IsValid(index) ? index : 0;
}

}  // namespace scurry
