// What the user pointer of every Bullet collision object leads to.
#pragma once

namespace scurry {

class Collider;
class RigidBody;
struct BodyState;

/// A body's own object has `body` set and no collider (the body's solid colliders say which
/// collider a contact point is on); an object holding one collider has `collider` set, and
/// `body` too when that collider is a trigger riding on a body. `body` is the rigid body the
/// object moves with, if any.
struct PhysicsHandle {
    RigidBody* body = nullptr;
    BodyState* bodyState = nullptr;
    Collider* collider = nullptr;
};

}  // namespace scurry
