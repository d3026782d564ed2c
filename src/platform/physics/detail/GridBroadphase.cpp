#include "platform/physics/detail/GridBroadphase.h"

#include <algorithm>
#include <cmath>

namespace scurry {

namespace {

// Far enough for any level; boxes beyond, or with NaN bounds, are clamped to the border cubes.
constexpr float kCellLimit = 1 << 19;
// A box covering more cubes than this is compared with every moved box instead of being filed in
// each of its cubes.
constexpr std::int64_t kMaxCells = 256;

std::int32_t CellOf(float coordinate, float cellSize) {
    const float cell = std::floor(coordinate / cellSize);
    if (!(cell > -kCellLimit)) return -static_cast<std::int32_t>(kCellLimit);
    if (cell > kCellLimit) return static_cast<std::int32_t>(kCellLimit);
    return static_cast<std::int32_t>(cell);
}

// 21 bits a coordinate, enough for the clamped range.
std::uint64_t KeyOf(std::int32_t x, std::int32_t y, std::int32_t z) {
    constexpr std::uint64_t kMask = (1u << 21) - 1;
    return ((static_cast<std::uint64_t>(x) & kMask) << 42) |
           ((static_cast<std::uint64_t>(y) & kMask) << 21) |
           (static_cast<std::uint64_t>(z) & kMask);
}

bool Overlap(const btVector3& minA, const btVector3& maxA, const btVector3& minB,
             const btVector3& maxB) {
    return minA.x() <= maxB.x() && minB.x() <= maxA.x() && minA.y() <= maxB.y() &&
           minB.y() <= maxA.y() && minA.z() <= maxB.z() && minB.z() <= maxA.z();
}

bool Overlap(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    return Overlap(a.m_aabbMin, a.m_aabbMax, b.m_aabbMin, b.m_aabbMax);
}

}  // namespace

GridBroadphase::GridBroadphase(btOverlappingPairCache& pairCache, float cubeSize)
    : pairs(pairCache), cellSize(cubeSize) {}

GridBroadphase::~GridBroadphase() = default;

btBroadphaseProxy* GridBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                               int shapeType, void* userPtr,
                                               int collisionFilterGroup, int collisionFilterMask,
                                               btDispatcher*) {
    auto proxy = std::make_unique<Proxy>();
    proxy->m_clientObject = userPtr;
    proxy->m_collisionFilterGroup = collisionFilterGroup;
    proxy->m_collisionFilterMask = collisionFilterMask;
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    proxy->m_uniqueId = nextUid++;
    proxy->hollow = shapeType == EMPTY_SHAPE_PROXYTYPE;
    proxy->index = proxies.size();
    Proxy& created = *proxy;
    proxies.push_back(std::move(proxy));
    MarkMoved(created);
    return &created;
}

void GridBroadphase::destroyProxy(btBroadphaseProxy* handle, btDispatcher* dispatcher) {
    Proxy& proxy = static_cast<Proxy&>(*handle);
    pairs.removeOverlappingPairsContainingProxy(&proxy, dispatcher);
    Leave(proxy);
    if (proxy.moved) moved[proxy.movedIndex] = nullptr;
    const std::size_t at = proxy.index;
    proxies[at] = std::move(proxies.back());
    proxies[at]->index = at;
    proxies.pop_back();
}

void GridBroadphase::setAabb(btBroadphaseProxy* handle, const btVector3& aabbMin,
                             const btVector3& aabbMax, btDispatcher*) {
    Proxy& proxy = static_cast<Proxy&>(*handle);
    if (proxy.m_aabbMin == aabbMin && proxy.m_aabbMax == aabbMax) return;
    proxy.m_aabbMin = aabbMin;
    proxy.m_aabbMax = aabbMax;
    MarkMoved(proxy);
}

void GridBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin,
                             btVector3& aabbMax) const {
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void GridBroadphase::rayTest(const btVector3&, const btVector3&,
                             btBroadphaseRayCallback& rayCallback, const btVector3&,
                             const btVector3&) {
    for (const auto& proxy : proxies)
        rayCallback.process(proxy.get());
}

void GridBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                              btBroadphaseAabbCallback& callback) {
    for (const auto& proxy : proxies)
        if (Overlap(aabbMin, aabbMax, proxy->m_aabbMin, proxy->m_aabbMax))
            callback.process(proxy.get());
}

void GridBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    aabbMin.setValue(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
    aabbMax.setValue(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
}

void GridBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    std::erase(moved, nullptr);
    for (Proxy* proxy : moved)
        Rehome(*proxy);
    DropSeparatedPairs(dispatcher);
    for (Proxy* proxy : moved)
        FindPairsOf(*proxy);
    for (Proxy* proxy : moved)
        proxy->moved = false;
    moved.clear();
}

GridBroadphase::CellRange GridBroadphase::RangeOf(const btVector3& aabbMin,
                                                  const btVector3& aabbMax) const {
    return {CellOf(aabbMin.x(), cellSize), CellOf(aabbMin.y(), cellSize),
            CellOf(aabbMin.z(), cellSize), CellOf(aabbMax.x(), cellSize),
            CellOf(aabbMax.y(), cellSize), CellOf(aabbMax.z(), cellSize)};
}

GridBroadphase::Cell& GridBroadphase::CellAt(std::int32_t x, std::int32_t y, std::int32_t z) {
    return cells[KeyOf(x, y, z)];
}

void GridBroadphase::MarkMoved(Proxy& proxy) {
    if (proxy.moved || proxy.hollow) return;
    proxy.moved = true;
    proxy.movedIndex = moved.size();
    moved.push_back(&proxy);
}

void GridBroadphase::Rehome(Proxy& proxy) {
    const CellRange range = RangeOf(proxy.m_aabbMin, proxy.m_aabbMax);
    if (range == proxy.cells && (proxy.oversized || !proxy.covered.empty() || range.Empty()))
        return;
    Leave(proxy);
    proxy.cells = range;
    if (range.Empty()) return;
    const std::int64_t count = (std::int64_t{range.x1} - range.x0 + 1) *
                               (std::int64_t{range.y1} - range.y0 + 1) *
                               (std::int64_t{range.z1} - range.z0 + 1);
    if (count > kMaxCells) {
        proxy.oversized = true;
        oversized.push_back(&proxy);
        return;
    }
    for (std::int32_t x = range.x0; x <= range.x1; ++x)
        for (std::int32_t y = range.y0; y <= range.y1; ++y)
            for (std::int32_t z = range.z0; z <= range.z1; ++z) {
                Cell& cell = CellAt(x, y, z);
                cell.members.push_back(&proxy);
                proxy.covered.push_back(&cell);
            }
}

void GridBroadphase::Leave(Proxy& proxy) {
    for (Cell* cell : proxy.covered) {
        std::vector<Proxy*>& members = cell->members;
        *std::find(members.begin(), members.end(), &proxy) = members.back();
        members.pop_back();
    }
    proxy.covered.clear();
    if (proxy.oversized) {
        std::erase(oversized, &proxy);
        proxy.oversized = false;
    }
    proxy.cells = {};
}

void GridBroadphase::DropSeparatedPairs(btDispatcher* dispatcher) {
    // Backwards, since removing a pair moves the last one into its place.
    btBroadphasePairArray& all = pairs.getOverlappingPairArray();
    for (int i = all.size() - 1; i >= 0; --i) {
        auto& a = static_cast<Proxy&>(*all[i].m_pProxy0);
        auto& b = static_cast<Proxy&>(*all[i].m_pProxy1);
        if ((a.moved || b.moved) && !Overlap(a, b)) pairs.removeOverlappingPair(&a, &b, dispatcher);
    }
}

void GridBroadphase::FindPairsOf(Proxy& proxy) {
    if (proxy.oversized) {
        for (const auto& other : proxies)
            Consider(proxy, *other);
        return;
    }
    if (proxy.covered.size() == 1) {
        // Most boxes: their one cube is the first one they share with anything in it.
        for (Proxy* other : proxy.covered.front()->members)
            Consider(proxy, *other);
    } else {
        FindPairsInCubesOf(proxy);
    }
    for (Proxy* other : oversized)
        Consider(proxy, *other);
}

void GridBroadphase::FindPairsInCubesOf(Proxy& proxy) {
    const CellRange& own = proxy.cells;
    std::size_t at = 0;
    for (std::int32_t x = own.x0; x <= own.x1; ++x)
        for (std::int32_t y = own.y0; y <= own.y1; ++y)
            for (std::int32_t z = own.z0; z <= own.z1; ++z)
                for (Proxy* other : proxy.covered[at++]->members) {
                    // Two boxes sharing several cubes meet in the first of them only.
                    const CellRange& theirs = other->cells;
                    if (x == std::max(own.x0, theirs.x0) && y == std::max(own.y0, theirs.y0) &&
                        z == std::max(own.z0, theirs.z0))
                        Consider(proxy, *other);
                }
}

void GridBroadphase::Consider(Proxy& proxy, Proxy& other) {
    if (&other == &proxy || other.hollow) return;
    // Two moved boxes are compared once, by the one with the lower id.
    if (other.moved && other.m_uniqueId < proxy.m_uniqueId) return;
    if (Overlap(proxy, other)) pairs.addOverlappingPair(&proxy, &other);
}

}  // namespace scurry
