/*
 * Drives a MagicUIElement through enabling, launching, killing, replaying, re-anchoring,
 * capturing, validation and destruction, and reads the outcome from the panel, the label, the log
 * and the tweens still running. Tests that play tweens fill the lists first and enable afterwards,
 * because the first enable gives the records their ids. From then on a tween is addressed by the
 * ID in its record or by TweenId. EndTweens both counts and removes: it ends what ran under an id
 * without callbacks, so a second call with that id would find nothing. Durations of 10 s keep a
 * tween alive until it is counted.
 */
#include "ui/MagicFixture.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace scurry {
namespace {

class MagicUIElementTest : public MagicFixture {};

// The fixture leaves the element disabled and nothing enables it here, so the ID is there before
// the initialisation that builds record ids from it.
TEST_F(MagicUIElementTest, TakesItsInstanceNumberAsIDOnCreation) {
    EXPECT_EQ(element.ID, element.GetInstanceID());
}

TEST_F(MagicUIElementTest, RecordIdsNameTheCategoryTheElementAndThePosition) {
    // Set before the first enable so that it reaches the ids, and negative to show that the sign
    // is kept. The parts are category, ID and zero-based position joined by underscores: the third
    // hide record becomes Hide_-40_2.
    element.ID = -40;
    element.showTweens = {Record(MagicType::None)};
    element.hideTweens = {Record(MagicType::None), Record(MagicType::None),
                          Record(MagicType::None)};
    element.idleTweens = {Record(MagicType::None)};
    element.eventTweens = {Record(MagicType::None), Record(MagicType::None)};
    element.SetEnabled(true);
    EXPECT_EQ(element.idleTweens[0].ID, "Idle_-40_0");
    EXPECT_EQ(element.showTweens[0].ID, "Show_-40_0");
    EXPECT_EQ(element.hideTweens[2].ID, "Hide_-40_2");
    EXPECT_EQ(element.eventTweens[1].ID, "Event_-40_1");
    // The initialisation that writes the ids also links each record back to its element.
    EXPECT_EQ(element.hideTweens[2].Manager, &element);
}

// Both elements hold a copy of the same record and move the same panel, so the element's ID is the
// one part of the tween id that can tell them apart.
TEST_F(MagicUIElementTest, TwoElementsNeverShareATweenId) {
    MagicUIElement& other = MakeElement("Other");
    TweenInfos move = Record(MagicType::Move, 10);
    move.moveEnd = {100, 0, 0};
    element.showTweens = {move};
    other.showTweens = {move};
    element.SetEnabled(true);
    other.SetEnabled(true);
    // Stops the test here if the ids are equal, since the two counts at the end would then look at
    // the same tween.
    ASSERT_NE(element.showTweens[0].ID, other.showTweens[0].ID);
    element.LaunchSpecificTween(Categorie::Show, 0);
    other.LaunchSpecificTween(Categorie::Show, 0);

    element.KillSpecificTween(Categorie::Show, 0);
    EXPECT_EQ(EndTweens(element.showTweens[0].ID), 0);
    EXPECT_EQ(EndTweens(other.showTweens[0].ID), 1);
}

// Show 0 is the control: it has the same type and duration as the marked records but not
// LaunchAtStart, so it must have no tween after the enable.
TEST_F(MagicUIElementTest, EnablingLaunchesTheMarkedRecordsOfEveryCategory) {
    TweenInfos marked = Record(MagicType::Rotate, 10);
    marked.LaunchAtStart = true;
    element.showTweens = {Record(MagicType::Rotate, 10), marked};
    element.eventTweens = {marked};
    element.SetEnabled(true);
    EXPECT_EQ(EndTweens(element.TweenId(Categorie::Show, 0)), 0);
    EXPECT_EQ(EndTweens(element.TweenId(Categorie::Show, 1)), 1);
    EXPECT_EQ(EndTweens(element.TweenId(Categorie::Event, 0)), 1);
}

// The ids are built once, while the launch of marked records happens on each of the two enables.
TEST_F(MagicUIElementTest, ASecondEnableReplaysWithoutInitialisingAgain) {
    TweenInfos marked = Record(MagicType::Rotate, 10);
    marked.LaunchAtStart = true;
    element.idleTweens = {marked};
    element.SetEnabled(true);
    const std::string id = element.idleTweens[0].ID;
    element.SetEnabled(false);
    // If the second enable initialised again, the record's ID would now contain 12345 and differ
    // from the one saved above.
    element.ID = 12345;
    element.SetEnabled(true);
    EXPECT_EQ(element.idleTweens[0].ID, id);
    // Disabling kills nothing and this record does not set killItselfAtStart, so the replay runs
    // beside the first tween under the same id.
    EXPECT_EQ(EndTweens(id), 2) << "disabling left the first tween running";
}

TEST_F(MagicUIElementTest, ARecordThatKillsItselfAtStartRestartsCleanly) {
    // The old move completes (its end effect hides the panel), then the new one starts from its
    // start values, which show the panel again.
    TweenInfos move = Record(MagicType::Move, 10);
    // Linear from -200 to 200 in 10 s, the panel is near -160 after the one second played below.
    // Finding it at exactly -200 after the second enable therefore proves a fresh start and not
    // the old tween going on.
    move.moveStart = {-200, 0, 0};
    move.moveEnd = {200, 0, 0};
    move.LaunchAtStart = true;
    // The order matters: if the old tween ended after the new one had started, its end effect
    // would leave the panel hidden. With this flag one tween is left after the replay, where a
    // record without it has two.
    move.killItselfAtStart = true;
    move.endEffect = effect::Unactive;
    element.showTweens = {move};
    element.SetEnabled(true);
    Run(1);
    element.SetEnabled(false);
    element.SetEnabled(true);
    EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
    EXPECT_EQ(PanelAt(), Vec2(-200, 0));
    EXPECT_EQ(EndTweens(element.TweenId(Categorie::Show, 0)), 1);
}

TEST_F(MagicUIElementTest, KillingAPositionPastTheListDoesNothing) {
    TweenInfos move = Record(MagicType::Move, 10);
    element.hideTweens = {move, move};
    element.SetEnabled(true);
    element.LaunchSpecificTween(Categorie::Hide, 1);
    LogCapture log;
    // Position 7 of a list of two is ignored without a log line, and the tween running at position
    // 1 is not touched. Launching past the end is different: it logs.
    element.KillSpecificTween(Categorie::Hide, 7);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(EndTweens(element.TweenId(Categorie::Hide, 1)), 1);
}

// A number that names no category selects the show list, but its kill names the number.
TEST_F(MagicUIElementTest, AnUndeclaredCategoryLaunchesFromTheShowListButKillsNoneOfIt) {
    TweenInfos move = Record(MagicType::Move, 10);
    element.showTweens = {move};
    element.SetEnabled(true);
    const auto undeclared = static_cast<Categorie>(7);
    element.LaunchSpecificTween(undeclared, 0);
    // The launched tween runs under the id stored in the show record, Show_<ID>_0. TweenId writes
    // an undeclared category as its number, so this kill looks for 7_<ID>_0 and finds no tween.
    element.KillSpecificTween(undeclared, 0);
    EXPECT_EQ(EndTweens("Show_" + std::to_string(element.ID) + "_0"), 1);
    EXPECT_EQ(element.TweenId(undeclared, 0), "7_" + std::to_string(element.ID) + "_0");
}

TEST_F(MagicUIElementTest, LaunchingAPositionPastTheListLaunchesNothingAndSaysSo) {
    element.idleTweens = {Record(MagicType::Move, 10)};
    element.SetEnabled(true);
    LogCapture log;
    // The list has one record, so position 1 is the first one past its end. The request is dropped
    // with a single log line and no tween appears under the id it would have had.
    element.LaunchSpecificTween(Categorie::Idle, 1);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(EndTweens(element.TweenId(Categorie::Idle, 1)), 0);
}

TEST_F(MagicUIElementTest, ShowAllWhileRunningCompletesTheShowTweensThenLaunchesThemAgain) {
    TweenInfos grow = Record(MagicType::Scale, 10);
    // Scales the label and not the panel, so its scale can be read apart from the move that runs
    // at the same time.
    grow.TargetRect = &labelRect;
    grow.scaleStart = {0, 0, 0};
    grow.scaleEnd = {1, 1, 1};
    // The two launch lists are read in pairs: the category at a position goes with the index at
    // the same position, here Event 0.
    grow.launchCategorieTarget = {Categorie::Event};
    grow.launchCategorieID = {0};
    TweenInfos move = Record(MagicType::Move, 10);
    move.moveStart = {0, -500, 0};
    TweenInfos marker = Record(MagicType::Rotate, 10);
    element.showTweens = {grow, move};
    element.eventTweens = {marker};
    element.SetEnabled(true);
    element.ShowAll();
    Run(1);

    element.ShowAll();
    // One event tween means that the first grow ran its completion. The grow launched by the
    // second ShowAll is still running and has launched nothing yet.
    EXPECT_EQ(EndTweens(element.TweenId(Categorie::Event, 0)), 1)
        << "the running grow completed and launched its follow-up once";
    // No frame has run since the second ShowAll, so launching itself puts the label at the start
    // scale. The first grow had brought it to about 0.1, and its completion to 1.
    EXPECT_EQ(labelRect.GetNode().LocalScale(), Vec3(0)) << "and started again from its start";
    EXPECT_EQ(EndTweens(element.TweenId(Categorie::Show, 0)), 1);
    EXPECT_EQ(EndTweens(element.TweenId(Categorie::Show, 1)), 1);
}

// A running tween holds a copy of its record whose lists are those of the element's record: an
// index changed there is what the completion launches, while a whole new list is the record's own.
struct ListEdit {
    // GoogleTest finds this by name and uses it to print the parameter; without it a failure would
    // show the struct as raw bytes.
    friend void PrintTo(const ListEdit& e, std::ostream* os) { *os << e.name; }
    const char* name;
    // A plain function pointer is enough because the edits below are lambdas without captures.
    void (*edit)(MagicDatas::TweenInfos& record);
    int launched;  // the event record the completion starts
};

// MagicFixture already brings the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class RunningRecordTest : public MagicFixture, public ::testing::WithParamInterface<ListEdit> {};

TEST_P(RunningRecordTest, TheCompletionLaunchesWhatTheSharedListsNameThen) {
    TweenInfos grow = Record(MagicType::Scale, 1);
    grow.TargetRect = &labelRect;
    grow.scaleEnd = {1, 1, 1};
    grow.launchCategorieTarget = {Categorie::Event};
    grow.launchCategorieID = {0};
    element.showTweens = {grow};
    // Both event records last 10 s, so whichever is launched at the end of the grow is still
    // running when the two are counted.
    element.eventTweens = {Record(MagicType::Rotate, 10), Record(MagicType::Rotate, 10)};
    element.SetEnabled(true);
    element.LaunchSpecificTween(Categorie::Show, 0);
    // Edited after the launch, when the running tween already has its own copy of the record.
    GetParam().edit(element.showTweens[0]);
    // Goes past the 1 s of the grow, so that its completion has run.
    Run(1.5f);
    const int launched = GetParam().launched;
    EXPECT_EQ(EndTweens(element.TweenId(Categorie::Event, launched)), 1);
    // With two event records, 1 - launched is the position of the other one, which must not have
    // started.
    EXPECT_EQ(EndTweens(element.TweenId(Categorie::Event, 1 - launched)), 0);
}

// Both edits ask for Event 1. Writing 1 into the existing list is seen by the running tween, so
// Event 1 starts; assigning {1} leaves the tween with its old list {0}, so Event 0 starts.
INSTANTIATE_TEST_SUITE_P(
    Edits, RunningRecordTest,
    ::testing::Values(ListEdit{"AnIndexChanged",
                               [](MagicDatas::TweenInfos& r) { r.launchCategorieID[0] = 1; }, 1},
                      ListEdit{"ANewList",
                               [](MagicDatas::TweenInfos& r) { r.launchCategorieID = {1}; }, 0}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// ShowAll is left out on purpose: a show tween could then only come from one of the other three
// calls playing the wrong list.
TEST_F(MagicUIElementTest, EachReplayButtonPlaysItsOwnCategory) {
    element.showTweens = {Record(MagicType::Rotate, 10)};
    element.hideTweens = {Record(MagicType::Rotate, 10)};
    element.idleTweens = {Record(MagicType::Rotate, 10)};
    element.eventTweens = {Record(MagicType::Rotate, 10)};
    element.SetEnabled(true);
    element.HideAll();
    element.IdleAll();
    element.EventAll();
    EXPECT_EQ(EndTweens(element.TweenId(Categorie::Show, 0)), 0);
    EXPECT_EQ(EndTweens(element.TweenId(Categorie::Hide, 0)), 1);
    EXPECT_EQ(EndTweens(element.TweenId(Categorie::Idle, 0)), 1);
    EXPECT_EQ(EndTweens(element.TweenId(Categorie::Event, 0)), 1);
}

TEST_F(MagicUIElementTest, DestroyingTheElementCompletesAllItsTweens) {
    TweenInfos move = Record(MagicType::Move, 10);
    move.moveEnd = {100, 0, 0};
    element.hideTweens = {move};
    element.SetEnabled(true);
    element.HideAll();
    // After 0.5 s of a linear 10 s move the panel is near x = 5. It can stand at 100 after the
    // destruction only if the tween was completed and not merely stopped.
    Run(0.5f);
    Destroy(element.GetGameObject());
    Frame();
    EXPECT_EQ(PanelAt(), Vec2(100, 0));
}

TEST_F(MagicUIElementTest, DestructionRunsTheEndsOfItsTweensAndKeepsWhatTheyStartInAClearedList) {
    // Idle 0 hides the label when it completes and launches Show 0; show is cleared before idle,
    // so the move it starts outlives the element.
    TweenInfos idle = Record(MagicType::Rotate, 10);
    idle.TargetRect = &labelRect;
    idle.endEffect = effect::Unactive;
    idle.launchCategorieTarget = {Categorie::Show};
    idle.launchCategorieID = {0};
    TweenInfos show = Record(MagicType::Move, 10);
    show.moveEnd = {100, 0, 0};
    element.showTweens = {show};
    element.idleTweens = {idle};
    element.SetEnabled(true);
    // Taken now because the element can no longer be asked once it is destroyed.
    const std::string showId = element.TweenId(Categorie::Show, 0);
    element.IdleAll();
    Run(0.5f);

    Destroy(element.GetGameObject());
    Frame();
    EXPECT_FALSE(labelRect.GetGameObject().ActiveSelf()) << "the idle tween completed";
    EXPECT_TRUE(Tweens::IsTweening(showId)) << "the show move it launched goes on";
    Run(0.5f);
    // The show move starts when the idle tween is completed, so 0.5 s later it is near x = 5.
    // Above 0 shows that it still advances, below 100 that the destruction did not complete it.
    EXPECT_GT(PanelAt().x, 0);
    EXPECT_LT(PanelAt().x, 100);
}

// The panel sits at (100, 50) while the records are written around (0, 0). The show record rests
// at its end and the hide record at its start, so both are off by the same (100, 50). The element
// stays disabled here: re-anchoring is called directly and needs no initialisation.
class ReanchorTest : public MagicFixture {
  protected:
    void SetUp() override {
        panel.SetAnchoredPosition({100, 50});
        element.AutomaticChangeTween = true;
        TweenInfos show = Record(MagicType::Move);
        show.moveStart = {0, -500, 0};
        show.moveEnd = {0, 0, 0};
        TweenInfos hide = Record(MagicType::Move);
        hide.moveStart = {0, 0, 0};
        hide.moveEnd = {0, -500, 0};
        element.showTweens = {show};
        element.hideTweens = {hide};
    }
};

TEST_F(ReanchorTest, ShowRecordsEndAndOtherRecordsStartWhereTheObjectSits) {
    LogCapture log;
    element.OnEdited();
    // The whole move is shifted, not just the end that rests on the panel: (0, -500) plus (100,
    // 50) gives (100, -450), which keeps the length and direction of the travel.
    EXPECT_EQ(element.showTweens[0].moveStart, Vec3(100, -450, 0));
    EXPECT_EQ(element.showTweens[0].moveEnd, Vec3(100, 50, 0));
    EXPECT_EQ(element.hideTweens[0].moveStart, Vec3(100, 50, 0));
    EXPECT_EQ(element.hideTweens[0].moveEnd, Vec3(100, -450, 0));
    EXPECT_EQ(log.Count("!"), 1) << "only the show record logs";
}

TEST_F(ReanchorTest, RecordsInLineWithinTheToleranceAreLeftUntouched) {
    // Far from the panel on purpose. A show record is judged by its moveEnd alone, so this start
    // is no reason to shift it, and any shift would show up here.
    element.showTweens[0].moveStart = {7, 7, 0};
    element.showTweens[0].moveEnd = {100, 50.000001f, 0};
    LogCapture log;
    element.CheckTweenValues(element.showTweens, false);
    EXPECT_EQ(element.showTweens[0].moveStart, Vec3(7, 7, 0));
    EXPECT_EQ(log.Count("!"), 0);
}

TEST_F(ReanchorTest, NothingMovesWithoutAutomaticChangeTween) {
    // The move still ends 100 and 50 away from the panel, so only the switch keeps OnEdited from
    // shifting it.
    element.AutomaticChangeTween = false;
    element.OnEdited();
    EXPECT_EQ(element.showTweens[0].moveEnd, Vec3(0, 0, 0));
}

TEST_F(MagicUIElementTest, CapturesThePoseIntoTheChosenRecordsStartOrEnd) {
    TweenInfos fade = Record(MagicType::Fade);
    fade.targetImage = &image;
    fade.TargetTextMesh = &label;
    // The fade sits at position 1 behind an empty record, so the capture has to follow
    // targetTweenId and cannot just take the first entry.
    element.eventTweens = {Record(MagicType::None), fade};
    element.CategorieTarget = Categorie::Event;
    element.targetTweenId = 1;
    panel.SetAnchoredPosition({12, 34});
    panel.GetNode().SetEulerAngles({0, 0, 30});
    panel.GetNode().SetLocalScale({2, 3, 1});
    image.SetAlpha(0.2f);
    label.SetAlpha(0.7f);

    // True writes the start values and false the end values. The record's type does not limit what
    // is captured: this fade record receives position, rotation and scale as well.
    element.SetTweenData(true);
    // The reference stays valid through both captures because they write into the existing record;
    // assigning a new list to eventTweens could leave it dangling.
    const TweenInfos& captured = element.eventTweens[1];
    EXPECT_EQ(captured.moveStart, Vec3(12, 34, 0));
    EXPECT_NEAR(captured.rotationStart.z, 30, 1e-3f);
    EXPECT_EQ(captured.scaleStart, Vec3(2, 3, 1));
    EXPECT_EQ(captured.FadeStart, 0.7f) << "the last graphic that is set wins";
    EXPECT_EQ(captured.moveEnd, Vec3(0, 0, 0));

    panel.SetAnchoredPosition({-5, 6});
    element.SetTweenData(false);
    EXPECT_EQ(captured.moveEnd, Vec3(-5, 6, 0));
    EXPECT_EQ(captured.scaleEnd, Vec3(2, 3, 1));
    // The second capture leaves the start values of the first one alone, so a pose can be taken
    // for each end in turn.
    EXPECT_EQ(captured.moveStart, Vec3(12, 34, 0));
}

TEST_F(MagicUIElementTest, CaptureWithAnUnknownCategoryDoesNothing) {
    element.showTweens = {Record(MagicType::Move)};
    // Unlike a launch, which falls back to the show list for an undeclared category, a capture
    // must not write into that list.
    element.CategorieTarget = static_cast<Categorie>(9);
    panel.SetAnchoredPosition({12, 34});
    element.SetTweenData(true);
    EXPECT_EQ(element.showTweens[0].moveStart, Vec3(0, 0, 0));
}

TEST(ArrayElementTitle, TitlesAnEntryByItsNamedFieldOrByPositionAlone) {
    MagicDatas::TweenInfos named;
    named.Name = "Pop in";
    MagicDatas::TweenInfos unnamed;
    const ArrayElementTitleAttribute title("Name");
    EXPECT_EQ(title.Title(named, 2), "entry 2 (\"Pop in\")");
    EXPECT_EQ(title.Title(unnamed, 0), "entry 0");
    // The quoted part comes from the field the attribute names, so this title does not show the
    // record's Name although it is set.
    EXPECT_EQ(ArrayElementTitleAttribute("ID").Title(named, 1), "entry 1");
}

}  // namespace
}  // namespace scurry

namespace scurry {
namespace {

// Keeps errors and warnings apart, each as "field: message" in the order reported, so that tests
// can compare whole lists and notice an extra entry.
struct ReportedFaults : CheckReport {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    void Error(std::string_view field, std::string message) override {
        errors.push_back(std::string(field) + ": " + message);
    }
    void Warning(std::string_view field, std::string message) override {
        warnings.push_back(std::string(field) + ": " + message);
    }
};

TEST_F(MagicUIElementTest, DataChecksNameTheRecordsTheLauncherCouldNotPlay) {
    TweenInfos untargeted = Record(MagicType::Scale);
    untargeted.Name = "Pop in";
    untargeted.TargetRect = nullptr;
    TweenInfos chained = Record(MagicType::Move);
    chained.launchCategorieTarget = {Categorie::Event, Categorie::Idle};
    // Two categories with one index: the first pair names Event 0, which exists, but Idle has no
    // index to go with it, which is an error.
    chained.launchCategorieID = {0};
    chained.killCategorieTarget = {Categorie::Hide};
    // The hide list gets one record below, so position 3 is past its end. For a kill that is a
    // warning.
    chained.killCategorieID = {3};
    // A record of type None plays nothing, so its missing target is no fault. The exact lists
    // expected below also prove that these records are not reported.
    TweenInfos fine = Record(MagicType::None);
    fine.TargetRect = nullptr;
    element.showTweens = {fine, untargeted};
    element.idleTweens = {chained};
    element.eventTweens = {fine};
    element.hideTweens = {fine};

    ReportedFaults report;
    element.Validate(report);
    EXPECT_EQ(report.errors,
              (std::vector<std::string>{
                  "showTweens: entry 1 (\"Pop in\"): needs a TargetRect",
                  "idleTweens: entry 0: its launch list has fewer indices than categories"}));
    EXPECT_EQ(report.warnings, (std::vector<std::string>{"idleTweens: entry 0: its kill list "
                                                         "names Hide 3, past the end of that "
                                                         "list: it kills nothing"}));
}

TEST_F(MagicUIElementTest, DataChecksRefuseALaunchPastAListButOnlyWarnOfAKillThere) {
    // Killing a position with no record finds no tween and harms nothing; launching one fails.
    TweenInfos chained = Record(MagicType::Move);
    chained.launchCategorieTarget = {Categorie::Event};
    // The launch and the kill name the same position in a list of one record, so the severity of
    // the two reports is all that can differ.
    chained.launchCategorieID = {2};
    chained.killCategorieTarget = {Categorie::Event};
    chained.killCategorieID = {2};
    element.showTweens = {chained};
    element.eventTweens = {Record(MagicType::None)};

    ReportedFaults report;
    element.Validate(report);
    EXPECT_EQ(report.errors, (std::vector<std::string>{"showTweens: entry 0: its launch list "
                                                       "names Event 2, past the end of that "
                                                       "list"}));
    EXPECT_EQ(report.warnings.size(), 1u);
}

}  // namespace
}  // namespace scurry
