/*
 * Delivers each contact event twice, from a's side and then from b's. On each side the hooks run
 * on the behaviours of the collider's own object, then on those of its body's object when that is
 * another one. Since a hook may disable or destroy either collider, both are checked again before
 * each behaviour is called.
 */
#include "platform/physics/detail/ContactDispatch.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"

namespace scurry {

namespace {

bool InPlay(const Collider& c) {
    return c.IsInSimulation() && c.IsActiveAndEnabled() && !c.IsDestroyRequested();
}

// One event as seen from one of its two colliders. isA tells whether self is the event's a, which
// settles the signs of the normals and of the relative velocity.
struct Side {
    Collider& self;
    RigidBody* body;
    Collider& other;
    RigidBody* otherBody;
    bool isA;
};

Collision MakeCollision(const ContactEvent& event, const Side& side) {
    Collision collision;
    collision.collider = &side.other;
    collision.rigidBody = side.otherBody;
    const bool selfIsA = side.isA;
    // The other's velocity minus self's: with a moving at (0,-3,0) and b at rest, a's side reads
    // (0,3,0) and b's side (0,-3,0).
    collision.relativeVelocity =
        selfIsA ? event.velocityB - event.velocityA : event.velocityA - event.velocityB;
    collision.contacts.reserve(event.contacts.size());
    // Samples hold normals from b towards a, so after the flip they point towards self on either
    // side.
    for (const ContactSample& sample : event.contacts)
        collision.contacts.push_back({.point = sample.point,
                                      .normal = selfIsA ? sample.normal : -sample.normal,
                                      .separation = sample.separation,
                                      .thisCollider = &side.self,
                                      .otherCollider = &side.other});
    return collision;
}

void Call(Behaviour& behaviour, ContactEvent::Kind kind, Collider& other,
          const Collision& collision) {
    switch (kind) {
        case ContactEvent::Kind::TriggerEnter:
            behaviour.OnTriggerEnter(other);
            break;
        case ContactEvent::Kind::TriggerStay:
            behaviour.OnTriggerStay(other);
            break;
        case ContactEvent::Kind::TriggerExit:
            behaviour.OnTriggerExit(other);
            break;
        case ContactEvent::Kind::CollisionEnter:
            behaviour.OnCollisionEnter(collision);
            break;
    }
}

void CallHooks(GameObject& object, const ContactEvent& event, const Side& side,
               const Collision& collision) {
    // By index, up to the count at the start: a hook may add components, and none is freed
    // before the end of the frame.
    const std::size_t count = object.Components().size();
    for (std::size_t i = 0; i < count; ++i) {
        // Returning rather than skipping is right here, as a collider out of play ends this side
        // for the remaining behaviours too.
        if (!InPlay(side.self) || !InPlay(side.other)) return;
        Behaviour* behaviour = object.Components()[i]->AsBehaviour();
        if (!behaviour || !behaviour->IsActiveAndEnabled() || behaviour->IsDestroyRequested())
            continue;
        Call(*behaviour, event.kind, side.other, collision);
    }
}

void Deliver(const ContactEvent& event, const Side& side) {
    if (!InPlay(side.self) || !InPlay(side.other)) return;
    Collision collision;
    // Trigger hooks receive only the other collider, so for them the collision stays empty and no
    // contacts are copied.
    if (event.kind == ContactEvent::Kind::CollisionEnter) collision = MakeCollision(event, side);
    GameObject& own = side.self.GetGameObject();
    CallHooks(own, event, side, collision);
    // A collider on a different object from its body reaches the body's hooks here. The comparison
    // keeps hooks from running twice when both share one object.
    if (side.body && &side.body->GetGameObject() != &own)
        CallHooks(side.body->GetGameObject(), event, side, collision);
}

}  // namespace

void DispatchContacts(const std::vector<ContactEvent>& events) {
    for (const ContactEvent& event : events) {
        Deliver(event, {*event.a, event.bodyA, *event.b, event.bodyB, true});
        Deliver(event, {*event.b, event.bodyB, *event.a, event.bodyA, false});
    }
}

}  // namespace scurry
