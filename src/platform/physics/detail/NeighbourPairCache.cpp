/*
 * Mirrors the base cache's pairs in a map from each proxy to its partners, with every pair entered
 * on both sides. Adding and removing a pair update the two lists together, and the calls that
 * clean or drop all pairs of one proxy then walk its list alone.
 */
#include "platform/physics/detail/NeighbourPairCache.h"

#include <algorithm>

namespace scurry {

// The base also returns a pair it already held, and null for one its filter refuses. Only a grown
// count shows a new pair, so a repeated add enters no duplicate partner.
btBroadphasePair* NeighbourPairCache::addOverlappingPair(btBroadphaseProxy* a,
                                                         btBroadphaseProxy* b) {
    const int before = getNumOverlappingPairs();
    btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
    if (getNumOverlappingPairs() > before) {
        partners[a].push_back(b);
        partners[b].push_back(a);
    }
    return pair;
}

void* NeighbourPairCache::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b,
                                                btDispatcher* dispatcher) {
    const int before = getNumOverlappingPairs();
    void* userData = btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
    if (getNumOverlappingPairs() < before) {
        Forget(a, b);
        Forget(b, a);
    }
    return userData;
}

// Cleaning frees a pair's algorithm but leaves the pair in the cache, so the list can be walked in
// place.
void NeighbourPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    auto found = partners.find(proxy);
    if (found == partners.end()) return;
    for (btBroadphaseProxy* partner : found->second)
        if (btBroadphasePair* pair = findPair(proxy, partner))
            cleanOverlappingPair(*pair, dispatcher);
}

void NeighbourPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                                               btDispatcher* dispatcher) {
    auto found = partners.find(proxy);
    if (found == partners.end()) return;
    // Each removal edits the list; take it first.
    const std::vector<btBroadphaseProxy*> gone = std::move(found->second);
    partners.erase(found);
    for (btBroadphaseProxy* partner : gone) {
        // The base version is called by name because this proxy's list is already gone: only the
        // partner's side is left to forget.
        btHashedOverlappingPairCache::removeOverlappingPair(proxy, partner, dispatcher);
        Forget(partner, proxy);
    }
}

const std::vector<btBroadphaseProxy*>& NeighbourPairCache::Partners(
    btBroadphaseProxy* proxy) const {
    static const std::vector<btBroadphaseProxy*> none;
    auto found = partners.find(proxy);
    return found == partners.end() ? none : found->second;
}

// The last entry fills the gap, so order isn't kept: forgetting A in [A, B, C] leaves [C, B]. An
// emptied list leaves the map, which ends any reference Partners gave to it.
void NeighbourPairCache::Forget(btBroadphaseProxy* proxy, btBroadphaseProxy* partner) {
    auto found = partners.find(proxy);
    if (found == partners.end()) return;
    std::vector<btBroadphaseProxy*>& list = found->second;
    auto at = std::find(list.begin(), list.end(), partner);
    if (at == list.end()) return;
    *at = list.back();
    list.pop_back();
    if (list.empty()) partners.erase(found);
}

}  // namespace scurry
