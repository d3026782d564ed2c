/*
 * Checks how the bus lays out its seats, takes the crowd aboard hop by hop, and swells as it
 * fills. A small world is wired by hand, without the game or its data pack. Tests adjust the
 * design values first and then call Initialiation, which lays the seats and clears the landings.
 * After that, landings come either straight from CharacterArriveOnBus or from LaunchEndAnimation,
 * whose hops advance only as the world's frames run.
 */
#include "crowd/EndManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace scurry {
namespace {

// A bus with its seats 0.5 above its node, and members standing on the road behind it, driven in
// frames of 1/100 s.
class EndManagerTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 0.01;

    World world;
    Scene& scene = world.ActiveScene();
    GameObject& busObject = scene.CreateObject("Bus");
    SkinnedMeshRenderer& skin = busObject.AddComponent<SkinnedMeshRenderer>();
    EndManager& bus = busObject.AddComponent<EndManager>();
    Node& seats = scene.CreateObject("Seats", &busObject.GetNode()).GetNode();

    // Initialiation is left to the tests, so that they can still change seats, radius or threshold
    // before the layout is drawn. The fixed seed makes the random layout repeatable.
    EndManagerTest() {
        Random::Seed(7);
        busObject.GetNode().SetPosition({40, 0, 2});
        seats.SetLocalPosition({0, 0.5f, 0});
        bus.skin = &skin;
        bus.centerRef = &seats;
        bus.positionsNumber = 30;
        bus.circleradius = 1.2f;
        bus.step = 0.25f;
        bus.characterJump = {0.1f, 0.5f, Ease::Linear, 0};
        bus.jumpHeigh = 3;
        bus.percentMaxBeforeBloating = 0.5f;
    }

    // Gravity is off because there is no ground here: a waiting member would otherwise fall before
    // its hop starts. The body is linked by hand, as the bus reaches it through the member.
    Character& AddMember(float x, float z = 0) {
        GameObject& object = scene.CreateObject("Member");
        object.GetNode().SetPosition({x, 0, z});
        Character& member = object.AddComponent<Character>();
        RigidBody& body = object.AddComponent<RigidBody>();
        body.SetUseGravity(false);
        member.rigid = &body;
        return member;
    }
    // Keeps the order given, which lets a test pass an unsorted crowd. The bus stands at x = 40,
    // so the larger x is the nearer member.
    std::vector<Ref<Character>> Crowd(std::initializer_list<float> xs) {
        std::vector<Ref<Character>> crowd;
        for (float x : xs)
            crowd.push_back(&AddMember(x));
        return crowd;
    }
    // Rounds to whole frames. Truncating would lose a frame whenever the division lands just under
    // a whole number.
    void Run(double seconds) {
        const long frames = std::lround(seconds / kFrame);
        for (long i = 0; i < frames; ++i)
            world.Frame(kFrame);
    }
    // Counts landings without members or hops, so the bus's shape can be tested with no time
    // passing.
    void Land(int count) {
        for (int i = 0; i < count; ++i)
            bus.CharacterArriveOnBus();
    }
    // Seats are offsets from the seats node, which is at (40, 0.5, 2) in the world. The sum holds
    // because the bus is neither turned nor scaled.
    Vec3 Seat(std::size_t i) const { return seats.Position() + bus.points.at(i); }
};

struct ShapeCase {
    int seats;
    float threshold;
    int landed;
    float weight;
};

class BusShapeTest : public EndManagerTest, public ::testing::WithParamInterface<ShapeCase> {};

// Weight 100 is the plain bus; it falls to 0, fully bloated, as the last seats fill.
TEST_P(BusShapeTest, TheBusBloatsOnceItIsFullerThanItsThreshold) {
    const ShapeCase c = GetParam();
    // The seat count and threshold go in before the reset, ahead of the first landing.
    bus.positionsNumber = c.seats;
    bus.percentMaxBeforeBloating = c.threshold;
    bus.Initialiation();
    Land(c.landed);
    EXPECT_EQ(bus.NumberArrived(), c.landed);
    EXPECT_NEAR(skin.BlendShapeWeight(), c.weight, 0.01f);
}

// With a = ceil(seats * threshold), the weight is 100 * (1 - (landed - a) / (seats - a)), held
// within 0 and 100. For 30 seats at 0.5, a is 15, so 20 landings give 100 - 100 * 5 / 15 = 66.67.
// When a reaches the seat count the divisor is no longer positive, and the weight simply switches
// from 100 to 0 at the last seat.
INSTANTIATE_TEST_SUITE_P(
    Figures, BusShapeTest,
    ::testing::Values(ShapeCase{30, 0.5f, 0, 100}, ShapeCase{30, 0.5f, 15, 100},
                      ShapeCase{30, 0.5f, 16, 100 - 100.0f / 15}, ShapeCase{30, 0.5f, 20, 66.67f},
                      ShapeCase{30, 0.5f, 30, 0}, ShapeCase{30, 0.5f, 45, 0},
                      // a = ceil(3.4) = 4
                      ShapeCase{10, 0.34f, 4, 100}, ShapeCase{10, 0.34f, 5, 100 - 100.0f / 6},
                      // from the first landing on
                      ShapeCase{10, 0, 1, 90}, ShapeCase{10, 0, 7, 30},
                      // no seat left to bloat over: plain until full, bloated once full
                      ShapeCase{10, 1, 0, 100}, ShapeCase{10, 1, 9, 100}, ShapeCase{10, 1, 10, 0},
                      ShapeCase{30, 0.99f, 29, 100}, ShapeCase{30, 0.99f, 30, 0},
                      ShapeCase{10, 1.5f, 0, 100}, ShapeCase{10, 1.5f, 10, 0}));

// The fixture asks for 30 seats, yet none exist until Initialiation has run.
TEST_F(EndManagerTest, ABusNeverResetHasNoLandingsAndNoSeats) {
    EXPECT_EQ(bus.NumberArrived(), 0);
    EXPECT_TRUE(bus.points.empty());
}

TEST_F(EndManagerTest, AResetEmptiesABloatedBusAndLogsItsSeats) {
    bus.Initialiation();
    Land(30);
    ASSERT_EQ(skin.BlendShapeWeight(), 0);

    // Capture starts after the first reset, so the single line counted below belongs to the
    // second.
    LogCapture log;
    bus.Initialiation();
    EXPECT_EQ(bus.NumberArrived(), 0);
    EXPECT_EQ(skin.BlendShapeWeight(), 100);
    EXPECT_EQ(log.Count("Exiting with "), 1);
    EXPECT_TRUE(log.Contains("Exiting with 30 position on 30"));
}

TEST_F(EndManagerTest, SeatsAreSpacedInsideTheDiscNearestTheMiddleFirst) {
    bus.Initialiation();
    const std::vector<Vec3>& points = bus.points;
    ASSERT_EQ(points.size(), 30u);
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].y, 0);
        EXPECT_LE(glm::length(points[i]), bus.circleradius + 1e-5f);
        // The order matters beyond looks: members are given seats by index, so sorted seats fill
        // the bus from the middle outwards.
        if (i > 0) {
            EXPECT_LE(glm::length(points[i - 1]), glm::length(points[i]));
        }
        // Compares each seat with those before it, which covers each pair once.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GE(glm::distance(points[i], points[j]), bus.step) << i << " and " << j;
    }
}

TEST_F(EndManagerTest, ADiscTooSmallForItsSpacingGivesFewerSeatsAndSaysSo) {
    bus.circleradius = 1;
    bus.step = 1.5f;  // no more than three points of the unit disc lie 1.5 apart
    LogCapture log;
    bus.Initialiation();
    const std::size_t found = bus.points.size();
    // The layout is random, so only bounds can be checked. Three points on the rim can stand 1.73
    // apart, but four can manage only 1.41, which is less than the 1.5 asked for.
    EXPECT_GE(found, 1u);
    EXPECT_LE(found, 3u);
    EXPECT_TRUE(log.Contains("Exiting with " + std::to_string(found) + " position on 30"));
}

TEST_F(EndManagerTest, TheMemberNearestTheBusBoardsFirstOntoTheMiddleSeat) {
    bus.Initialiation();
    std::vector<Ref<Character>> crowd = Crowd({31, 33.5f, 30, 32});
    // Plain pointers are taken before the launch, because the launch reorders the vector and the
    // indices then mean other members. The front one is at 33.5 and the last at 30.
    Character* front = crowd[1].Get();
    Character* last = crowd[2].Get();
    bus.LaunchEndAnimation(crowd);

    ASSERT_EQ(crowd.size(), 4u);
    EXPECT_EQ(crowd.front().Get(), front) << "the crowd's own list is sorted, front-most first";
    EXPECT_EQ(crowd.back().Get(), last);
    for (const Ref<Character>& member : crowd)
        EXPECT_TRUE(member->rigid->IsKinematic()) << "physics lets go of every member at once";

    // The fourth hop starts at 0.3 s and lands at 0.8 s, so one second covers them all.
    Run(1.0);
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        const Vec3 at = crowd[i]->GetNode().Position();
        EXPECT_NEAR(glm::distance(at, Seat(i)), 0, 1e-4f) << "member " << i;
    }
}

// Hops start 0.1 s apart and last 0.5 s: ten members start at 0, 0.1, ... 0.9 s and the last
// lands at 1.4 s.
TEST_F(EndManagerTest, HopsStartOneDelayApartAndEachLandingIsCounted) {
    bus.Initialiation();
    std::vector<Ref<Character>> crowd = Crowd({10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
    bus.LaunchEndAnimation(crowd);

    // Half of the first hop's 0.5 s. The ease is linear, so the member is also half-way along the
    // line: at height 0.25, plus the jump's 3.
    Run(0.25);
    const Vec3 start = {10, 0, 0};
    const Vec3 middle = (start + Seat(0)) * 0.5f;
    EXPECT_NEAR(crowd[0]->GetNode().Position().y, middle.y + bus.jumpHeigh, 0.05f)
        << "half-way through its hop a member is the hop's height above the straight line";
    EXPECT_EQ(crowd[3]->GetNode().Position(), Vec3(7, 0, 0)) << "its hop starts at 0.3 s";

    struct Check {
        double at;
        int landed;
    };
    // The times fall midway between landings, so a frame of rounding cannot change a count. At
    // 0.85 s the hops that ended at 0.5, 0.6, 0.7 and 0.8 s make 4.
    const Check checks[] = {{0.45, 0}, {0.55, 1}, {0.85, 4}, {1.35, 9}, {1.45, 10}};
    double now = 0.25;
    for (const Check& check : checks) {
        Run(check.at - now);
        now = check.at;
        EXPECT_EQ(bus.NumberArrived(), check.landed) << "at " << check.at << " s";
    }
}

TEST_F(EndManagerTest, MembersBeyondTheSeatsShareTheSeatsFromTheMiddleAgain) {
    bus.positionsNumber = 3;
    bus.Initialiation();
    ASSERT_EQ(bus.points.size(), 3u);
    std::vector<Ref<Character>> crowd = Crowd({5, 4, 3, 2, 1});
    bus.LaunchEndAnimation(crowd);
    Run(1.5);
    EXPECT_EQ(bus.NumberArrived(), 5);
    EXPECT_EQ(skin.BlendShapeWeight(), 0);
    // Seats are reused by remainder: member 3 of 3 seats gets seat 0 and member 4 gets seat 1.
    // Five landings on three seats also leave the weight at 0 and not below it.
    EXPECT_NEAR(glm::distance(crowd[3]->GetNode().Position(), Seat(0)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(crowd[4]->GetNode().Position(), Seat(1)), 0, 1e-4f);
}

TEST_F(EndManagerTest, AnEmptyCrowdStartsNoHop) {
    bus.Initialiation();
    std::vector<Ref<Character>> crowd;
    bus.LaunchEndAnimation(crowd);
    Run(1);
    EXPECT_EQ(bus.NumberArrived(), 0);
    EXPECT_EQ(skin.BlendShapeWeight(), 100);
}

// The player may continue while members are still in the air: the reset calls their hops off, so
// no landing counts on the new level's empty bus, even in the frame before the old level is gone.
TEST_F(EndManagerTest, AResetCallsOffTheHopsStillInTheAir) {
    bus.Initialiation();
    std::vector<Ref<Character>> crowd = Crowd({3, 2, 1});
    bus.LaunchEndAnimation(crowd);
    // The first hop is four fifths done and would land at 0.5 s, so nothing has been counted yet
    // and all three hops are under way.
    Run(0.4);
    const Vec3 inTheAir = crowd[0]->GetNode().Position();
    bus.Initialiation();
    // Long enough for all three hops to have landed had they survived the reset. The member stays
    // exactly where it was, neither finishing its hop nor returning.
    Run(1);
    EXPECT_EQ(bus.NumberArrived(), 0);
    EXPECT_EQ(skin.BlendShapeWeight(), 100);
    EXPECT_EQ(crowd[0]->GetNode().Position(), inTheAir);
}

// Turns each report into one line of text, with warnings marked, so a test can compare field,
// severity and message together.
class RecordedChecks : public CheckReport {
  public:
    std::vector<std::string> lines;
    void Error(std::string_view field, std::string message) override {
        lines.push_back(std::string(field) + ": " + message);
    }
    void Warning(std::string_view field, std::string message) override {
        lines.push_back(std::string(field) + ": warning: " + message);
    }
};

TEST_F(EndManagerTest, DesignValuesThatBreakTheBusAreReported) {
    bus.positionsNumber = 0;
    // Exactly 1 is already outside the half-open range. It earns only a warning because the bus
    // still works, while a bus with no seats is an error.
    bus.percentMaxBeforeBloating = 1;
    RecordedChecks checks;
    bus.Validate(checks);
    EXPECT_THAT(checks.lines,
                ::testing::UnorderedElementsAre(
                    "positionsNumber: the bus needs at least one seat",
                    "percentMaxBeforeBloating: warning: should lie in [0, 1): the bus will not "
                    "bloat before it is full"));
}

}  // namespace
}  // namespace scurry
