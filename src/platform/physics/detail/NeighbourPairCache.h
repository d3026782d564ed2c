// Bullet's pair cache, which also knows each object's partners.
//
// Removing an object from Bullet drops its pairs by walking every pair of the world, twice: a
// thousand bodies destroyed in one frame walked a thousand times all the pairs there are. Knowing
// the partners of each object makes that the object's own pairs only.
#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <unordered_map>
#include <vector>

namespace scurry {

class NeighbourPairCache final : public btHashedOverlappingPairCache {
  public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
    void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b,
                                btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                               btDispatcher* dispatcher) override;

    /// The objects paired with `proxy` now.
    const std::vector<btBroadphaseProxy*>& Partners(btBroadphaseProxy* proxy) const;

  private:
    void Forget(btBroadphaseProxy* proxy, btBroadphaseProxy* partner);

    std::unordered_map<btBroadphaseProxy*, std::vector<btBroadphaseProxy*>> partners;
};

}  // namespace scurry
