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
// A box that stops for a moment, such as a car at a crossing, stays in the rows rather
// than being filed and unfiled at every stop and start.
constexpr int kRestSteps = 4;
// The rows turn to another axis only when that one spreads the moving boxes this much wider, so
// that boxes about as wide as deep do not make them sort anew over and over.
constexpr float kAxisSwitch = 1.5f;
// Beyond this many shifts per box, insertion sorting the rows (all boxes teleported at once)
// costs more than sorting them anew.
constexpr std::size_t kShiftsPerRunner = 8;

constexpr std::uint8_t kStartsEverywhere = 7;

// Monotonic in `coordinate`, which is all the grid needs: boxes that overlap share a cube.
std::int32_t CellOf(float coordinate, float cellsPerUnit) {
    const float cell = coordinate * cellsPerUnit;
    if (!(cell > -kCellLimit)) return -static_cast<std::int32_t>(kCellLimit);
    if (cell > kCellLimit) return static_cast<std::int32_t>(kCellLimit);
    const auto truncated = static_cast<std::int32_t>(cell);
    return truncated - (cell < static_cast<float>(truncated));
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
    : pairs(pairCache), cellsPerUnit(1 / cubeSize) {}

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
    if (proxy.home == Home::Cubes) Unfile(proxy);
    if (proxy.home == Home::Aside) TakeFromAside(proxy);
    proxy.home = Home::Nowhere;
    if (proxy.moved) moved[proxy.movedIndex] = nullptr;
    const std::size_t at = proxy.index;
    std::swap(proxies[at], proxies.back());
    proxies[at]->index = at;
    if (proxy.listed) retired.push_back(std::move(proxies.back()));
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
    ReadPartners();
    RefreshRows();
    retired.clear();
    DropSeparatedPairs(dispatcher);
    for (Proxy* proxy : moved)
        FindPairsOf(*proxy);
    FindPairsInRows();
    for (Proxy* proxy : moved)
        proxy->moved = false;
    moved.clear();
}

GridBroadphase::CellRange GridBroadphase::RangeOf(const btVector3& aabbMin,
                                                  const btVector3& aabbMax) const {
    return {CellOf(aabbMin.x(), cellsPerUnit), CellOf(aabbMin.y(), cellsPerUnit),
            CellOf(aabbMin.z(), cellsPerUnit), CellOf(aabbMax.x(), cellsPerUnit),
            CellOf(aabbMax.y(), cellsPerUnit), CellOf(aabbMax.z(), cellsPerUnit)};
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
    if (proxy.home == Home::Cubes) Unfile(proxy);
    if (range.Empty() || range.Count() > kMaxCells) {
        proxy.covered.clear();
        proxy.cells = range;
        if (range.Empty()) {
            if (proxy.home == Home::Aside) TakeFromAside(proxy);
            proxy.home = Home::Nowhere;
        } else {
            PutAside(proxy);
        }
        return;
    }
    if (proxy.home == Home::Aside) TakeFromAside(proxy);
    if (!(range == proxy.cells) || proxy.covered.empty()) Cover(proxy, range);
    proxy.home = Home::Rows;
    proxy.stillSteps = 0;
    if (!proxy.listed) {
        proxy.listed = true;
        joining.push_back(&proxy);
    }
}

void GridBroadphase::Cover(Proxy& proxy, const CellRange& range) {
    // A box crossing a face keeps most of its cubes; only the new ones are looked up.
    const CellRange old = proxy.covered.empty() ? CellRange{} : proxy.cells;
    const std::int64_t oldY = old.y1 - old.y0 + 1, oldZ = old.z1 - old.z0 + 1;
    std::vector<Slot>& covered = spareSlots;
    covered.resize(static_cast<std::size_t>(range.Count()));
    std::size_t at = 0;
    for (std::int32_t x = range.x0; x <= range.x1; ++x) {
        const bool keptX = old.x0 <= x && x <= old.x1;
        for (std::int32_t y = range.y0; y <= range.y1; ++y) {
            const bool keptY = keptX && old.y0 <= y && y <= old.y1;
            const std::int64_t row = ((x - old.x0) * oldY + (y - old.y0)) * oldZ - old.z0;
            const int starts = (x == range.x0) | (y == range.y0) << 1;
            for (std::int32_t z = range.z0; z <= range.z1; ++z) {
                Cell* cell = keptY && old.z0 <= z && z <= old.z1
                                 ? proxy.covered[static_cast<std::size_t>(row + z)].cell
                                 : &CellAt(x, y, z);
                covered[at++] = {cell, 0, static_cast<std::uint8_t>(starts | (z == range.z0) << 2)};
            }
        }
    }
    proxy.covered.swap(covered);
    proxy.cells = range;
}

void GridBroadphase::File(Proxy& proxy) {
    const Bounds bounds = {
        {proxy.m_aabbMin.x(), proxy.m_aabbMin.y(), proxy.m_aabbMin.z()},
        {proxy.m_aabbMax.x(), proxy.m_aabbMax.y(), proxy.m_aabbMax.z()},
    };
    for (std::size_t i = 0; i < proxy.covered.size(); ++i) {
        Slot& slot = proxy.covered[i];
        slot.entry = static_cast<std::uint32_t>(slot.cell->entries.size());
        slot.cell->entries.push_back({bounds, &proxy, static_cast<std::uint32_t>(i), slot.starts});
    }
    proxy.home = Home::Cubes;
}

void GridBroadphase::Unfile(Proxy& proxy) {
    for (const Slot& slot : proxy.covered) {
        std::vector<Entry>& entries = slot.cell->entries;
        Entry& last = entries.back();
        last.proxy->covered[last.slot].entry = slot.entry;
        entries[slot.entry] = last;
        entries.pop_back();
    }
    proxy.home = Home::Nowhere;
}

void GridBroadphase::PutAside(Proxy& proxy) {
    if (proxy.home == Home::Aside) return;
    oversized.push_back(&proxy);
    proxy.home = Home::Aside;
}

void GridBroadphase::TakeFromAside(Proxy& proxy) {
    std::erase(oversized, &proxy);
    proxy.home = Home::Nowhere;
}

void GridBroadphase::RefreshRows() {
    // Drops the boxes that left the rows or came to rest, reloads the ones that moved, and adds
    // the ones that began to move, measuring how they spread along each axis.
    float low[3] = {kCellLimit, kCellLimit, kCellLimit};
    float high[3] = {-kCellLimit, -kCellLimit, -kCellLimit};
    auto measure = [&](const Runner& runner) {
        for (int i = 0; i < 3; ++i) {
            // A box beyond the limit, or with NaN bounds, is left out; it meets no one anyway.
            const float centre = 0.5f * (runner.bounds.min[i] + runner.bounds.max[i]);
            if (centre > -kCellLimit && centre < kCellLimit) {
                low[i] = std::min(low[i], centre);
                high[i] = std::max(high[i], centre);
            }
        }
    };
    // A box that changed rows would be shifted past the whole of a row or more; it is sorted in
    // with the newcomers instead.
    std::size_t kept = 0;
    for (Runner& runner : runners) {
        Proxy& proxy = *runner.proxy;
        if (proxy.home != Home::Rows) {
            proxy.listed = false;
            continue;
        }
        if (proxy.moved) {
            const std::int32_t row = runner.row;
            Load(runner);
            measure(runner);
            if (runner.row != row) {
                changers.push_back(runner);
                continue;
            }
        } else if (++proxy.stillSteps >= kRestSteps) {
            proxy.listed = false;
            File(proxy);
            continue;
        } else {
            runner.moved = false;
            ReadKind(runner);
            measure(runner);
        }
        runners[kept++] = runner;
    }
    runners.resize(kept);
    for (Proxy* proxy : joining) {
        Runner& runner = changers.emplace_back();
        runner.proxy = proxy;
        Load(runner);
        measure(runner);
    }
    joining.clear();
    SortRows();
    if (!changers.empty()) {
        std::stable_sort(changers.begin(), changers.end(), Before);
        merged.resize(runners.size() + changers.size());
        std::merge(runners.begin(), runners.end(), changers.begin(), changers.end(), merged.begin(),
                   Before);
        runners.swap(merged);
        changers.clear();
    }
    float spread[3];
    for (int i = 0; i < 3; ++i)
        spread[i] = std::max(high[i] - low[i], 0.0f);
    ChooseAxes(spread);
    MarkRows();
}

void GridBroadphase::Load(Runner& runner) const {
    const Proxy& proxy = *runner.proxy;
    Bounds& bounds = runner.bounds;
    for (int i = 0; i < 3; ++i) {
        bounds.min[i] = proxy.m_aabbMin[i];
        bounds.max[i] = proxy.m_aabbMax[i];
    }
    runner.moved = true;
    ReadKind(runner);
    Place(runner);
}

void GridBroadphase::ReadKind(Runner& runner) const {
    runner.kind = kinds ? static_cast<std::uint8_t>(kinds->KindOf(*runner.proxy)) : 0;
}

void GridBroadphase::ReadPartners() {
    for (int kind = 0; kind < Kinds::kCount; ++kind)
        partnersOf[kind] = kinds ? kinds->PartnersOf(kind) : ~std::uint32_t{0};
}

void GridBroadphase::Place(Runner& runner) const {
    const float lo = runner.bounds.min[along];
    runner.lo = std::isnan(lo) ? INFINITY : lo;
    runner.hi = runner.bounds.max[along];
    runner.row = runner.proxy->cells.First(across);
    runner.lastRow = runner.proxy->cells.Last(across);
}

bool GridBroadphase::Before(const Runner& a, const Runner& b) {
    return a.row < b.row || (a.row == b.row && a.lo < b.lo);
}

void GridBroadphase::ChooseAxes(const float (&spread)[3]) {
    // The rows run along the widest spread and divide the next widest.
    int widest = along;
    for (int i = 0; i < 3; ++i)
        if (spread[i] > spread[widest]) widest = i;
    if (!(spread[widest] > kAxisSwitch * spread[along])) return;
    along = widest;
    const int other = (along + 1) % 3, third = (along + 2) % 3;
    across = spread[third] > spread[other] ? third : other;
    for (Runner& runner : runners)
        Place(runner);
    std::stable_sort(runners.begin(), runners.end(), Before);
}

void GridBroadphase::SortRows() {
    const std::size_t budget = kShiftsPerRunner * runners.size();
    std::size_t shifts = 0;
    for (std::size_t i = 1; i < runners.size(); ++i) {
        const Runner runner = runners[i];
        std::size_t at = i;
        for (; at > 0 && Before(runner, runners[at - 1]); --at) {
            runners[at] = runners[at - 1];
            ++shifts;
        }
        runners[at] = runner;
        if (shifts > budget) {
            std::stable_sort(runners.begin(), runners.end(), Before);
            return;
        }
    }
}

void GridBroadphase::MarkRows() {
    rows.clear();
    for (std::size_t i = 0; i < runners.size(); ++i) {
        const Runner& runner = runners[i];
        if (rows.empty() || rows.back().row != runner.row) rows.push_back({runner.row, i, i, 0});
        Row& row = rows.back();
        row.end = i + 1;
        // An infinite box makes the whole row its neighbours; a NaN one meets no one.
        const float length = runner.hi - runner.lo;
        if (length > row.widest) row.widest = length;
    }
    // Rounded up, so that no box that touches another is skipped for a rounded length.
    for (Row& row : rows)
        row.widest = std::nextafter(row.widest, INFINITY);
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
    if (proxy.home == Home::Aside) {
        for (const auto& other : proxies)
            Consider(proxy, *other);
        return;
    }
    // The boxes at rest in its cubes; two boxes sharing several cubes meet in the first of them
    // only, the one where each axis starts the range of one box or the other.
    const btVector3& min = proxy.m_aabbMin;
    const btVector3& max = proxy.m_aabbMax;
    for (const Slot& slot : proxy.covered)
        for (const Entry& entry : slot.cell->entries) {
            const Bounds& theirs = entry.bounds;
            if ((slot.starts | entry.starts) == kStartsEverywhere && min.x() <= theirs.max[0] &&
                theirs.min[0] <= max.x() && min.y() <= theirs.max[1] && theirs.min[1] <= max.y() &&
                min.z() <= theirs.max[2] && theirs.min[2] <= max.z())
                Meet(proxy, *entry.proxy);
        }
    for (Proxy* other : oversized)
        Consider(proxy, *other);
}

void GridBroadphase::FindPairsInRows() {
    // A box meets the boxes of its first row that come after it, and those of the later rows it
    // covers; two boxes that share rows thus meet once, in the row where the later of them starts.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t i = rows[r].begin; i < rows[r].end; ++i) {
            const Runner& runner = runners[i];
            MeetInRow(runner, rows[r], i + 1);
            for (std::size_t next = r + 1; next < rows.size() && rows[next].row <= runner.lastRow;
                 ++next) {
                const Row& row = rows[next];
                // The runners that begin too early to reach this one are skipped.
                const auto from =
                    std::lower_bound(runners.begin() + static_cast<std::ptrdiff_t>(row.begin),
                                     runners.begin() + static_cast<std::ptrdiff_t>(row.end),
                                     std::nextafter(runner.lo - row.widest, -INFINITY),
                                     [](const Runner& other, float lo) { return other.lo < lo; });
                MeetInRow(runner, row, static_cast<std::size_t>(from - runners.begin()));
            }
        }
}

void GridBroadphase::MeetInRow(const Runner& runner, const Row& row, std::size_t from) {
    const int a1 = (along + 1) % 3, a2 = (along + 2) % 3;
    const Bounds& own = runner.bounds;
    for (std::size_t j = from; j < row.end && runners[j].lo <= runner.hi; ++j) {
        const Runner& other = runners[j];
        const Bounds& theirs = other.bounds;
        // Both bounds along the rows too: a NaN one was listed as infinity.
        if ((runner.moved || other.moved) && (partnersOf[runner.kind] >> other.kind & 1u) &&
            own.min[along] <= theirs.max[along] && theirs.min[along] <= own.max[along] &&
            own.min[a1] <= theirs.max[a1] && theirs.min[a1] <= own.max[a1] &&
            own.min[a2] <= theirs.max[a2] && theirs.min[a2] <= own.max[a2])
            Meet(*runner.proxy, *other.proxy);
    }
}

void GridBroadphase::Consider(Proxy& proxy, Proxy& other) {
    if (&other == &proxy || other.hollow) return;
    // Two moved boxes are compared once, by the one with the lower id.
    if (other.moved && other.m_uniqueId < proxy.m_uniqueId) return;
    if (Overlap(proxy, other)) Meet(proxy, other);
}

void GridBroadphase::Meet(Proxy& proxy, Proxy& other) {
    // A pair already held stays until the boxes part; the filter decides only whether one begins.
    if (!pairs.findPair(&proxy, &other)) pairs.addOverlappingPair(&proxy, &other);
}

}  // namespace scurry
