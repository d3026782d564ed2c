// Bullet's broadphase, replaced by a grid of cubes.
//
// A level is a long strip of lanes in which hundreds of vehicles and their triggers move every
// step while little else does. Bullet's bounding-volume trees pay for every moved box twice: once
// to take it out of the tree and put it back, once to walk the other tree looking for partners,
// most of them static tiles of other lanes it can never meet. Here a moved box only looks at the
// boxes in the cubes it covers, and only changes cubes when it crosses one's face.
//
// Pairs are found in the step (calculateOverlappingPairs), for the boxes that moved since the
// last one: a pair forms while the two boxes overlap (touching edges count) and the pair cache's
// filter accepts it, and leaves in the first step the boxes are apart. A box larger than a whole
// block of cubes is kept aside and compared with every moved box instead. A box of an empty shape
// (a body with no collider yet, such as the bones of an animated figure) meets nothing and is
// filed nowhere.
#pragma once

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace scurry {

class GridBroadphase final : public btBroadphaseInterface {
  public:
    /// `cubeSize`: the side of a cube in world units.
    GridBroadphase(btOverlappingPairCache& pairCache, float cubeSize);
    ~GridBroadphase() override;
    GridBroadphase(const GridBroadphase&) = delete;
    GridBroadphase& operator=(const GridBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                   int shapeType, void* userPtr, int collisionFilterGroup,
                                   int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    // Queries visit every box: the engine asks none, and Bullet's callbacks do the exact test.
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                 btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                 const btVector3& aabbMax) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return &pairs; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairs; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override {}

  private:
    struct Proxy;
    struct Cell {
        std::vector<Proxy*> members;
    };
    // The cubes a box covers, inclusive, in cell coordinates.
    struct CellRange {
        std::int32_t x0 = 0, y0 = 0, z0 = 0, x1 = -1, y1 = -1, z1 = -1;
        bool operator==(const CellRange&) const = default;
        bool Empty() const { return x1 < x0 || y1 < y0 || z1 < z0; }
    };
    struct Proxy : btBroadphaseProxy {
        CellRange cells;
        std::vector<Cell*> covered;  // the cells of `cells`, x outermost; empty when oversized
        bool oversized = false;
        bool hollow = false;  // of an empty shape
        bool moved = false;
        std::size_t movedIndex = 0;  // in `moved`, while moved
        std::size_t index = 0;       // in `proxies`
    };

    CellRange RangeOf(const btVector3& aabbMin, const btVector3& aabbMax) const;
    Cell& CellAt(std::int32_t x, std::int32_t y, std::int32_t z);
    void MarkMoved(Proxy& proxy);
    void Rehome(Proxy& proxy);
    void Leave(Proxy& proxy);
    void DropSeparatedPairs(btDispatcher* dispatcher);
    void FindPairsOf(Proxy& proxy);
    void FindPairsInCubesOf(Proxy& proxy);
    void Consider(Proxy& proxy, Proxy& other);

    btOverlappingPairCache& pairs;
    float cellSize;
    std::unordered_map<std::uint64_t, Cell> cells;
    std::vector<std::unique_ptr<Proxy>> proxies;
    std::vector<Proxy*> oversized;
    std::vector<Proxy*> moved;
    int nextUid = 1;
};

}  // namespace scurry
