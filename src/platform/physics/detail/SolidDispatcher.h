// Bullet's dispatcher, kept away from triggers: they need to know whether they overlap, not
// where and how deep, so pairs with a trigger get no contact points and no solver work. Their
// overlap is tested once after each step (FindTriggerTouches).
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace scurry {

class SolidDispatcher final : public btCollisionDispatcher {
  public:
    using btCollisionDispatcher::btCollisionDispatcher;

    /// Whether the object is a trigger: it takes part in no contact response.
    static bool IsTrigger(const btCollisionObject& object) {
        return (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
    }

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (IsTrigger(*a) || IsTrigger(*b)) return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

}  // namespace scurry
