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

// Moving boxes meet in sorted rows and go back to the cubes once they stand still; on a lattice
// their faces meet exactly and they share coordinates, which is where a sort or a skip goes wrong.
TEST(GridBroadphaseTest, BoxesOnALatticeThatMoveStopAndMoveAgainKeepExactlyTheirPairs) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> cell(-40, 40), half(1, 6), pause(1, 12);
    std::uniform_real_distribution<float> unit(0, 1);
    auto lattice = [&](int x, int y, int z) {
        return At(0.5f * x, 0.5f * y, 0.5f * z, 0.25f * half(random), 0.25f * half(random),
                  0.25f * half(random));
    };
    Grid grid;
    for (int i = 0; i < 40; ++i)  // a train along x, each box touching the next
        grid.Add(At(1.0f * i, 0, 0, 0.5f, 0.5f, 0.5f), i % 5 ? 1 : 2);
    for (int i = 0; i < 10; ++i)  // the same box ten times
        grid.Add(At(3, 1, 3, 1, 1, 1), 1);
    for (int i = 0; i < 100; ++i)
        grid.Add(lattice(cell(random), cell(random) / 8, cell(random)),
                 unit(random) < 0.8f ? 1 : 2);
    std::vector<int> still(grid.entries.size(), 0);
    for (int step = 0; step < 150; ++step) {
        for (std::size_t i = 0; i < grid.entries.size(); ++i) {
            if (still[i] > 0) {
                --still[i];
                continue;
            }
            const Box box = grid.entries[i].box;
            const float roll = unit(random);
            if (i < 50) {  // the train and the copies slide together along x
                const btVector3 by(step % 20 < 10 ? 0.5f : -0.5f, 0, 0);
                grid.Move(i, {box.min + by, box.max + by});
            } else if (roll < 0.6f) {
                const btVector3 by(0.5f * (cell(random) % 3), 0, 0.5f * (cell(random) % 2));
                grid.Move(i, {box.min + by, box.max + by});
            } else if (roll < 0.65f) {
                grid.Move(i, lattice(cell(random), cell(random) / 8, cell(random)));
            } else if (roll < 0.75f) {
                still[i] = pause(random);  // long enough, often, to go back to the cubes
            }
        }
        if (unit(random) < 0.3f) {  // whether it moved in this step or not
            const std::size_t gone = 50 + random() % (grid.entries.size() - 50);
            grid.Remove(gone);
            still.erase(still.begin() + static_cast<std::ptrdiff_t>(gone));
        }
        if (unit(random) < 0.3f) {
            grid.Add(lattice(cell(random), cell(random) / 8, cell(random)), 1);
            still.push_back(0);
        }
        grid.broadphase.calculateOverlappingPairs(nullptr);
        ASSERT_EQ(grid.Found(), grid.Expected()) << "after step " << step;
    }
}

TEST(GridBroadphaseTest, AMovingBoxTouchesALongerOneThatStartsInTheNextRowOfCubes) {
    Grid grid;
    // Moving boxes spread far along x, so that x is the length of the rows and z divides them.
    for (int i = 0; i < 8; ++i)
        grid.Add(At(100.0f * (i + 1), 0.5f, 30.0f * (i % 3), 1, 1, 1), 1);
    // Whose lengths along x round to the same float: one begins a hair before 0, the other ends
    // exactly where the first ends; the second covers the cubes of the first too.
    grid.Add({btVector3(-1e-8f, 0, kCube + 1), btVector3(1, 1, kCube + 2)}, 1);
    grid.Add({btVector3(1, 0, kCube - 1), btVector3(2, 1, kCube + 1.5f)}, 1);
    for (int step = 0; step < 3; ++step) {
        for (std::size_t i = 0; i < grid.entries.size(); ++i) {
            const Box box = grid.entries[i].box;
            const btVector3 by(0, step % 2 ? 1e-3f : -1e-3f, 0);
            grid.Move(i, {box.min + by, box.max + by});
        }
        grid.broadphase.calculateOverlappingPairs(nullptr);
        EXPECT_EQ(grid.Found(), grid.Expected());
        EXPECT_EQ(grid.Found().size(), 1u);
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
