// Clips and controllers as designers write them: the loader refuses the faults that would leave
// a figure frozen or a transition going nowhere, and says where they are.
#include "platform/animation/AnimationComponents.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/data/DataPack.h"
#include "platform/data/RecordRegistry.h"

#include "../data/TempPack.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace scurry {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The folder names here must match the paths under which Faults writes its files, and the one name
// in the build list must match the scene in kScene.
const char* kPack = R"({"buildList": ["Game"], "templates": ["templates"], "records": ["records"],
    "scenes": ["scenes"]})";
const char* kScene = R"({"name": "Game"})";
// The tree gives the figure the bone paths "Hips" and "Hips/Leg", counted from below its root. The
// controller is referred to by name, so "Moves" here must match the name that Controller() writes.
const char* kFigure = R"({"name": "Figure",
    "components": [{"type": "Animator", "fields": {"controller": "Moves"}}],
    "children": [{"name": "Hips", "children": [{"name": "Leg"}]}]})";

// The keys are pasted in as raw JSON, so a case can pass keys out of order or out of range. The
// length of 0.5 is the upper bound that the case with a key at 0.75 runs into.
std::string Clip(const std::string& bone, const std::string& keys) {
    return R"({"type": "AnimationClip", "name": "Run", "fields": {"length": 0.5, "curves": [
        {"bone": ")" +
           bone + R"(", "keys": )" + keys + "}]}}";
}

// Both states play the same clip, so one bad bone in it yields two faults, one for each state.
// Both transition lists are raw JSON, and the second defaults to an empty list.
std::string Controller(const std::string& transitions, const std::string& anyState = "[]") {
    return R"({"type": "AnimatorController", "name": "Moves", "fields": {
        "parameters": [{"name": "Running", "type": "Bool"}, {"name": "Win", "type": "Trigger"}],
        "states": [{"name": "Idle", "clip": "Run"}, {"name": "Run", "clip": "Run"}],
        "transitions": )" +
           transitions + R"(, "anyStateTransitions": )" + anyState + "}}";
}

// The times rise and stay within the clip's 0.5 s, so cases that use these keys can fail only for
// some other reason.
const std::string kKeys =
    R"([{"time": 0, "rotation": [-40, 0, 0]}, {"time": 0.25, "rotation": [40, 0, 0]}])";
const std::string kRunning =
    R"([{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Running", "mode": "If"}]}])";

// The registries are filled before a test body runs, because Faults hands them to the loader as
// they are.
class AnimationDataTest : public ::testing::Test {
  protected:
    AnimationDataTest() {
        RegisterAnimationComponents(components);
        RegisterAnimationRecords(records);
    }

    // Writes a whole pack to a temporary folder, loads it and returns each fault as a line of
    // text. The clip is the first record in the array and the controller the second, so their
    // faults start with /0/ and /1/.
    std::vector<std::string> Faults(const std::string& clip, const std::string& controller) {
        test::TempPack pack({{"pack.json", kPack},
                             {"scenes/Game.json", kScene},
                             {"templates/Figure.json", kFigure},
                             {"records/anim.json", "[" + clip + ", " + controller + "]"}});
        DataPack::LoadResult result = DataPack::Load(pack.Root(), {components, records});
        std::vector<std::string> lines;
        for (const Fault& fault : result.faults)
            lines.push_back(fault.ToString());
        // Checked on each call: a pack comes back exactly when there are no faults, so a refused
        // pack cannot come back half loaded.
        EXPECT_EQ(result.pack != nullptr, lines.empty());
        return lines;
    }

    ComponentRegistry components;
    // Starts from the engine's own record types; the constructor adds the animation ones to them.
    RecordRegistry records = RecordRegistry::WithEngineRecords();
};

// This is the baseline. The cases below change one part of this pair, so their faults come from
// that change alone.
TEST_F(AnimationDataTest, ASoundClipAndControllerLoad) {
    EXPECT_THAT(Faults(Clip("Hips/Leg", kKeys), Controller(kRunning)), IsEmpty());
}

// The fault is placed in the template and not in the clip's record, since a clip's bones can be
// checked only against a figure that plays it. ElementsAre also fixes the order, which follows the
// states.
TEST_F(AnimationDataTest, AClipTurningABoneTheFigureLacksIsRefused) {
    EXPECT_THAT(Faults(Clip("Hips/Tail", kKeys), Controller(kRunning)),
                ElementsAre("templates/Figure.json: /components/0/fields/controller: state "
                            "'Idle' plays clip 'Run', which turns bone 'Hips/Tail'; 'Figure' has "
                            "no such bone",
                            "templates/Figure.json: /components/0/fields/controller: state 'Run' "
                            "plays clip 'Run', which turns bone 'Hips/Tail'; 'Figure' has no "
                            "such bone"));
}

// The condition leaves out its mode, and the missing state is still the only fault expected.
TEST_F(AnimationDataTest, ATransitionToAMissingStateIsRefused) {
    EXPECT_THAT(
        Faults(
            Clip("Hips/Leg", kKeys),
            Controller(
                R"([{"from": "Idle", "to": "Jump", "conditions": [{"parameter": "Running"}]}])")),
        ElementsAre(
            "records/anim.json: /1/fields/transitions/0/to: no state named 'Jump' to go to"));
}

struct FaultCase {
    std::string clip;
    std::string controller;
    std::string fault;
};

// The fixture already derives from Test, so the parameter comes in through WithParamInterface.
class AnimationFaultTest : public AnimationDataTest,
                           public ::testing::WithParamInterface<FaultCase> {};

// ElementsAre with one entry demands exactly one fault: a mistake must not set off further reports
// elsewhere in the pack.
TEST_P(AnimationFaultTest, IsReportedWithItsPlace) {
    EXPECT_THAT(Faults(GetParam().clip, GetParam().controller), ElementsAre(GetParam().fault));
}

// Each row spoils one thing in the baseline pair and gives the full line expected, from the file
// through the JSON path to the reason.
INSTANTIATE_TEST_SUITE_P(
    Faults, AnimationFaultTest,
    ::testing::Values(
        FaultCase{
            Clip("Hips/Leg", kKeys),
            Controller(
                R"([{"from": "Walk", "to": "Run", "conditions": [{"parameter": "Running"}]}])"),
            "records/anim.json: /1/fields/transitions/0/from: no state named 'Walk' to leave"},
        FaultCase{
            Clip("Hips/Leg", kKeys),
            Controller(R"([{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Fast"}]}])"),
            "records/anim.json: /1/fields/transitions/0/conditions/0/parameter: no "
            "parameter named 'Fast'"},
        FaultCase{
            Clip("Hips/Leg", kKeys),
            Controller(
                R"([{"from": "Idle", "to": "Run", "conditions": [{"parameter": "Running", "mode": "Greater"}]}])"),
            "records/anim.json: /1/fields/transitions/0/conditions/0/mode: 'Running' is "
            "a Bool: a float takes Greater or Less, a bool If or IfNot, a trigger If"},
        FaultCase{Clip("Hips/Leg", kKeys), Controller("[]", R"([{"to": "Run"}])"),
                  "records/anim.json: /1/fields/anyStateTransitions/0/conditions: a transition "
                  "from any state needs a condition, or it fires every frame"},
        FaultCase{
            Clip(
                "Hips/Leg",
                R"([{"time": 0.25, "rotation": [0, 0, 0]}, {"time": 0.1, "rotation": [0, 0, 0]}])"),
            Controller(kRunning),
            "records/anim.json: /0/fields/curves/0/keys/1/time: keys must come in time "
            "order; this one comes before the key above it"},
        FaultCase{Clip("Hips/Leg", R"([{"time": 0.75, "rotation": [0, 0, 0]}])"),
                  Controller(kRunning),
                  "records/anim.json: /0/fields/curves/0/keys/0/time: a key's time must lie in "
                  "[0, 0.5], the clip's length; got 0.75"}));

}  // namespace
}  // namespace scurry
