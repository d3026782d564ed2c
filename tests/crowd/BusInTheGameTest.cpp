// The default pack's bus at the end of a level.
#include "support/GameFixture.h"

#include "crowd/EndManager.h"
#include "crowd/Player.h"
#include "flow/GameManager.h"
#include "level/CheckPoint.h"
#include "level/Level.h"

#include <gtest/gtest.h>

#include <cmath>

namespace scurry {
namespace {

class BusInTheGameTest : public test::GameFixture {
  protected:
    GameManager& Game() { return *GameManager::instance; }
    EndManager& Bus() { return *Game().endScript; }
    // Reports the last checkpoint as reached directly, so the crowd need not run the level first.
    void WinAtTheLastCheckpoint() {
        Game().currentLevel->allCheckpoints.back()->CheckPointReached();
    }
};

TEST_F(BusInTheGameTest, EveryResetLaysASeatForEachMemberTheLargestCrowdCanHold) {
    StartGame();
    for (int reset = 0; reset < 20; ++reset) {
        // Checked before the reset in each pass, so the first pass covers the seats laid by the
        // start of the game itself.
        ASSERT_GE(static_cast<int>(Bus().points.size()), Game().currentPlayer->maxPeopleInCrowd)
            << "after reset " << reset;
        Game().ResetForNewGame();
    }
}

TEST_F(BusInTheGameTest, TheSurvivorsHopOntoTheSeatsAndTheBusSwellsWithThem) {
    StartGame();
    Click(Playfield());
    // Enlarges the crowd so that it passes the bloating threshold, which the last check on the
    // weight relies on.
    Game().currentPlayer->CreateFollower(30);
    const int survivors = static_cast<int>(Game().currentPlayer->crowd.size());
    ASSERT_GT(survivors, 1);

    WinAtTheLastCheckpoint();
    // A copy, so the boarding order stays at hand whatever happens to the crowd's own list during
    // the hops.
    std::vector<Ref<Character>> boarding = Game().currentPlayer->crowd;
    for (std::size_t i = 1; i < boarding.size(); ++i)
        EXPECT_GE(boarding[i - 1]->GetNode().Position().x, boarding[i]->GetNode().Position().x)
            << "the crowd's own list is in boarding order, front-most first";

    const TweenSettings& hop = Bus().characterJump;
    // Members leave one delay apart, so the last of 31 starts after 30 delays and then needs one
    // full hop.
    Seconds(hop.delay * static_cast<float>(survivors - 1) + hop.duration + 0.1f);
    EXPECT_EQ(Bus().NumberArrived(), survivors);
    const Vec3 middle = Bus().centerRef->Position();
    for (int i = 0; i < survivors; ++i) {
        // Seats are offsets from the centre reference, and the member at index i of the boarding
        // order takes seat i.
        const Vec3 seat = middle + Bus().points[static_cast<std::size_t>(i)];
        EXPECT_LT(glm::distance(boarding[static_cast<std::size_t>(i)]->GetNode().Position(), seat),
                  1e-3f)
            << "member " << i;
    }
    const int seats = Bus().positionsNumber;
    // The seats that fill before the bus starts to swell, rounded up. For example, 40 seats at 0.5
    // give a threshold of 20.
    const int threshold =
        static_cast<int>(std::ceil(Bus().percentMaxBeforeBloating * static_cast<float>(seats)));
    // The share of the remaining seats taken: with that threshold, 30 survivors fill 10 of 20, or
    // 0.5, for a weight of 50. A crowd below the threshold gives a negative share, which the clamp
    // turns into the plain weight of 100.
    const float full =
        static_cast<float>(survivors - threshold) / static_cast<float>(seats - threshold);
    EXPECT_NEAR(Bus().skin->BlendShapeWeight(), 100 - 100 * Clamp01(full), 1e-3f);
    EXPECT_LT(Bus().skin->BlendShapeWeight(), 100) << "a crowd this size swells the default bus";

    Seconds(1);
    Click(CentreOf("Canvas/WinMenu/Panel/Continue"));
    EXPECT_EQ(Bus().NumberArrived(), 0);
    EXPECT_EQ(Bus().skin->BlendShapeWeight(), 100);
}

}  // namespace
}  // namespace scurry
