// The grid broadphase must hold, after each step's pair search, exactly the pairs of boxes that
// overlap and that the filter accepts: no more, no fewer, whatever moved, grew, left or came.
#include "platform/physics/detail/GridBroadphase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace scurry {
namespace {

constexpr float kCube = 4;

struct Box {
    btVector3 min, max;
};

bool Overlap(const Box& a, const Box& b) {
    for (int axis = 0; axis < 3; ++axis)
        if (!(a.min[axis] <= b.max[axis] && b.min[axis] <= a.max[axis])) return false;
    return true;
}

// Group 1 pairs with everything, group 2 only with group 1: some overlapping pairs are refused.
struct Filter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        return (a->m_collisionFilterGroup & b->m_collisionFilterMask) &&
               (b->m_collisionFilterGroup & a->m_collisionFilterMask);
    }
};

struct Grid {
    btHashedOverlappingPairCache cache;
    Filter filter;
    GridBroadphase broadphase{cache, kCube};
    struct Entry {
        btBroadphaseProxy* proxy;
        Box box;
        bool hollow;
    };
    std::vector<Entry> entries;

    Grid() { cache.setOverlapFilterCallback(&filter); }
    ~Grid() {
        for (const Entry& e : entries)
            broadphase.destroyProxy(e.proxy, nullptr);
    }

    void Add(const Box& box, int group, bool hollow = false) {
        const int mask = group == 1 ? 3 : 1;
        const int shape = hollow ? EMPTY_SHAPE_PROXYTYPE : BOX_SHAPE_PROXYTYPE;
        entries.push_back(
            {broadphase.createProxy(box.min, box.max, shape, nullptr, group, mask, nullptr), box,
             hollow});
    }
    void Move(std::size_t i, const Box& box) {
        entries[i].box = box;
        broadphase.setAabb(entries[i].proxy, box.min, box.max, nullptr);
    }
    void Remove(std::size_t i) {
        broadphase.destroyProxy(entries[i].proxy, nullptr);
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    }

    using PairSet = std::set<std::pair<const void*, const void*>>;
    static std::pair<const void*, const void*> Key(const void* a, const void* b) {
        return a < b ? std::pair{a, b} : std::pair{b, a};
    }
    PairSet Found() {
        PairSet found;
        const btBroadphasePairArray& pairs = cache.getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i)
            EXPECT_TRUE(found.insert(Key(pairs[i].m_pProxy0, pairs[i].m_pProxy1)).second)
                << "a pair listed twice";
        return found;
    }
    PairSet Expected() {
        PairSet expected;
        for (std::size_t i = 0; i < entries.size(); ++i)
            for (std::size_t j = i + 1; j < entries.size(); ++j)
                if (!entries[i].hollow && !entries[j].hollow &&
                    Overlap(entries[i].box, entries[j].box) &&
                    filter.needBroadphaseCollision(entries[i].proxy, entries[j].proxy))
                    expected.insert(Key(entries[i].proxy, entries[j].proxy));
        return expected;
    }
};

Box At(float x, float y, float z, float halfX, float halfY, float halfZ) {
    return {btVector3(x - halfX, y - halfY, z - halfZ), btVector3(x + halfX, y + halfY, z + halfZ)};
}

TEST(GridBroadphaseTest, KeepsExactlyTheOverlappingPairsThroughMovesArrivalsAndDepartures) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-30, 30), size(0.05f, 3), unit(0, 1);
    Grid grid;
    auto randomBox = [&] {
        const float roll = unit(random);
        if (roll < 0.03f) return At(place(random), 0, place(random), 200, 1, 5);  // a long floor
        return At(place(random), place(random) * 0.3f, place(random), size(random), size(random),
                  size(random));
    };
    for (int i = 0; i < 150; ++i)  // a few of empty shapes, which meet nothing
        grid.Add(randomBox(), unit(random) < 0.8f ? 1 : 2, unit(random) < 0.1f);
    for (int step = 0; step < 120; ++step) {
        for (std::size_t i = 0; i < grid.entries.size(); ++i) {
            const float roll = unit(random);
            Box box = grid.entries[i].box;
            if (roll < 0.3f) {  // a small slide, often within its cubes
                const btVector3 by(place(random) * 0.01f, 0, place(random) * 0.02f);
                grid.Move(i, {box.min + by, box.max + by});
            } else if (roll < 0.33f) {
                grid.Move(i, randomBox());  // a teleport
            }
        }
        if (unit(random) < 0.5f) grid.Remove(random() % grid.entries.size());
        if (unit(random) < 0.5f) grid.Add(randomBox(), 1);
        grid.broadphase.calculateOverlappingPairs(nullptr);
        ASSERT_EQ(grid.Found(), grid.Expected()) << "after step " << step;
    }
}

TEST(GridBroadphaseTest, EdgesThatTouchMakeAPairAndAGapEndsItInTheNextSearch) {
    Grid grid;
    grid.Add(At(kCube - 1, 0, 0, 1, 1, 1), 1);  // right face on a cube border
    grid.Add(At(kCube + 1, 0, 0, 1, 1, 1), 1);  // left edge on the same border
    grid.broadphase.calculateOverlappingPairs(nullptr);
    EXPECT_EQ(grid.Found().size(), 1u);
    grid.Move(1, At(kCube + 1.001f, 0, 0, 1, 1, 1));
    grid.broadphase.calculateOverlappingPairs(nullptr);
    EXPECT_TRUE(grid.Found().empty());
}

TEST(GridBroadphaseTest, BoxesWithUnboundedOrUndefinedBoundsNeitherCrashNorPairWrongly) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Grid grid;
    grid.Add(At(0, 0, 0, 1, 1, 1), 1);
    grid.Add({btVector3(-inf, -1, -inf), btVector3(inf, 1, inf)}, 1);  // everywhere
    grid.Add({btVector3(nan, nan, nan), btVector3(nan, nan, nan)}, 1);
    grid.Add(At(1e30f, 0, -1e30f, 1, 1, 1), 1);  // far beyond any level
    grid.Add({btVector3(-0.5f, -inf, -0.5f), btVector3(0.5f, inf, 0.5f)}, 1);  // an endless pole
    grid.broadphase.calculateOverlappingPairs(nullptr);
    EXPECT_EQ(grid.Found(), grid.Expected());
    // The box everywhere meets the finite ones and the pole, which also meets the small box.
    EXPECT_EQ(grid.Found().size(), 4u);
}

}  // namespace
}  // namespace scurry
