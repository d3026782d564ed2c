// An animator's state machine as designers write it: record type "AnimatorController". It
// declares the parameters game code sets by name, the states (a clip each, with a speed and a
// loop flag) and the transitions between them. A transition fires when all of its conditions
// hold, and cross-fades from the pose the figure is in to the new state over its duration; a
// transition from any state fires from whichever state is playing (and may restart it).
#pragma once

#include "platform/animation/AnimationClip.h"
#include "platform/core/Fields.h"
#include "platform/data/Faults.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace scurry {

enum class AnimatorParameterType { Bool, Float, Trigger };
std::span<const EnumEntry> EnumEntries(AnimatorParameterType);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;
    float defaultFloat = 0;

    void Fields(FieldVisitor& f);
};

/// If: a bool is true or a trigger is set. IfNot: a bool is false. Greater, Less: a float
/// compared with the threshold, strictly.
enum class AnimatorConditionMode { If, IfNot, Greater, Less };
std::span<const EnumEntry> EnumEntries(AnimatorConditionMode);

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;

    void Fields(FieldVisitor& f);
};

struct AnimatorTransition {
    /// The state it leaves; unused in the list of transitions from any state.
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    /// Cross-fade, seconds of scaled time; 0 cuts at once.
    float duration = 0.15f;

    void Fields(FieldVisitor& f);
};

struct AnimatorState {
    std::string name;
    Ref<AnimationClip> clip;
    /// Clip seconds per second of scaled time.
    float speed = 1;
    /// Off: the clip holds its last pose once it has played.
    bool loop = true;

    void Fields(FieldVisitor& f);
};

class AnimatorController final : public Asset {
  public:
    static constexpr std::string_view kTypeName = "AnimatorController";

    void Fields(FieldVisitor& f);
    /// Unique names; every state has a clip; transitions lead between states that exist; the
    /// conditions name declared parameters in a mode that fits their type; a transition from
    /// any state has a condition (otherwise it would fire every frame).
    void Validate(Faults& faults) const;

    /// Index of the parameter or state with this name, or -1.
    int FindParameter(std::string_view wanted) const;
    int FindState(std::string_view wanted) const;
    /// The state the animator starts in: `defaultState`, or the first state when that is empty.
    int DefaultState() const;

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    /// Empty: the first state.
    std::string defaultState;
    std::vector<AnimatorTransition> transitions;
    /// Checked before the playing state's own transitions, in list order.
    std::vector<AnimatorTransition> anyStateTransitions;

  private:
    void ValidateTransitions(const std::vector<AnimatorTransition>& list, bool fromAnyState,
                             const Faults& at) const;
    void ValidateCondition(const AnimatorCondition& condition, const Faults& at) const;
};

}  // namespace scurry
