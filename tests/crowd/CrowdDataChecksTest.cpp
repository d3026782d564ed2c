/*
 * Loads a fixture pack with faulty crowd settings through the game's real component and record
 * types, and checks that the loader refuses it with messages that point at the fields concerned.
 */
#include "flow/GameTypes.h"
#include "platform/data/DataPack.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace scurry {
namespace {

using ::testing::IsSupersetOf;

TEST(CrowdDataChecksTest, RealisticLooksWithoutATemplateAndFeverTimesOfZeroAreRefused) {
    ComponentRegistry components = GameComponents();
    RecordRegistry records = GameRecords();
    DataPack::LoadResult loaded = DataPack::Load(
        std::string(SCURRY_TEST_FIXTURES) + "/data/crowd_checks", {components, records});
    std::vector<std::string> lines;
    for (const Fault& fault : loaded.faults)
        lines.push_back(fault.ToString());
    // A pack with faults is not handed out at all, not even in part.
    EXPECT_FALSE(loaded.pack);
    // A superset, so further faults in the fixture pack do not fail the test, nor does their
    // order.
    EXPECT_THAT(lines, IsSupersetOf({
                           "scenes/Game.json: /objects/0/components/0/fields/"
                           "allReaslistCharacters: realistCharacter is on but there is no look "
                           "to draw crowd members from",
                           "scenes/Game.json: /objects/1/components/0/fields/timeToChargeFever: "
                           "must be above 0: the fever bar moves by 1 over it",
                           "scenes/Game.json: /objects/1/components/0/fields/timeToLoseFever: "
                           "must be above 0: the fever bar moves by 1 over it",
                       }));
    // The other direction: whatever else is reported, no fault may mention feverDuration, so the
    // check on fever times must not spread to it.
    for (const std::string& line : lines)
        EXPECT_THAT(line, ::testing::Not(::testing::HasSubstr("feverDuration")));
}

}  // namespace
}  // namespace scurry
