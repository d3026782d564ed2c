// Bullet's broadphase, replaced by a grid of cubes for what rests and sorted rows for what moves.
//
// A level is a long strip of lanes in which hundreds of vehicles and their triggers move every
// step while little else does. Bullet's bounding-volume trees pay for every moved box twice: once
// to take it out of the tree and put it back, once to walk the other tree looking for partners,
// most of them static tiles of other lanes it can never meet. Here a box at rest is filed in the
// cubes it covers, and a moving box only looks at the resting boxes in its own cubes.
//
// Moving boxes meet each other in rows instead: slices one cube wide across the level, each
// sorted along its length (sweep and prune). A dense crowd would put dozens of them in every
// cube, each pair seen from both sides and in every cube the two share; in a row a box meets
// only the boxes after it that begin before it ends, and the rows stay sorted from step to step
// since the order of moving boxes changes little. A box joins the rows when it moves and goes
// back to its cubes after a few steps without moving.
//
// Pairs are found in the step (calculateOverlappingPairs), for the boxes that moved since the
// last one: a pair forms while the two boxes overlap (touching edges count) and the pair cache's
// filter accepts it, and leaves in the first step the boxes are apart. The filter is asked only for
// pairs the cache does not hold yet. A box larger than a whole block of cubes is kept aside and
// compared with every moved box instead. A box of an empty shape (a body with no collider yet, such
// as the bones of an animated figure) meets nothing and is filed nowhere.
//
// Moving boxes that lie close without ever pairing, such as the bones of a falling ragdoll, would
// ask the pair cache and its filter about each other every step. Given the filter's kinds of box,
// the rows pass over two boxes whose kinds the filter never pairs without asking it.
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
    /// What the pair cache's filter tells the rows of its rules.
    class Kinds {
      public:
        static constexpr int kCount = 32;
        virtual ~Kinds() = default;
        /// What the filter reads of the box that may differ from step to step, below kCount.
        virtual int KindOf(const btBroadphaseProxy& proxy) const = 0;
        /// Bit b clear: the filter refuses every pair of a box of `kind` and one of kind b.
        virtual std::uint32_t PartnersOf(int kind) const = 0;
    };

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
    /// Read at each step; none makes the rows ask the filter about every pair.
    void SetKinds(const Kinds* filterKinds) { kinds = filterKinds; }

  private:
    struct Proxy;
    // Bounds as three floats a side, read without touching the proxy.
    struct Bounds {
        float min[3], max[3];
    };
    // A resting box as filed in one cube.
    struct Entry {
        Bounds bounds;
        Proxy* proxy;
        std::uint32_t slot;   // in the proxy's `covered`
        std::uint8_t starts;  // the axes along which the box's cubes start at this one
    };
    struct Cell {
        std::vector<Entry> entries;
    };
    // One cube a box covers.
    struct Slot {
        Cell* cell;
        std::uint32_t entry;  // in the cell, while the box rests
        std::uint8_t starts;
    };
    // The cubes a box covers, inclusive, in cell coordinates.
    struct CellRange {
        std::int32_t x0 = 0, y0 = 0, z0 = 0, x1 = -1, y1 = -1, z1 = -1;
        bool operator==(const CellRange&) const = default;
        bool Empty() const { return x1 < x0 || y1 < y0 || z1 < z0; }
        std::int64_t Count() const {
            return (std::int64_t{x1} - x0 + 1) * (std::int64_t{y1} - y0 + 1) *
                   (std::int64_t{z1} - z0 + 1);
        }
        bool Contains(std::int32_t x, std::int32_t y, std::int32_t z) const {
            return x0 <= x && x <= x1 && y0 <= y && y <= y1 && z0 <= z && z <= z1;
        }
        std::int32_t First(int axis) const { return axis == 0 ? x0 : axis == 1 ? y0 : z0; }
        std::int32_t Last(int axis) const { return axis == 0 ? x1 : axis == 1 ? y1 : z1; }
    };
    // Where a box is looked for by the moving boxes.
    enum class Home : std::uint8_t {
        Nowhere,  // of an empty shape, destroyed, or with bounds that cover no cube
        Cubes,    // at rest, filed in its cubes
        Rows,     // moving, in the sorted rows
        Aside,    // oversized
    };
    // A moving box as the rows hold it, in the first row it covers.
    struct Runner {
        std::int32_t row, lastRow;  // the cubes it covers across the rows
        float lo, hi;               // along the rows; `lo` is never NaN
        Bounds bounds;
        Proxy* proxy;
        bool moved;
        std::uint8_t kind;  // read in this step
    };
    // Where the runners of a row lie in `runners`.
    struct Row {
        std::int32_t row;
        std::size_t begin, end;
        float widest;  // the greatest length of its runners along it
    };
    struct Proxy : btBroadphaseProxy {
        CellRange cells;
        std::vector<Slot> covered;  // the cubes of `cells`, x outermost; none when aside
        Home home = Home::Nowhere;
        bool hollow = false;  // of an empty shape
        bool moved = false;
        bool listed = false;         // has a runner in the rows, perhaps one about to be dropped
        int stillSteps = 0;          // in the rows without moving
        std::size_t movedIndex = 0;  // in `moved`, while moved
        std::size_t index = 0;       // in `proxies`
    };

    CellRange RangeOf(const btVector3& aabbMin, const btVector3& aabbMax) const;
    Cell& CellAt(std::int32_t x, std::int32_t y, std::int32_t z);
    void MarkMoved(Proxy& proxy);
    void Rehome(Proxy& proxy);
    void Cover(Proxy& proxy, const CellRange& range);
    void File(Proxy& proxy);
    void Unfile(Proxy& proxy);
    void PutAside(Proxy& proxy);
    void TakeFromAside(Proxy& proxy);
    void RefreshRows();
    void Load(Runner& runner) const;
    void ReadKind(Runner& runner) const;
    void ReadPartners();
    void Place(Runner& runner) const;  // its keys along and across the rows
    static bool Before(const Runner& a, const Runner& b);
    void ChooseAxes(const float (&spread)[3]);
    void SortRows();
    void MarkRows();
    void DropSeparatedPairs(btDispatcher* dispatcher);
    void FindPairsOf(Proxy& proxy);
    void FindPairsInRows();
    void MeetInRow(const Runner& runner, const Row& row, std::size_t from);
    void Consider(Proxy& proxy, Proxy& other);
    void Meet(Proxy& proxy, Proxy& other);

    btOverlappingPairCache& pairs;
    const Kinds* kinds = nullptr;
    std::uint32_t partnersOf[Kinds::kCount] = {};  // this step's
    float cellsPerUnit;                            // one over the side of a cube
    std::unordered_map<std::uint64_t, Cell> cells;
    std::vector<std::unique_ptr<Proxy>> proxies;
    std::vector<Proxy*> oversized;
    std::vector<Proxy*> moved;
    std::vector<Runner> runners;  // by row, then by `lo`
    std::vector<Row> rows;        // by row
    std::vector<Proxy*> joining;  // moving boxes to add to `runners` in this step
    // Reused from step to step, to spare allocations.
    std::vector<Runner> changers, merged;
    std::vector<Slot> spareSlots;
    // Destroyed boxes a runner may still name, freed once the rows have dropped them.
    std::vector<std::unique_ptr<Proxy>> retired;
    int along = 0;   // the axis along which the rows run
    int across = 2;  // the axis that the rows divide
    int nextUid = 1;
};

}  // namespace scurry
