// The default pack's crowd formation.
#include "support/GameFixture.h"

#include "crowd/Player.h"
#include "flow/GameManager.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

class CrowdInTheGameTest : public test::GameFixture {};

// The slots are drawn at random each level; a layout short of the largest crowd would stack the
// extra members on one slot.
TEST_F(CrowdInTheGameTest, EveryResetLaysAFormationSlotForEachMemberTheCrowdCanHold) {
    StartGame();
    GameManager& flow = *GameManager::instance;
    for (int reset = 0; reset < 100; ++reset) {
        const Player& crowd = *flow.currentPlayer;
        ASSERT_EQ(static_cast<int>(crowd.possiblePositions.size()), crowd.maxPeopleInCrowd)
            << "after reset " << reset;
        flow.ResetForNewGame();
    }
}

}  // namespace
}  // namespace scurry
