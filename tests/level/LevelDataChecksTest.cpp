#include "flow/GameTypes.h"
#include "platform/data/DataPack.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace scurry {
namespace {

using ::testing::UnorderedElementsAre;

std::vector<std::string> FaultsOf(const std::string& pack) {
    ComponentRegistry components = GameComponents();
    RecordRegistry records = GameRecords();
    DataPack::LoadResult loaded =
        DataPack::Load(std::string(SCURRY_TEST_FIXTURES) + "/data/" + pack, {components, records});
    std::vector<std::string> lines;
    for (const Fault& fault : loaded.faults)
        lines.push_back(fault.ToString());
    return lines;
}

TEST(LevelDataChecksTest, DataThatWouldCrashOrHangTheGameIsRefusedAndSlipsAreWarned) {
    EXPECT_THAT(FaultsOf("game_checks"),
                UnorderedElementsAre(
                    "records.json: /0/fields/movingObjectprefabs: a train needs two vehicle "
                    "templates: the locomotive, then the wagon",
                    "records.json: /1/fields/roadprefabs: a lane kind needs at least one ground "
                    "tile template",
                    "records.json: /1/fields/depth: must be above 0: the ground tiles are laid "
                    "this far apart",
                    "records.json: /3/fields/checkPointNumber: must be at least 1: a level without "
                    "checkpoints can never be won",
                    "records.json: /3/fields/boatChance: warning: boatChance + trainChance is "
                    "above 1: no lane of this row carries cars or bikes",
                    "scenes/Game.json: /objects/0/components/0/fields/allProgression: the "
                    "difficulty table needs at least one row",
                    "scenes/Game.json: /objects/1/components/0/fields/allProgression: warning: the "
                    "first row starts at level 3: lower levels pick no row of their own",
                    "scenes/Game.json: /objects/1/components/0/fields/allProgression: warning: "
                    "rows are out of order: row 1 starts before the row above it",
                    "scenes/Game.json: /objects/2/components/0/fields/allMultipliers: the pickup "
                    "kinds' weights add up to less than 1: no pickup could be drawn",
                    "scenes/Game.json: /objects/2/components/0/fields/checkPointWidth: must be "
                    "above 0: the ground strips are this wide",
                    "scenes/Game.json: /objects/2/components/0/fields/hapticS: no sprite named "
                    "\"haptic_of\"",
                    "scenes/Game.json: /objects/3/components/0/fields/sprite: no sprite named "
                    "\"stra\""));
}

}  // namespace
}  // namespace scurry
