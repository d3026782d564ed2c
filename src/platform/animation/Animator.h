// Plays an AnimatorController on the bones below its node. Game code steers it through named
// parameters (SetBool("Running", true), SetTrigger("Win")); the world's animation step evaluates
// every live animator once per frame, after the tweens and before the after-all-frame-updates
// hooks, so a camera following the figure in its late update sees this frame's pose.
//
// - A disabled animator (or one on an inactive object) leaves the bones where they are, so that
//   physics can take a ragdoll over; enabled again, it puts the bones back in their places and
//   plays on from its state.
// - Ragdoll joints below the figure take their rest pose when the physics first links them; the
//   animator holds the figure in the pose it was made in until they have, so that the joints'
//   limits are measured from that pose and not from whatever the first frame's clip showed.
// - A trigger stays set until a transition that tests it fires (and consumes it) or
//   ResetTrigger clears it.
// - Setting or reading a parameter the controller does not declare, or one of another type,
//   logs one warning per name and changes nothing.
#pragma once

#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Node.h"

#include <string>
#include <string_view>
#include <vector>

namespace scurry {

class AnimationSystem;
class Joint;

class Animator final : public Behaviour {
    SCURRY_COMPONENT(Animator)

  public:
    ~Animator() override;

    void Fields(FieldVisitor& f) override;
    /// Every bone the controller's clips name is found below this node.
    void Validate(CheckReport& report) const;
    void OnEnable() override;
    void OnDisable() override;

    void SetBool(std::string_view name, bool value);
    /// A bool's value, or whether a trigger is set; false for an undeclared name.
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    /// 0 for an undeclared name.
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    /// The state playing (during a cross-fade, the one faded to); empty before the first
    /// evaluation or without a controller.
    std::string_view CurrentStateName() const;
    /// Seconds the current state has played, before looping.
    float CurrentStateTime() const { return stateTime; }
    bool IsInTransition() const { return fading; }

    /// Advances the state machine by `deltaTime` seconds and writes the pose; the animation step
    /// calls it once per frame.
    void Evaluate(float deltaTime);

    Ref<AnimatorController> controller;

  private:
    struct Value {
        bool flag = false;
        float number = 0;
    };
    /// Where a state's clip writes: a bone index per curve (-1: not found), and the height bone.
    struct StateBinding {
        std::vector<int> curveBones;
        int heightBone = -1;
    };

    /// The parameter's index when it is declared with this type, else -1 after a warning.
    int Parameter(std::string_view name, AnimatorParameterType type, bool triggerToo) const;
    void EnsureValues() const;
    void Bind();
    /// True once every live joint below the figure has taken its rest pose.
    bool JointsLinked();
    int BoneIndex(const std::string& path);
    bool Holds(const AnimatorTransition& transition) const;
    void CheckTransitions();
    void Fire(const AnimatorTransition& transition);
    float ClipTime(const AnimatorState& state) const;
    void WritePose();

    mutable std::vector<Value> values;
    mutable std::vector<std::string> warned;
    bool bound = false;
    std::vector<Ref<Node>> bones;
    std::vector<Vec3> restPositions;
    std::vector<StateBinding> bindings;
    std::vector<Ref<Joint>> unlinkedJoints;
    int state = -1;
    float stateTime = 0;
    bool fading = false;
    float fadeDuration = 0;
    float fadeElapsed = 0;
    std::vector<Quat> fadeRotations;  // the pose a cross-fade starts from
    std::vector<float> fadeHeights;
    int liftedBone = -1;  // the bone the last clip lifted
    bool wasDisabled = false;
    AnimationSystem* system = nullptr;
};

}  // namespace scurry
