/*
 * Checks how move records in a data pack are shifted to where their objects sit, first through the
 * function that lists the changes and then through the command that prints them and may write
 * them. Each test works on its own temporary copy of the fixture pack, so a write never reaches
 * the original. Scene files are compared as raw text, which also catches changes in number format
 * or layout.
 */
#include "ui/ReanchorTweens.h"

#include "flow/GameTypes.h"
#include "platform/app/AppError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace scurry {
namespace {

class ReanchorTweensTest : public ::testing::Test {
  protected:
    // The body runs after all members are built, so the temporary directory exists although it is
    // declared last.
    ReanchorTweensTest() {
        std::filesystem::copy(std::filesystem::path(SCURRY_TEST_FIXTURES) / "data/reanchor",
                              pack.path, std::filesystem::copy_options::recursive);
    }

    // Output is replaced and not appended to, so after a second run it holds that run's text
    // alone. If the command throws, it keeps its old value.
    int Run(bool write, std::string& output) {
        std::ostringstream out;
        const int status = ReanchorTweensCommand(pack.path, {components, records}, write, out);
        output = out.str();
        return status;
    }
    std::string Scene() const { return ReadFile(pack.path / "scenes/Menu.json"); }

    ComponentRegistry components = GameComponents();
    RecordRegistry records = GameRecords();
    TempDir pack;
};

TEST_F(ReanchorTweensTest, ShowRecordsEndAndTheOthersStartWhereTheObjectSits) {
    // Were the scene's hooks run, the show record would launch and move the panel to its start
    // (0, -500) before the positions were read.
    auto loaded = DataPack::Load(pack.path, {components, records});
    // The pack is dereferenced next, so a failed load has to end the test here.
    ASSERT_TRUE(loaded.pack);
    const std::vector<ReanchoredRecord> changed = ReanchorTweens(*loaded.pack, pack.path);
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0].where, "Canvas/Panel showTweens entry 0 (\"Rise\")");
    // The panel sits at (100, 50) and the show move ended at (0, 0), so both ends shift by that
    // difference: -500 + 50 gives -450.
    EXPECT_EQ(changed[0].newMoveStart, Vec3(100, -450, 0));
    EXPECT_EQ(changed[0].newMoveEnd, Vec3(100, 50, 0));
    EXPECT_EQ(changed[1].where, "Canvas/Panel hideTweens entry 0 (\"Sink\")");
    EXPECT_EQ(changed[1].newMoveStart, Vec3(100, 50, 0));
    EXPECT_EQ(changed[1].newMoveEnd, Vec3(100, -450, 0));
    // A JSON pointer with zero-based positions: first object, its first child, third component,
    // first hide record.
    EXPECT_EQ(changed[1].pointer, "/objects/0/children/0/components/2/fields/hideTweens/0");
}

TEST_F(ReanchorTweensTest, WithoutWriteTheFilesAreLeftAlone) {
    const std::string before = Scene();
    std::string output;
    // Pending changes are not a failure: the status is 0 with or without them.
    EXPECT_EQ(Run(false, output), 0);
    EXPECT_NE(output.find("moveEnd [0, 0, 0] -> [100, 50, 0]"), std::string::npos) << output;
    EXPECT_NE(output.find("2 records would be re-anchored"), std::string::npos) << output;
    EXPECT_EQ(Scene(), before);
}

TEST_F(ReanchorTweensTest, WritingChangesOnlyTheMovedValuesAndASecondRunFindsNothing) {
    std::string expected = Scene();
    auto replace = [&expected](const std::string& from, const std::string& to) {
        // If the fixture no longer contains the text, find returns npos and replace throws, so the
        // test cannot pass on an unchanged expectation.
        expected.replace(expected.find(from), from.size(), to);
    };
    replace("\"moveStart\": [0, -500, 0],\n                    \"moveEnd\": [0.0, 0.0, 0]",
            "\"moveStart\": [100, -450, 0],\n                    \"moveEnd\": [100, 50, 0]");
    replace("\"moveStart\": [0, 0, 0],\n                    \"moveEnd\": [0, -500, 0]",
            "\"moveStart\": [100, 50, 0],\n                    \"moveEnd\": [100, -450, 0]");
    std::string output;
    EXPECT_EQ(Run(true, output), 0);
    EXPECT_EQ(Scene(), expected);
    // The written records now rest on the panel, so the shift is not applied twice.
    EXPECT_EQ(Run(true, output), 0);
    EXPECT_EQ(output, "0 records to re-anchor\n");
}

TEST_F(ReanchorTweensTest, ARecordThatLeavesItsMoveValuesOutIsRefusedAndNothingIsWritten) {
    // The badge becomes automatic and its record leaves moveEnd out: it would move, but there
    // is no value in the file to write. The panel's records, in the same file, stay as well.
    std::string text = Scene();
    auto replace = [&text](const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
    };
    // Edits the first match of each pattern, so these two changes depend on the order and layout
    // of the fixture's text.
    replace("\"moveEnd\": [0, 0, 0],\n                    \"duration\"", "\"duration\"");
    replace("\"fields\": {\n                \"showTweens\"",
            "\"fields\": {\n                \"AutomaticChangeTween\": true,\n"
            "                \"showTweens\"");
    WriteFile(pack.path / "scenes/Menu.json", text);
    std::string output;
    try {
        Run(true, output);
        ADD_FAILURE() << "the record was written back";
    } catch (const AppError& error) {
        // The message points at the first component of the value that is absent from the file.
        EXPECT_NE(std::string(error.what()).find("moveEnd/0"), std::string::npos) << error.what();
    }
    EXPECT_EQ(Scene(), text);
}

TEST_F(ReanchorTweensTest, ABrokenPackIsReportedAndNothingIsRun) {
    // The JSON breaks off inside the objects array. A pack that cannot be loaded gives status 2
    // and a message naming the file, whereas the record without moveEnd makes the command throw.
    WriteFile(pack.path / "scenes/Menu.json", "{ \"name\": \"Menu\", \"objects\": [ ");
    std::string output;
    EXPECT_EQ(Run(true, output), 2);
    EXPECT_NE(output.find("Menu.json"), std::string::npos) << output;
}

}  // namespace
}  // namespace scurry
