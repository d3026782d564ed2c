/*
 * Runs the data check on a good pack, a broken one and a missing folder, and compares the exit
 * status and the printed text. Success gives 0 and both kinds of failure give 2; the output goes
 * to a stream passed in, so the tests can read it.
 */
#include "DataTestTypes.h"

#include "platform/data/CheckDataCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace scurry {
namespace {

using ::testing::HasSubstr;

TEST(CheckDataCommandTest, GoodPackPrintsASummaryAndSucceeds) {
    test::TestTypes types;
    std::ostringstream out;
    EXPECT_EQ(CheckDataCommand(SCURRY_DATA_FIXTURES "/good", types.Types(), out), 0);
    // Nouns follow their counts: 2 scenes but 1 template.
    EXPECT_EQ(out.str(), "data OK: 2 scenes, 1 template, 4 records, 1 text\n");
}

TEST(CheckDataCommandTest, BrokenPackPrintsEveryFaultAndFails) {
    test::TestTypes types;
    std::ostringstream out;
    const std::string folder = SCURRY_DATA_FIXTURES "/three_faults";
    EXPECT_EQ(CheckDataCommand(folder, types.Types(), out), 2);
    EXPECT_THAT(out.str(), HasSubstr("templates/Bike.json: /components/0/fields/speed: "));
    EXPECT_THAT(out.str(), HasSubstr("records.json: /0/fields/widht: "));
    EXPECT_THAT(out.str(), HasSubstr("Game.json: /objects/0/components/0/fields/prefab: "));
    // The closing line counts the three faults matched above.
    EXPECT_THAT(out.str(), HasSubstr(folder + ": 3 errors, the game would not start\n"));
}

TEST(CheckDataCommandTest, AMissingFolderIsCalledMissing) {
    test::TestTypes types;
    std::ostringstream out;
    EXPECT_EQ(CheckDataCommand("/nonexistent/pack", types.Types(), out), 2);
    // Compared whole, so no fault about an unreadable pack.json may be printed besides.
    EXPECT_EQ(out.str(),
              "/nonexistent/pack: no such folder; give --check-data the folder of a pack\n");
}

}  // namespace
}  // namespace scurry
