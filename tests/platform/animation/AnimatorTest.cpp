// The animator on a two-bone figure built in code: a leg that the run clip swings about X, and
// an arm that only the cheer clip raises.
#include "platform/animation/Animator.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace scurry {
namespace {

// The quaternion's x is the sine of half the angle, so 40° gives about 0.34 and -40° about -0.34.
// The run test reads the side of the swing from that sign.
Quat TurnX(float degrees) {
    return AngleAxis(degrees, WorldRight());
}

BoneCurve Curve(std::string bone, std::vector<RotationKey> keys) {
    BoneCurve curve;
    curve.bone = std::move(bone);
    curve.keys = std::move(keys);
    return curve;
}

// The threshold is set to 0, which the If and IfNot conditions here do not rely on. A test that
// compares a float must overwrite it afterwards.
AnimatorTransition Transition(std::string from, std::string to, std::string parameter,
                              AnimatorConditionMode mode, float duration) {
    AnimatorTransition transition;
    transition.from = std::move(from);
    transition.to = std::move(to);
    transition.conditions.push_back({std::move(parameter), mode, 0});
    transition.duration = duration;
    return transition;
}

// Reads the leg's rotation at the two hooks around the animation step.
class PoseProbe : public Behaviour {
    SCURRY_COMPONENT(PoseProbe)

  public:
    // Must be set before the first frame, because both hooks dereference it without a check.
    Node* leg = nullptr;
    Quat inUpdate{1, 0, 0, 0};
    Quat inLateUpdate{1, 0, 0, 0};
    void Update() override { inUpdate = leg->LocalRotation(); }
    void LateUpdate() override { inLateUpdate = leg->LocalRotation(); }
};

// One figure with three states. The controller points at the clip members and the animator at the
// controller, so a test can alter either between frames and the animator works from the altered
// data.
class AnimatorTest : public ::testing::Test {
  protected:
    AnimatorTest() {
        idle.SetName("Idle");
        idle.length = 2;
        // A single key at 0° keeps the leg still, so in a fade from idle the leg's angle is simply
        // the run clip's angle times the weight.
        idle.curves = {Curve("Hips/Leg", {{0, TurnX(0)}})};

        // The leg swings from 40° forward to 40° back and round again, twice a second; the hips
        // bob between 1 and 1.1.
        run.SetName("Run");
        run.length = 0.5f;
        run.curves = {Curve("Hips/Leg", {{0, TurnX(-40)}, {0.25f, TurnX(40)}})};
        run.heightKeys = {{0, 1}, {0.25f, 1.1f}};

        cheer.SetName("Cheer");
        cheer.length = 1;
        // The arm turns evenly by 150° in 1 s, so its angle tells the time: 75° at 0.5 s.
        cheer.curves = {Curve("Hips/Arm", {{0, TurnX(0)}, {1, TurnX(-150)}})};

        controller.parameters = {{"Running", AnimatorParameterType::Bool},
                                 {"Win", AnimatorParameterType::Trigger},
                                 {"Speed", AnimatorParameterType::Float}};
        // Win alone gets the two extra values. Its test needs the last pose to hold once the 1 s
        // clip is over, where a loop would start it again.
        controller.states = {{"Idle", &idle}, {"Run", &run}, {"Win", &cheer, 1, false}};
        controller.transitions = {
            Transition("Idle", "Run", "Running", AnimatorConditionMode::If, 0.1f),
            Transition("Run", "Idle", "Running", AnimatorConditionMode::IfNot, 0.2f)};
        // The source state is left empty because a transition in this list may start from any
        // state. Its duration of 0 means there is no fade to wait for.
        controller.anyStateTransitions = {
            Transition("", "Win", "Win", AnimatorConditionMode::If, 0)};

        GameObject& figure = scene.CreateObject("Figure");
        GameObject& hipsObject = scene.CreateObject("Hips", &figure.GetNode());
        hips = &hipsObject.GetNode();
        // The run clip's lowest height is also 1, and the run test expects the hips to return to
        // this height when idle, a clip without height keys, takes over.
        hips->SetLocalPosition({0, 1, 0});
        leg = &scene.CreateObject("Leg", hips).GetNode();
        arm = &scene.CreateObject("Arm", hips).GetNode();
        animator = &figure.AddComponent<Animator>();
        animator->controller = &controller;
    }

    // Steps of 1/60 s turn frame counts into times: 6 frames are 0.1 s and 30 frames are 0.5 s.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Frame(1.0 / 60);
    }

    // The angle has no sign: 40° forward and 40° back both read as 40. Tests that care about the
    // side look at the rotation's x instead.
    float LegAngle() const { return Angle(leg->LocalRotation(), TurnX(0)); }

    World world;
    Scene& scene = world.ActiveScene();
    AnimationClip idle, run, cheer;
    AnimatorController controller;
    Node* hips = nullptr;
    Node* leg = nullptr;
    Node* arm = nullptr;
    Animator* animator = nullptr;
};

// Follows the leg through idle, the fade in, a full loop of the run clip and the fade out. The
// frame counts are chosen against the 0.1 s and 0.2 s fades, so changing either duration means
// counting again.
TEST_F(AnimatorTest, RunningPlaysTheRunClipAndStoppingFadesBackToIdle) {
    Frames(2);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_NEAR(LegAngle(), 0, 1e-3f);

    animator->SetBool("Running", true);
    Frames(1);
    // The current state is already the target when the fade starts, not when it ends.
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    EXPECT_TRUE(animator->IsInTransition());
    // The frame that started the fade counts too: 1 + 2 frames are 3/60 = 0.05 s of 0.1 s.
    Frames(2);  // halfway through the 0.1 s fade: halfway from the idle pose to the clip's
    const Quat clipPose = run.SampleRotation(run.curves[0], animator->CurrentStateTime(), true);
    EXPECT_NEAR(LegAngle(), Angle(clipPose, TurnX(0)) / 2, 0.01f);
    Frames(10);  // past the fade: the clip alone moves the leg
    // An assertion, because comparing the leg with the clip alone makes sense only once idle has
    // no more share in the pose.
    ASSERT_FALSE(animator->IsInTransition());
    const float time = animator->CurrentStateTime();
    EXPECT_LT(Angle(leg->LocalRotation(), run.SampleRotation(run.curves[0], time, true)), 0.01f);
    EXPECT_NEAR(hips->LocalPosition().y, run.SampleHeight(time, true), 1e-5f);
    std::vector<float> angles;
    // Thirty frames are 0.5 s, one whole loop, so both ends of the swing are passed wherever it
    // starts. The leg turns 80° in 0.25 s, about 5.3° a frame, so some frame lies within 2.7° of
    // each end. At 37.3° x is still about 0.32, above the 0.3 asked for.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        angles.push_back(leg->LocalRotation().x);
    }
    EXPECT_GT(*std::max_element(angles.begin(), angles.end()), 0.3f) << "swings back";
    EXPECT_LT(*std::min_element(angles.begin(), angles.end()), -0.3f) << "swings forward";

    animator->SetBool("Running", false);
    Frames(6);  // 0.1 s into the 0.2 s fade: part of the way home
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_TRUE(animator->IsInTransition());
    // Together with the six frames before, 13/60 = 0.217 s, just past the 0.2 s fade.
    Frames(7);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(LegAngle(), 0, 1e-3f);
    EXPECT_NEAR(hips->LocalPosition().y, 1, 1e-5f) << "the hips settle where they stood";
}

// Consumption is checked twice: the trigger reads false after the frame that used it, and the
// state's time runs on without a restart.
TEST_F(AnimatorTest, TheWinTriggerFiresOnceAndIsConsumed) {
    Frames(1);
    animator->SetTrigger("Win");
    // GetBool reads triggers as well as bools, which lets the test see the trigger before and
    // after it is used.
    EXPECT_TRUE(animator->GetBool("Win"));
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Win");
    EXPECT_FALSE(animator->GetBool("Win")) << "the transition consumed it";
    Frames(29);
    // Fired again, the transition would have restarted the state.
    EXPECT_NEAR(animator->CurrentStateTime(), 30.0f / 60, 1e-4f);
    // Half of the 1 s clip has played, so the arm has made half of its 150° turn.
    EXPECT_NEAR(Angle(arm->LocalRotation(), TurnX(0)), 75, 1);
    // Ninety frames in all are 1.5 s, well past the clip's end at 1 s.
    Frames(60);
    EXPECT_NEAR(Angle(arm->LocalRotation(), TurnX(0)), 150, 0.1f) << "holds its last pose";
}

// Both calls come between two frames, so no transition is evaluated while the trigger is set.
TEST_F(AnimatorTest, AResetTriggerFiresNothing) {
    Frames(1);
    animator->SetTrigger("Win");
    animator->ResetTrigger("Win");
    Frames(3);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ADisabledAnimatorLeavesThePoseUntouched) {
    animator->SetBool("Running", true);
    // Twenty frames are 0.33 s, past the 0.1 s fade, so the animator is stopped in the middle of
    // plain running.
    Frames(20);
    animator->SetEnabled(false);
    // The scene holds one animator, so disabling it must leave the system with none to advance.
    EXPECT_EQ(world.Service<AnimationSystem>().LiveCount(), 0u);
    // Physics takes the bones over.
    const Quat thrown = AngleAxis(70, WorldForward());
    leg->SetLocalRotation(thrown);
    hips->SetLocalPosition({0.5f, 0.2f, 0});
    const float time = animator->CurrentStateTime();
    Frames(30);
    // Exact equality on purpose: a write of nearly the same rotation would still mean that the
    // animator touched the bone.
    EXPECT_EQ(leg->LocalRotation(), thrown);
    EXPECT_EQ(hips->LocalPosition(), Vec3(0.5f, 0.2f, 0));
    EXPECT_EQ(animator->CurrentStateTime(), time);

    animator->SetEnabled(true);
    Frames(1);
    // The run clip has keys for height only, yet x returns from 0.5 to 0, so the animator restores
    // the sideways place as well.
    EXPECT_EQ(hips->LocalPosition().x, 0) << "the bones go back to the figure's own places";
    // The time goes on from where it stopped. After 21 frames it is 0.35 s, short of the clip's
    // 0.5 s, so it must have grown.
    EXPECT_GT(animator->CurrentStateTime(), time);
}

// The probe sits on an object of its own and reads the leg in both hooks. After 20 frames the leg
// is in mid-swing, moving about 5° a frame, so a pose left over from the last frame would show.
TEST_F(AnimatorTest, ALateUpdateSeesThisFramesPose) {
    auto& probe = scene.CreateObject("Probe").AddComponent<PoseProbe>();
    probe.leg = leg;
    animator->SetBool("Running", true);
    Frames(20);
    EXPECT_NE(probe.inUpdate, probe.inLateUpdate) << "the pose changes between the two hooks";
    EXPECT_EQ(probe.inLateUpdate, leg->LocalRotation());
}

// A setter of the wrong kind is treated like an unknown name: it warns and leaves the value alone.
// Three calls on 'Jump' through two different setters still give one line.
TEST_F(AnimatorTest, AnUndeclaredParameterWarnsOncePerNameAndChangesNothing) {
    Frames(1);
    // Opened after the first frame, so it holds only what the setters and later frames log.
    LogCapture log;
    animator->SetBool("Jump", true);
    animator->SetBool("Jump", false);
    animator->SetTrigger("Jump");
    animator->SetBool("Win", true);    // a trigger, not a bool
    animator->SetFloat("Running", 3);  // a bool, not a float
    EXPECT_FALSE(animator->GetBool("Jump"));
    EXPECT_EQ(log.Count("'Jump'"), 1);
    EXPECT_EQ(log.Count("'Win'"), 1);
    EXPECT_EQ(log.Count("'Running'"), 1);
    for (const LogLine& line : log.Lines())
        EXPECT_EQ(line.level, LogLevel::Warning) << line.text;
    Frames(2);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    // The 3 given to SetFloat must not have turned the bool on.
    EXPECT_FALSE(animator->GetBool("Running"));
}

TEST_F(AnimatorTest, FloatConditionsCompareStrictly) {
    // Added beside the Idle to Run transition on "Running". That bool stays false here, so only
    // the new transition can fire.
    controller.transitions.push_back(
        Transition("Idle", "Run", "Speed", AnimatorConditionMode::Greater, 0));
    controller.transitions.back().conditions[0].threshold = 0.5f;
    // Exactly the threshold: Greater must not pass on an equal value, and 0.6 below must.
    animator->SetFloat("Speed", 0.5f);
    Frames(2);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetFloat("Speed", 0.6f);
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Run");
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.6f);
}

}  // namespace
}  // namespace scurry

namespace scurry {
namespace {

// Figures that play one clip share its sampling within a frame; each must still show its own
// time, and a clip changed between two frames shows its change at the next.
class AnimatorCrowdTest : public AnimatorTest {
  protected:
    struct Figure {
        Animator* animator;
        Node* leg;
    };
    // Builds only hips and a leg, with no arm for the cheer clip, so these tests keep to Idle and
    // Run. The figures share the fixture's controller, and its own figure is animated alongside
    // them.
    Figure MakeFigure(const std::string& name) {
        GameObject& figure = scene.CreateObject(name);
        Node& figureHips = scene.CreateObject("Hips", &figure.GetNode()).GetNode();
        Node& figureLeg = scene.CreateObject("Leg", &figureHips).GetNode();
        auto& made = figure.AddComponent<Animator>();
        made.controller = &controller;
        return {&made, &figureLeg};
    }
    // Fits looping states whose first curve turns the leg, as Run does. The comparison is exact,
    // so a shared sample must equal a fresh one bit for bit. A failed assertion here leaves only
    // this helper, not the calling test.
    static void ExpectShowsItsOwnTime(const Figure& figure, const AnimationClip& clip) {
        ASSERT_FALSE(figure.animator->IsInTransition());
        const float time = figure.animator->CurrentStateTime();
        EXPECT_EQ(figure.leg->LocalRotation(), clip.SampleRotation(clip.curves[0], time, true));
    }
};

// The late figure starts 5 frames after the others. At the end they are at 25/60 = 0.417 s and it
// is at 20/60 = 0.333 s, with its fade over, so a sample shared by clip alone would give it the
// wrong pose.
TEST_F(AnimatorCrowdTest, FiguresInStepAndOutOfStepEachShowTheirOwnTime) {
    const Figure first = MakeFigure("First");
    const Figure inStep = MakeFigure("In step");
    const Figure late = MakeFigure("Late");
    first.animator->SetBool("Running", true);
    inStep.animator->SetBool("Running", true);
    Frames(5);
    late.animator->SetBool("Running", true);
    Frames(20);
    EXPECT_EQ(first.animator->CurrentStateTime(), inStep.animator->CurrentStateTime());
    EXPECT_NE(first.animator->CurrentStateTime(), late.animator->CurrentStateTime());
    for (const Figure& figure : {first, inStep, late})
        ExpectShowsItsOwnTime(figure, run);
}

// With the time standing still, a sample reused because clip and time match would hide the edit.
// At 0.333 s the loop is a third of the way from the 0.25 s key back to the first, so the leg must
// go from 13.3° to 40°.
TEST_F(AnimatorCrowdTest, AClipChangedBetweenFramesShowsItsChangeAtTheNext) {
    const Figure figure = MakeFigure("Runner");
    figure.animator->SetBool("Running", true);
    Frames(20);
    controller.states[1].speed = 0;  // the clip is sampled at the same time from now on
    // This frame samples the old key at the frozen time, so a stale result could exist before the
    // key changes.
    Frames(1);
    run.curves[0].keys[1].rotation = TurnX(80);
    Frames(1);
    ExpectShowsItsOwnTime(figure, run);
}

}  // namespace
}  // namespace scurry
