/*
 * Builds levels from seeded random draws and checks what was laid down: the order and widths of
 * rows, names, floors, checkpoint labels, traffic, pickups and the crowd's place. A test first
 * adjusts the progression row or the lane kinds, then calls Generate, and then reads the scene
 * back through Rows or Lanes, because the settings have to be in place before the level is built.
 * Row types are recovered from object names, so the helpers depend on the exact naming scheme the
 * tests also check. The chance table tests skip Generate and call GetRoadChances directly. Every
 * level is rebuilt from its seed, so a failure can be repeated by using the same seed and
 * settings.
 */
#include "LevelFixture.h"

#include "crowd/EndManager.h"
#include "crowd/Player.h"
#include "flow/PrefAndConst.h"
#include "platform/path/BezierPathComponent.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "traffic/Car.h"
#include "traffic/Line.h"
#include "traffic/Multiplier.h"
#include "traffic/TrainWarner.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <string>

namespace scurry::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::StartsWith;

// Ground and CheckPoint rows share one width, while a Road takes the width of its lane kind and a
// Median that of terrePlein.
enum class RowType { Ground, Road, Median, CheckPoint };

// One strip of the level. The object pointer is borrowed from the scene, so a LaidRow is of use
// only until the next Generate clears the level it came from.
struct LaidRow {
    RowType type;
    GameObject* object;
    // The row's centre, not its near edge: a row of width 4 that begins at x = 8 is found at 10.
    float x;
};

// Turns the flat list of generated objects into typed rows, so that tests can reason about order
// and width. Only names tell the rows apart; an object whose name matches no pattern is skipped
// without a failure, so a renamed row shows up as a wrong count or sequence.
class LevelLayoutTest : public LevelFixture {
  protected:
    /// The rows of the level by their names, in order of increasing x; the crowd is left out.
    std::vector<LaidRow> Rows() {
        // Generated has already dropped objects that are waiting to be destroyed, so rows of the
        // previous level do not mix with the new ones.
        std::vector<LaidRow> rows;
        for (GameObject* object : Generated()) {
            const std::string& name = object->name;
            RowType type;
            if (name == "Ground First Line")
                type = RowType::Ground;
            else if (name.starts_with("Terre plein n°"))
                type = RowType::Median;
            else if (name.starts_with("Check point n°"))
                type = RowType::CheckPoint;
            else if (name.starts_with("Road "))
                type = RowType::Road;
            else
                continue;
            rows.push_back({type, object, object->GetNode().Position().x});
        }
        // The sort makes the result independent of creation order, and its stability keeps
        // creation order for rows at the same x.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const LaidRow& a, const LaidRow& b) { return a.x < b.x; });
        return rows;
    }

    /// The lane kind of a road, by the name it was given.
    const RoadData& KindOf(const GameObject& road) {
        // The match includes the " n°" after the kind's name, so a kind whose name merely begins
        // another's cannot be taken for it. The loop variable refers to an entry of a temporary
        // list, but the result refers to the RoadData behind it. Calling this with a median or
        // ground row throws.
        Level& level = TheLevel();
        for (const Ref<RoadData>& kind :
             {level.roadBike, level.roadCar, level.roadTrain, level.roadBoat})
            if (road.name.starts_with("Road " + kind->Name() + " n°")) return *kind;
        throw std::runtime_error("no lane kind named in " + road.name);
    }

    float Width(const LaidRow& row) {
        switch (row.type) {
            case RowType::Road:
                return KindOf(*row.object).width;
            case RowType::Median:
                return TheLevel().terrePlein->width;
            default:
                return PrefAndConst::instance->checkPointWidth;
        }
    }

    // Checkpoint rows are left out too, so neighbours in this list may belong to different
    // sections. A median's successor is still a road of its own section, as a median needs at
    // least two roads after it.
    std::vector<LaidRow> Lanes() {
        std::vector<LaidRow> lanes;
        for (const LaidRow& row : Rows())
            if (row.type == RowType::Road || row.type == RowType::Median) lanes.push_back(row);
        return lanes;
    }

    // The result points into a static list that the next call replaces, so use one result before
    // asking for another. Throwing instead of returning null makes a test fail with a clear
    // message when the draws gave no such road.
    const LaidRow& FirstRoadOf(const std::string& kindName) {
        static std::vector<LaidRow> rows;
        rows = Rows();
        for (const LaidRow& row : rows)
            if (row.type == RowType::Road && KindOf(*row.object).Name() == kindName) return row;
        throw std::runtime_error("no " + kindName + " road in the level");
    }

    // Looks at direct children only; a component on the parent itself or on a grandchild is not
    // found.
    template <class T>
    std::vector<T*> ChildrenWith(const GameObject& parent) {
        std::vector<T*> found;
        for (Node* child : parent.GetNode().Children())
            if (T* component = child->GetGameObject().GetComponent<T>()) found.push_back(component);
        return found;
    }

    static constexpr float kLaneLength = 60;  // the fixture's RoadStart and RoadEnd
};

// Each seed gives another mix of roads and medians, so these are rules that hold whatever is
// drawn, not one expected level. The trace names the seed, which is enough to rebuild a failing
// level.
TEST_F(LevelLayoutTest, LayoutInvariantsHoldOverManySeeds) {
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Generate(seed);
        const std::vector<LaidRow> rows = Rows();
        const float w = PrefAndConst::instance->checkPointWidth;

        // Three ground rows before the start, seven after the last checkpoint.
        ASSERT_GE(rows.size(), 10u + 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(rows[i].type, RowType::Ground);
        // The subtraction is unsigned and would wrap around on a short list, which is why the size
        // is asserted before any row is indexed.
        for (std::size_t i = rows.size() - 7; i < rows.size(); ++i)
            EXPECT_EQ(rows[i].type, RowType::Ground);
        EXPECT_EQ(rows[rows.size() - 8].type, RowType::CheckPoint);
        // Three ground rows of width w end at x = 0, so their centres are at -2.5w, -1.5w and
        // -0.5w.
        EXPECT_FLOAT_EQ(rows[0].x, -2.5f * w);

        // Between them, rows sit edge to edge from x = 0.
        float sum = 0;
        int checkpoints = 0;
        int roadsInSection = 0;
        std::vector<int> roadsPerSection;
        // Kept across medians and checkpoints, so the rule against two noMulti roads in a row also
        // covers the last road of one section and the first of the next.
        const RoadData* previousKind = nullptr;
        for (std::size_t i = 3; i < rows.size() - 7; ++i) {
            const LaidRow& row = rows[i];
            const float width = Width(row);
            // The sum is the row's near edge, so its centre lies half a width further. With rows
            // of width 4 and 6, the centres are 2 and 7 and the sum ends at 10.
            EXPECT_FLOAT_EQ(row.x, sum + width / 2) << row.object->name;
            sum += width;
            if (row.type == RowType::Median) {
                EXPECT_NE(rows[i - 1].type, RowType::Median) << "two medians side by side";
                EXPECT_NE(i, 3u) << "the first lane of the level is a road";
                // A median is never placed before the last road of its section.
                int roadsAfter = 0;
                // The walk has no bound of its own and relies on a checkpoint row closing the
                // section. Two roads must follow: the one the median precedes and at least one
                // more.
                for (std::size_t j = i + 1; rows[j].type != RowType::CheckPoint; ++j)
                    roadsAfter += rows[j].type == RowType::Road;
                EXPECT_GE(roadsAfter, 2) << row.object->name;
            } else if (row.type == RowType::Road) {
                const RoadData& kind = KindOf(*row.object);
                EXPECT_FALSE(previousKind && previousKind->noMulti && kind.noMulti)
                    << "two roads without pickups follow each other: " << row.object->name;
                previousKind = &kind;
                // Road numbers start again from 0 in each section, while checkpoint numbers run
                // through the whole level.
                EXPECT_EQ(row.object->name,
                          "Road " + kind.Name() + " n°" + std::to_string(roadsInSection));
                ++roadsInSection;
            } else if (row.type == RowType::CheckPoint) {
                EXPECT_EQ(row.object->name, "Check point n°" + std::to_string(checkpoints));
                ++checkpoints;
                roadsPerSection.push_back(roadsInSection);
                roadsInSection = 0;
            }
        }
        EXPECT_EQ(checkpoints, Row().checkPointNumber);
        // One draw of the road count for the whole level.
        EXPECT_EQ(std::count(roadsPerSection.begin(), roadsPerSection.end(), roadsPerSection[0]),
                  static_cast<long>(roadsPerSection.size()));
        // The lower bound is included and the upper one is not, so a range of 2 to 5 gives 2, 3 or
        // 4 roads. Tests that need an exact count set both to the same value.
        EXPECT_GE(roadsPerSection[0], Row().minRoadNumber);
        EXPECT_LT(roadsPerSection[0], Row().maxRoadNumber);
        EXPECT_FLOAT_EQ(TheLevel().currentRoadWidth, sum);
        // The end object stands 5 past the far edge of the last checkpoint row, within or beyond
        // the ground rows that begin at that edge.
        EXPECT_EQ(Game().endScript->GetNode().Position(), Vec3(sum + 5, 0, 0));
        EXPECT_FLOAT_EQ(rows[rows.size() - 7].x, sum + 0.5f * w);
    }
}

// A chance of 1 places a median wherever the rules allow one, so the loop is sure to have
// something to check; the final count guards against passing on an empty set.
TEST_F(LevelLayoutTest, MediansAreNamedAfterTheRoadThatFollowsThemAndCarryAWallOnTheCrossing) {
    Row().terrePleinChance = 1;
    Generate(3);
    const std::vector<LaidRow> lanes = Lanes();
    int medians = 0;
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        if (lanes[i].type != RowType::Median) continue;
        ++medians;
        const std::string& next = lanes[i + 1].object->name;
        // The degree sign can take more than one byte, so the length of the marker is measured
        // rather than written as 2. "Road Car n°4" leaves "4", and the median before it must be
        // "Terre plein n°4".
        const std::string index = next.substr(next.rfind("n°") + std::string("n°").size());
        EXPECT_EQ(lanes[i].object->name, "Terre plein n°" + index);
        // Grass tiles along the lane, then the wall, placed on the crowd's line z = 0.
        Node& median = lanes[i].object->GetNode();
        // Fifteen tiles of length 4 cover the lane's 60, at local z from 0 to 56; the wall is the
        // sixteenth child.
        ASSERT_EQ(median.ChildCount(), 15u + 1);
        for (std::size_t t = 0; t < 15; ++t) {
            EXPECT_THAT(median.Child(t)->GetGameObject().name,
                        ::testing::AnyOf("GrassTile", "Flowers"));
            EXPECT_EQ(median.Child(t)->LocalPosition(), Vec3(0, 0, 4.0f * t));
        }
        GameObject& wall = median.Child(15)->GetGameObject();
        EXPECT_EQ(wall.name, "Wall");
        EXPECT_EQ(wall.GetNode().Position(), Vec3(median.Position().x, 0, 0));
    }
    EXPECT_GT(medians, 0);
}

// A single box per row carries whatever stands there, so there are no seams between tile
// colliders. Lanes must have none on the road object itself.
TEST_F(LevelLayoutTest, GroundRowsAndMediansStandOnOneFloorUnderAllTheirTilesAndLanesOnNone) {
    Row().terrePleinChance = 1;
    Generate(4);
    int medians = 0;
    for (const LaidRow& row : Rows()) {
        SCOPED_TRACE(row.object->name);
        const std::vector<BoxCollider*> floors = row.object->GetComponents<BoxCollider>();
        if (row.type == RowType::Road) {
            EXPECT_TRUE(floors.empty());
            continue;
        }
        medians += row.type == RowType::Median;
        ASSERT_EQ(floors.size(), 1u);
        const BoxCollider& floor = *floors.front();
        EXPECT_FALSE(floor.IsTrigger());
        // As wide as the row, from the first tile's start to the last tile's end, its top at
        // the tiles' surface.
        EXPECT_EQ(floor.Size(), Vec3(Width(row), 1, kLaneLength));
        // The box is 1 high and centred at -0.49, so its top is at -0.49 + 0.5 = 0.01.
        EXPECT_EQ(floor.Center(), Vec3(0, 0.01f - 0.5f, kLaneLength / 2));
    }
    EXPECT_GT(medians, 0);
}

// Checks the floors through the physics step rather than by their numbers: a collider of the right
// size that does not hold a body would fail here.
TEST_F(LevelLayoutTest, WhatFallsOnAMedianOrACheckpointRowComesToRestOnItsSurface) {
    Row().terrePleinChance = 1;
    Generate(4);
    constexpr float kRadius = 0.3f;
    std::vector<std::pair<std::string, RigidBody*>> weights;
    for (const LaidRow& row : Rows()) {
        if (row.type != RowType::Median && row.type != RowType::CheckPoint) continue;
        // Between the tiles' seams, and away from the checkpoint's trigger at z = 0.
        const Vec3 start = row.object->GetNode().Position();
        // Tiles are 4 long, so 2 is the middle of the first and 37.5 lies inside the tenth, from
        // 36 to 40. The row starts at z = -30, which puts the trigger at 30 along it.
        for (const float along : {2.0f, 37.5f}) {
            GameObject& weight = world.ActiveScene().CreateObject("Weight");
            weight.GetNode().SetPosition(start + Vec3(0, 2, along));
            weight.AddComponent<SphereCollider>().SetRadius(kRadius);
            weights.emplace_back(row.object->name, &weight.AddComponent<RigidBody>());
        }
    }
    ASSERT_FALSE(weights.empty());
    // The steps add up to 3, enough for the spheres to drop from a height of 2 and settle. A
    // sphere at rest has its centre one radius above the surface, at 0.31.
    for (int i = 0; i < 150; ++i)
        world.Frame(0.02);
    for (const auto& [row, body] : weights)
        EXPECT_NEAR(body->Position().y, 0.01f + kRadius, 0.02f) << row;
}

// With a single road there is no second road to follow a median, so even a chance of 1 places
// none.
TEST_F(LevelLayoutTest, OneRoadPerSectionNeverGetsAMedianAndNoRoadsLeavesOnlyCheckpoints) {
    Row().terrePleinChance = 1;
    Row().minRoadNumber = Row().maxRoadNumber = 1;
    Generate(5);
    std::vector<RowType> types;
    for (const LaidRow& row : Rows())
        types.push_back(row.type);
    const std::vector<RowType> expected{
        RowType::Ground,     RowType::Ground, RowType::Ground,     RowType::Road,
        RowType::CheckPoint, RowType::Road,   RowType::CheckPoint, RowType::Road,
        RowType::CheckPoint, RowType::Ground, RowType::Ground,     RowType::Ground,
        RowType::Ground,     RowType::Ground, RowType::Ground,     RowType::Ground};
    EXPECT_EQ(types, expected);

    // Equal bounds of 0 are a valid setting: the sections are empty, and the three checkpoint rows
    // alone make up the width.
    Row().minRoadNumber = Row().maxRoadNumber = 0;
    Generate(5);
    EXPECT_TRUE(Lanes().empty());
    EXPECT_FLOAT_EQ(TheLevel().currentRoadWidth, 3 * PrefAndConst::instance->checkPointWidth);
}

TEST_F(LevelLayoutTest, AMedianMayOpenALaterSectionRightAfterItsCheckpoint) {
    Row().terrePleinChance = 1;
    Row().minRoadNumber = Row().maxRoadNumber = 2;
    Generate(9);
    std::vector<RowType> types;
    for (const LaidRow& row : Rows())
        types.push_back(row.type);
    // The first section opens with a road; the flag "the last lane was a road" survives its
    // checkpoint row, so each later section opens with a median.
    const std::vector<RowType> first{RowType::Road, RowType::Road, RowType::CheckPoint};
    const std::vector<RowType> later{RowType::Median, RowType::Road, RowType::Road,
                                     RowType::CheckPoint};
    // Three ground rows, a first section of 3 rows, two later ones of 4, and seven ground rows
    // make 21.
    ASSERT_EQ(types.size(), 3u + 3 + 4 + 4 + 7);
    EXPECT_EQ(std::vector<RowType>(types.begin() + 3, types.begin() + 6), first);
    EXPECT_EQ(std::vector<RowType>(types.begin() + 6, types.begin() + 10), later);
    EXPECT_EQ(std::vector<RowType>(types.begin() + 10, types.begin() + 14), later);
}

// One setting of the chance table with its expected content. A kind that is not allowed counts as
// having no share, whatever its chance says.
struct ChanceCase {
    float boatChance;
    float trainChance;
    bool boatAllowed;
    bool trainAllowed;
    CommonObstacleChoice choice;
    std::vector<std::pair<std::string, int>> counts;  // kind name and entries, in table order
};

class ChanceTableTest : public LevelFixture, public ::testing::WithParamInterface<ChanceCase> {};

// Counts runs of equal kinds rather than totals, so the table's order is checked as well: a kind
// split into two runs would appear twice and fail. Kinds without entries do not appear at all.
TEST_P(ChanceTableTest, HoldsEachKindAsManyTimesAsItsShareInHundredths) {
    const ChanceCase& c = GetParam();
    Row().boatChance = c.boatChance;
    Row().trainChance = c.trainChance;
    Game().boatAllowed = c.boatAllowed;
    Game().trainAllowed = c.trainAllowed;
    Game().obstacleChoice = c.choice;
    std::vector<std::pair<std::string, int>> counts;
    for (const Ref<RoadData>& kind : TheLevel().GetRoadChances()) {
        if (counts.empty() || counts.back().first != kind->Name())
            counts.emplace_back(kind->Name(), 0);
        ++counts.back().second;
    }
    EXPECT_EQ(counts, c.counts);
}

// Car or Bike fills what trains and boats leave of 100: 100 - 20 - 30 = 50, and 70 once trains are
// not allowed. When the special shares reach or pass 100, the common kind gets nothing and the
// table is not cut back: 99 + 25 gives 124 entries.
INSTANTIATE_TEST_SUITE_P(
    Shares, ChanceTableTest,
    ::testing::Values(
        ChanceCase{0.3f,
                   0.2f,
                   true,
                   true,
                   CommonObstacleChoice::OnlyCar,
                   {{"Car", 50}, {"Train", 20}, {"Boat", 30}}},
        ChanceCase{0.3f, 0.2f, false, false, CommonObstacleChoice::OnlyBike, {{"Bike", 100}}},
        ChanceCase{
            0.3f, 0.2f, true, false, CommonObstacleChoice::OnlyCar, {{"Car", 70}, {"Boat", 30}}},
        // Truncated toward zero in float arithmetic.
        ChanceCase{0.255f,
                   0.999f,
                   true,
                   true,
                   CommonObstacleChoice::OnlyCar,
                   {{"Train", 99}, {"Boat", 25}}},
        ChanceCase{0.6f,
                   0.4f,
                   true,
                   true,
                   CommonObstacleChoice::OnlyBike,
                   {{"Train", 40}, {"Boat", 60}}}));

// The choice is drawn once per table, not per entry, so all 100 entries must be the same kind.
// Forty seeds are there to see both outcomes.
TEST_F(LevelLayoutTest, CarOrBikeGivesALevelEitherCarsOrBikesNeverBoth) {
    Game().obstacleChoice = CommonObstacleChoice::CarOrBike;
    Game().boatAllowed = Game().trainAllowed = false;
    std::map<std::string, int> levels;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Random::Seed(seed);
        const std::vector<Ref<RoadData>> table = TheLevel().GetRoadChances();
        ASSERT_EQ(table.size(), 100u);
        EXPECT_TRUE(std::all_of(table.begin(), table.end(),
                                [&table](const Ref<RoadData>& kind) { return kind == table[0]; }));
        ++levels[table[0]->Name()];
    }
    EXPECT_GT(levels["Car"], 0);
    EXPECT_GT(levels["Bike"], 0);
}

struct LabelCase {
    int checkpoints;
    std::vector<std::string> labels;
};

// Runs the label test once per checkpoint count, each on a freshly built level.
class CheckPointLabelTest : public LevelFixture, public ::testing::WithParamInterface<LabelCase> {};

// Checkpoint j of n shows 100 * (j + 1) / n. Exact halves go to the even neighbour: with 8
// checkpoints, 12.5 becomes 12 and 37.5 becomes 38, where rounding half up would give 13.
TEST_P(CheckPointLabelTest, LabelsShowTheShareOfTheCrossingRoundedHalfToEven) {
    Row().checkPointNumber = GetParam().checkpoints;
    Generate(11);
    const std::vector<Ref<CheckPoint>>& checkpoints = TheLevel().allCheckpoints;
    std::vector<std::string> labels;
    for (std::size_t j = 0; j < checkpoints.size(); ++j) {
        const CheckPoint& checkpoint = *checkpoints[j];
        labels.push_back(checkpoint.text->text);
        EXPECT_EQ(checkpoint.text->Color(), PrefAndConst::instance->checkPointTextUnvalidated);
        EXPECT_EQ(checkpoint.cadre->DrawnMaterial(0).baseColour,
                  PrefAndConst::instance->checkPointTextUnvalidated);
        // Only the last checkpoint hides its flag pole.
        EXPECT_EQ(checkpoint.flagPole->GetGameObject().ActiveSelf(), j + 1 < checkpoints.size());
        EXPECT_EQ(checkpoint.GetNode().Position().z, 0);
        // The checkpoint sits on the centre line of its row, which is its parent, and at z = 0 on
        // the crowd's line.
        EXPECT_EQ(checkpoint.GetNode().Position().x, checkpoint.GetNode().Parent()->Position().x);
        if (j > 0) {
            EXPECT_GT(checkpoint.GetNode().Position().x,
                      checkpoints[j - 1]->GetNode().Position().x);
        }
    }
    EXPECT_EQ(labels, GetParam().labels);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, CheckPointLabelTest,
    ::testing::Values(LabelCase{1, {"100%"}}, LabelCase{3, {"33%", "67%", "100%"}},
                      LabelCase{8, {"12%", "25%", "38%", "50%", "62%", "75%", "88%", "100%"}}));

// A train chance of 1 with one road and one checkpoint leaves a level whose only lane is a train
// lane. The pickup chance is set to 1 as well, so that a missing pickup is due to the lane kind
// and not to the draw.
TEST_F(LevelLayoutTest, ATrainLaneHoldsALocomotiveAndTenWagonsNineApartWithAWarnerAtItsMiddle) {
    Row().trainChance = 1;
    Row().boatChance = 0;
    Row().multiChanceAppear = 1;
    Row().minRoadNumber = Row().maxRoadNumber = 1;
    Row().checkPointNumber = 1;
    Generate(21);
    const LaidRow& road = FirstRoadOf("Train");
    Line& line = *road.object->GetComponent<Line>();
    ASSERT_EQ(line.allCars.size(), 11u);
    const Car& locomotive = *line.allCars[0];
    EXPECT_EQ(locomotive.GetGameObject().name, "Locomotive");
    EXPECT_FALSE(locomotive.parentScript) << "a locomotive never leaves its lane's list";
    EXPECT_GE(locomotive.speed, 10 * Row().minRoadSpeed);
    EXPECT_LE(locomotive.speed, 10 * Row().maxRoadSpeed);
    EXPECT_GE(locomotive.distanceTravelled, 0);
    // The track is 60 + 2 * 500 = 1060 long, and the locomotive may start anywhere on it.
    EXPECT_LE(locomotive.distanceTravelled, kLaneLength + 1000);
    for (int i = 1; i <= 10; ++i) {
        const Car& wagon = *line.allCars[i];
        EXPECT_EQ(wagon.GetGameObject().name, "Wagon");
        EXPECT_EQ(wagon.parentScript.Get(), &line);
        EXPECT_EQ(wagon.speed, locomotive.speed);
        // Wagons trail by distance along the shared path and may start before its beginning: with
        // the locomotive at 20, the first wagon is at 11 and the third at -7.
        EXPECT_FLOAT_EQ(wagon.distanceTravelled, locomotive.distanceTravelled - 9.0f * i);
        EXPECT_EQ(wagon.followedPath.Get(), locomotive.followedPath.Get());
    }
    const std::vector<TrainWarner*> warners = ChildrenWith<TrainWarner>(*road.object);
    ASSERT_EQ(warners.size(), 1u);
    const std::vector<Vec3>& points = locomotive.followedPath->ControlPoints();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(warners[0]->GetNode().Position(), points[1]);
    EXPECT_NEAR(points[1].z, 0, 1e-4f) << "the middle of a lane from z = -30 to 30";
    // The distance grows with the drawn speed, so the warning time stays the same: a locomotive at
    // speed 50 gives 200.
    EXPECT_FLOAT_EQ(warners[0]->closeDistance, 4 * locomotive.speed);
    EXPECT_EQ(warners[0]->trainTrack.Get(), &line);
    // The track overshoots the playfield by 500 at both ends.
    EXPECT_FLOAT_EQ(std::abs(points[0].z), 530);
    EXPECT_FLOAT_EQ(std::abs(points[2].z), 530);
    EXPECT_FALSE(line.multi) << "train lanes never carry a pickup";
    EXPECT_TRUE(ChildrenWith<Multiplier>(*road.object).empty());
}

// With trains and boats off, every road is an ordinary lane with exactly three vehicles, and a
// pickup chance of 1 makes the pickup certain.
TEST_F(LevelLayoutTest, OrdinaryLanesSpaceTheirVehiclesAlongTheirPathAndMayCarryAPickup) {
    Row().trainChance = Row().boatChance = 0;
    Row().multiChanceAppear = 1;
    Row().minCarPerRoad = Row().maxCarPerRoad = 3;
    Generate(4);
    int laneCounter = 0;
    for (const LaidRow& lane : Lanes()) {
        // Medians count too, so the ID is the lane's place among roads and medians, starting from
        // 1. A road that follows one road and one median gets 3.
        ++laneCounter;
        if (lane.type != RowType::Road) continue;
        SCOPED_TRACE(lane.object->name);
        const Line& line = *lane.object->GetComponent<Line>();
        ASSERT_EQ(line.allCars.size(), 3u);
        float previous = 0;
        const BezierPathComponent* path = line.allCars[0]->followedPath.Get();
        for (const Ref<Car>& car : line.allCars) {
            EXPECT_THAT(car->GetGameObject().name, ::testing::AnyOf("RedCar", "BlueCar"));
            // The first gap is measured from the start of the path. Three gaps of at most 20 keep
            // the last vehicle within the lane's length of 60.
            const float gap = car->distanceTravelled - previous;
            // Between vehiculeDepth + 5 = 8 and L / n = 20.
            EXPECT_GE(gap, 8 - 1e-4f);
            EXPECT_LE(gap, 20 + 1e-4f);
            previous = car->distanceTravelled;
            EXPECT_EQ(car->parentScript.Get(), &line);
            EXPECT_EQ(car->followedPath.Get(), path);
            EXPECT_EQ(car->speed, line.allCars[0]->speed);
            EXPECT_GE(car->speed, Row().minRoadSpeed);
            EXPECT_LE(car->speed, Row().maxRoadSpeed);
        }
        // Three control points down the lane's middle, from one end to the other.
        const std::vector<Vec3>& points = path->ControlPoints();
        ASSERT_EQ(points.size(), 3u);
        for (const Vec3& p : points)
            EXPECT_NEAR(p.x, lane.x, 0.01f);
        EXPECT_FLOAT_EQ(std::abs(points[0].z - points[2].z), kLaneLength);
        EXPECT_FLOAT_EQ(points[1].z, 0);
        ASSERT_TRUE(line.multi);
        EXPECT_EQ(line.multi->lineID, laneCounter);
        EXPECT_EQ(line.multi->GetNode().Parent(), &lane.object->GetNode());
        // Road tiles last, one per tile length along +Z.
        Node& node = lane.object->GetNode();
        const Node& lastTile = *node.Child(node.ChildCount() - 1);
        EXPECT_EQ(lastTile.LocalPosition(), Vec3(0, 0, 4 * 14));
    }
}

// Direction is drawn per lane and shows in the order of the control points: a path from z = 30 to
// -30 counts as toward near. The path is read from the road's first child, so the test depends on
// the path being created before the lane's other children.
TEST_F(LevelLayoutTest, TrafficRunsBothWaysAcrossTheLanes) {
    Row().trainChance = Row().boatChance = 0;
    int towardNear = 0;
    int towardFar = 0;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        Generate(seed);
        for (const LaidRow& lane : Lanes()) {
            if (lane.type != RowType::Road) continue;
            const std::vector<Vec3>& points = lane.object->GetNode()
                                                  .Child(0)
                                                  ->GetGameObject()
                                                  .GetComponent<BezierPathComponent>()
                                                  ->ControlPoints();
            (points[0].z > points[2].z ? towardNear : towardFar)++;
        }
    }
    EXPECT_GT(towardNear, 0);
    EXPECT_GT(towardFar, 0);
}

// Zero is a real forced count here, not a sign that none was set. The lane kind's noMulti flag is
// cleared because it would otherwise keep the pickup away.
TEST_F(LevelLayoutTest, AForcedCountOfZeroLeavesALaneEmptyThatMayStillCarryAPickup) {
    Row().trainChance = 0;
    Row().boatChance = 1;
    Row().multiChanceAppear = 1;
    TheLevel().roadBoat->objectForcedNumber = 0;
    TheLevel().roadBoat->noMulti = false;
    Generate(8);
    const LaidRow& road = FirstRoadOf("Boat");
    const Line& line = *road.object->GetComponent<Line>();
    EXPECT_TRUE(line.allCars.empty());
    EXPECT_TRUE(ChildrenWith<Car>(*road.object).empty());
    EXPECT_TRUE(line.multi);
}

// The position is drawn anew for each level, so several seeds are tried against the zone's edges.
// Forward must be +X, the direction in which the rows are laid.
TEST_F(LevelLayoutTest, TheCrowdStandsInItsSpawnZoneFacingTheCrossing) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Generate(seed);
        const Player& crowd = *Game().currentPlayer;
        EXPECT_TRUE(crowd.GetNode().IsChildOf(*Game().trash));
        const Vec3 at = crowd.GetNode().Position();
        // The fixture's zone: centre (-6, 0, 1), size 2 by 4.
        EXPECT_GE(at.x, -7);
        EXPECT_LE(at.x, -5);
        EXPECT_GE(at.z, -1);
        EXPECT_LE(at.z, 3);
        EXPECT_EQ(at.y, 0);
        const Vec3 forward = crowd.GetNode().Forward();
        EXPECT_NEAR(forward.x, 1, 1e-5f);
        EXPECT_NEAR(forward.z, 0, 1e-5f);
    }
}

// Building 77 again after 78 shows that a level depends on its seed and not on the one built
// before it. The description covers row names, positions and vehicles, so a change in the number
// or order of random draws is likely to show up in it.
TEST_F(LevelLayoutTest, TheSameSeedLaysTheSameLevel) {
    const auto describe = [this] {
        std::vector<std::string> lines;
        for (const LaidRow& row : Rows()) {
            std::string line = row.object->name + " " + std::to_string(row.x);
            if (const Line* lane = row.object->GetComponent<Line>())
                for (const Ref<Car>& car : lane->allCars)
                    line += " " + car->GetGameObject().name + "@" +
                            std::to_string(car->distanceTravelled);
            lines.push_back(line);
        }
        return lines;
    };
    Generate(77);
    const std::vector<std::string> first = describe();
    Generate(78);
    EXPECT_NE(describe(), first);
    Generate(77);
    EXPECT_EQ(describe(), first);
}

}  // namespace
}  // namespace scurry::test
