/*
 * Checks that loading a pack finds level data the game could not run with, and that it reports the
 * file, the place and the reason. FaultsOf loads a pack with the game's component and record types
 * and returns its faults as text, which the tests compare literally. One fixture pack collects
 * many mistakes at once. A second, sound fixture is copied and given a single textual edit per
 * case, so each fault can be traced to one cause. Warnings appear in the same list as errors, so
 * whether the pack loaded is checked separately where it matters.
 */
#include "flow/GameTypes.h"
#include "platform/data/DataPack.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace scurry {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Returns errors and warnings alike, in the order the loader gives them.
std::vector<std::string> FaultsOf(const std::filesystem::path& pack, bool* loaded = nullptr) {
    ComponentRegistry components = GameComponents();
    RecordRegistry records = GameRecords();
    DataPack::LoadResult result = DataPack::Load(pack, {components, records});
    // Written only when the caller asks for it. A pack can load and still have entries in the
    // list, so an empty list and a loaded pack are separate questions.
    if (loaded) *loaded = result.pack != nullptr;
    std::vector<std::string> lines;
    for (const Fault& fault : result.faults)
        lines.push_back(fault.ToString());
    return lines;
}

// Gives the folder of a test pack that is checked in. Tests that edit one must copy it first.
std::filesystem::path Fixture(const std::string& pack) {
    return std::filesystem::path(SCURRY_TEST_FIXTURES) / "data" / pack;
}

TEST(LevelDataChecksTest, DataThatWouldCrashOrHangTheGameIsRefusedAndSlipsAreWarned) {
    // The match is exact but ignores order: a missing fault fails the test, and so does an extra
    // one. Entries with "warning:" after the place are slips the game can live with. Changing the
    // wording of a message or adding a check that this fixture violates means updating the list.
    EXPECT_THAT(FaultsOf(Fixture("game_checks")),
                UnorderedElementsAre(
                    "records.json: /0/fields/movingObjectprefabs: a train needs two vehicle "
                    "templates: the locomotive, then the wagon",
                    "records.json: /0/fields/movingObjectprefabs/0: template \"Tile\" has no Car "
                    "on its root object: the lane could not drive it",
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
                    "scenes/Game.json: /objects/2/components/0/fields/path: not set: the level "
                    "generator instantiates each lane's path",
                    "scenes/Game.json: /objects/2/components/0/fields/multiplier: not set: the "
                    "level generator instantiates the \"+N\" pickups",
                    "scenes/Game.json: /objects/2/components/0/fields/player: template \"Tile\" "
                    "has no Player on its root object",
                    "scenes/Game.json: /objects/2/components/0/fields/trainWarner: not set: the "
                    "level generator instantiates the train warnings",
                    "scenes/Game.json: /objects/2/components/0/fields/checkPoint: not set: the "
                    "level generator instantiates the checkpoints",
                    "scenes/Game.json: /objects/2/components/0/fields/protectionWall: not set: "
                    "every grass median carries a protection wall",
                    "scenes/Game.json: /objects/2/components/0/fields/checkPointGround: not set: "
                    "the ground rows are laid with this tile",
                    "scenes/Game.json: /objects/3/components/0/fields/sprite: no sprite named "
                    "\"stra\"",
                    "scenes/Game.json: /objects/4/components/0/fields/spawnZone: required",
                    "scenes/Game.json: /objects/4/components/0/fields/RoadStart: required",
                    "scenes/Game.json: /objects/4/components/0/fields/RoadEnd: required",
                    "scenes/Game.json: /objects/4/components/1/fields/skin: required",
                    // the bus's own checks wait for its required references
                    "scenes/Game.json: /objects/4/components/1/fields/centerRef: required"));
}

TEST(LevelDataChecksTest, TheLevelFixtureAndTheDefaultPackAreSound) {
    // The fixture must not give even a warning, because the cases below rely on their one edit
    // being the sole cause of a fault.
    EXPECT_THAT(FaultsOf(Fixture("level")), IsEmpty());
    // Starts as false so that the check passes only if FaultsOf really set it.
    bool loaded = false;
    // The returned list is ignored on purpose: the default pack has to load, but warnings in it do
    // not fail this test.
    FaultsOf(SCURRY_DATA_DIR, &loaded);
    EXPECT_TRUE(loaded);
}

// One edit of the level fixture, and the fault it must produce.
struct DataFault {
    // Describes the mistake in words; it is printed when the case fails.
    const char* what;
    // The file to edit, relative to the pack. The fault may name another file, because some checks
    // judge a record by how a level uses it.
    const char* file;
    // Literal text, not a pattern. Only its first occurrence is changed, so it has to be specific
    // enough to hit the intended record.
    const char* find;
    // An empty string deletes the found text. What remains must still be valid JSON, or the pack
    // would fail for a different reason.
    const char* replace;
    // The complete line that FaultsOf returns: file, pointer and message.
    const char* fault;
};

class LevelDataFaultTest : public ::testing::TestWithParam<DataFault> {};

/// Replaces the first `find` in `file` by `replace`.
void Edit(const std::filesystem::path& file, const std::string& find, const std::string& replace) {
    std::stringstream text;
    // The whole file is read, and the temporary stream closes at the end of this statement, before
    // the same path is written again.
    text << std::ifstream(file).rdbuf();
    std::string contents = text.str();
    const std::size_t at = contents.find(find);
    // Text that is no longer in the fixture fails the test here and does not leave an unedited
    // pack to be checked. The ASSERT leaves only this helper, so the calling test goes on with the
    // failure recorded.
    ASSERT_NE(at, std::string::npos) << find;
    contents.replace(at, find.size(), replace);
    WriteFile(file, contents);
}

TEST_P(LevelDataFaultTest, IsReportedAndStopsThePackFromLoading) {
    const DataFault& c = GetParam();
    TempDir dir;
    // Each case works on its own copy, so the edits never add up.
    std::filesystem::copy(Fixture("level"), dir.path, std::filesystem::copy_options::recursive);
    Edit(dir.path / c.file, c.find, c.replace);

    // Starts as true, the opposite of the expected result, so the check below cannot pass on an
    // untouched variable.
    bool loaded = true;
    // Contains and not an exact list, because one mistake may upset several checks.
    EXPECT_THAT(FaultsOf(dir.path, &loaded), Contains(c.fault)) << c.what;
    EXPECT_FALSE(loaded) << c.what;
}

// Cars or bikes are drawn once a level: with bikes, trains and boats all noMulti, a level of
// bikes could never draw the road after its first, though a level of cars could.
TEST(LevelDataChecksTest, ALevelOfBikesThatCouldOnlyDrawNoMultiKindsIsRefused) {
    TempDir dir;
    std::filesystem::copy(Fixture("level"), dir.path, std::filesystem::copy_options::recursive);
    // Lets a level be made of bikes as well as cars. In the fixture as it stands it is cars only,
    // which would hide the problem.
    Edit(dir.path / "scenes/Game.json", R"("obstacleChoice": "OnlyCar")",
         R"("obstacleChoice": "CarOrBike")");
    // Checked between the two edits to show that allowing bikes is harmless by itself, so the
    // fault below comes from the noMulti flag.
    EXPECT_THAT(FaultsOf(dir.path), IsEmpty()) << "bikes beside trains and boats";
    // Adds the flag as the first field of the Bike record. Cars stay free of it, so a level of
    // cars could still go on and only the bike variant gets stuck.
    Edit(dir.path / "records.json", R"("name": "Bike", "fields": {)",
         R"("name": "Bike", "fields": { "noMulti": true,)");

    bool loaded = true;
    // Exactly one fault is expected, and it says "in a level of bikes". The case further down that
    // flags Car gives the same message without those words.
    EXPECT_THAT(FaultsOf(dir.path, &loaded),
                UnorderedElementsAre(
                    "scenes/Game.json: /objects/0/components/0/fields/allProgression: row "
                    "\"Mixed\" can only draw lane kinds with noMulti set in a level of bikes: the "
                    "road after one of them could never be drawn"));
    EXPECT_FALSE(loaded);
}

// Most deletions take the comma after the entry with them to keep the JSON valid; the RoadEnd case
// swaps in a harmless "enabled" entry instead. Several edits to records.json are reported at
// allProgression in the scene, because the fault lies in what a row can draw from the level's lane
// kinds. The two size cases keep each value plausible by itself and fail on the estimated total:
// 30000 checkpoints come to 7830000 objects, or 261 per checkpoint, against a limit of 100000.
// These estimates are part of the expected text, so changing the fixture's counts or widths
// changes them too.
INSTANTIATE_TEST_SUITE_P(
    Faults, LevelDataFaultTest,
    ::testing::Values(
        DataFault{"a drawn kind that is not set leaves holes in the chance table",
                  "scenes/Game.json", R"("roadBoat": "Boat",)", "",
                  "scenes/Game.json: /objects/0/components/0/fields/allProgression: row \"Mixed\" "
                  "draws 30 of 100 roads from the level's roadBoat, which is not set: the lane "
                  "chance table would come out empty there"},
        DataFault{"a drawn kind without vehicle templates", "records.json",
                  R"("movingObjectprefabs": ["RedCar", "BlueCar"])", R"("movingObjectprefabs": [])",
                  "scenes/Game.json: /objects/0/components/0/fields/allProgression: row \"Mixed\" "
                  "draws \"Car\" lanes with vehicles, but that lane kind has no vehicle templates"},
        DataFault{"a lane kind without tile templates", "records.json",
                  R"("roadprefabs": ["Rails"])", R"("roadprefabs": [])",
                  "records.json: /2/fields/roadprefabs: a lane kind needs at least one ground "
                  "tile template"},
        DataFault{"a train without its wagon", "records.json", R"(["Locomotive", "Wagon"])",
                  R"(["Locomotive"])",
                  "records.json: /2/fields/movingObjectprefabs: a train needs two vehicle "
                  "templates: the locomotive, then the wagon"},
        DataFault{"a vehicle template the lane cannot drive", "templates/BlueCar.json",
                  R"("type": "Car")", R"("type": "BoxCollider")",
                  "records.json: /0/fields/movingObjectprefabs/1: template \"BlueCar\" has no Car "
                  "on its root object: the lane could not drive it"},
        DataFault{"only noMulti kinds: the redraw after a noMulti road never ends", "records.json",
                  R"("name": "Car", "fields": {)", R"("name": "Car", "fields": { "noMulti": true,)",
                  "scenes/Game.json: /objects/0/components/0/fields/allProgression: row \"Mixed\" "
                  "can only draw lane kinds with noMulti set: the road after one of them could "
                  "never be drawn"},
        DataFault{"medians without a median kind", "scenes/Game.json", R"("terrePlein": "Grass",)",
                  "",
                  "scenes/Game.json: /objects/0/components/0/fields/allProgression: row \"Mixed\" "
                  "can place medians, but the level's terrePlein is not set"},
        DataFault{"a chance that is no probability", "records.json", R"("trainChance": 0.2)",
                  R"("trainChance": 3e9)",
                  "records.json: /5/fields/trainChance: must be a probability from 0 to 1"},
        DataFault{"no lane path template", "scenes/Game.json", R"("path": "Path",)", "",
                  "scenes/Game.json: /objects/0/components/1/fields/path: not set: the level "
                  "generator instantiates each lane's path"},
        DataFault{"a checkpoint template without its checkpoint", "scenes/Game.json",
                  R"("checkPoint": "Arch")", R"("checkPoint": "Ground")",
                  "scenes/Game.json: /objects/0/components/1/fields/checkPoint: template "
                  "\"Ground\" has no CheckPoint on its root object"},
        DataFault{"a checkpoint without its label", "templates/Arch.json",
                  R"("text": "Arch/Label",)", "",
                  "templates/Arch.json: /components/1/fields/text: required"},
        DataFault{"a digit too many in a count", "records.json", R"("checkPointNumber": 3)",
                  R"("checkPointNumber": 30000)",
                  "scenes/Game.json: /objects/0/components/0/fields/allProgression: row \"Mixed\" "
                  "can make a level of about 7830000 objects, more than a level may hold "
                  "(100000): see its checkpoint, road and vehicle counts and the tiles' depth"},
        DataFault{"ground tiles a hair deep", "records.json", R"("width": 4, "depth": 4)",
                  R"("width": 4, "depth": 0.001)",
                  "scenes/Game.json: /objects/0/components/0/fields/allProgression: row \"Mixed\" "
                  "can make a level of about 1620162 objects, more than a level may hold "
                  "(100000): see its checkpoint, road and vehicle counts and the tiles' depth"},
        DataFault{"no end to the lanes", "scenes/Game.json", R"("RoadEnd": "Level/RoadEnd")",
                  R"("enabled": true)",
                  "scenes/Game.json: /objects/1/components/0/fields/RoadEnd: required"}));

}  // namespace
}  // namespace scurry
