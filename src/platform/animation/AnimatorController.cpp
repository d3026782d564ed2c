/*
 * Lists the controller's data for a field visitor, finds parameters and states by name, and checks
 * that the whole machine fits together. Transitions and conditions hold names, not indices, so
 * Validate leans on FindState and FindParameter, where -1 means the name leads nowhere. It goes
 * through names, states, the default state and then both transition lists, and carries on after a
 * fault so that one pass can report several.
 */
#include "platform/animation/AnimatorController.h"

#include <cmath>
#include <set>
#include <string>

namespace scurry {

// The entries stand in the enum's own order, Bool 0 to Trigger 2, because ValidateCondition uses a
// type's value as an index into them to get its name; a new type must go in at the matching place.
std::span<const EnumEntry> EnumEntries(AnimatorParameterType) {
    static constexpr EnumEntry entries[]{{"Bool", 0}, {"Float", 1}, {"Trigger", 2}};
    return entries;
}

std::span<const EnumEntry> EnumEntries(AnimatorConditionMode) {
    static constexpr EnumEntry entries[]{{"If", 0}, {"IfNot", 1}, {"Greater", 2}, {"Less", 3}};
    return entries;
}

void AnimatorParameter::Fields(FieldVisitor& f) {
    f("name", name);
    f("type", type);
    f("defaultBool", defaultBool);
    f("defaultFloat", defaultFloat);
}

void AnimatorCondition::Fields(FieldVisitor& f) {
    f("parameter", parameter);
    f("mode", mode);
    f("threshold", threshold);
}

void AnimatorTransition::Fields(FieldVisitor& f) {
    f("from", from);
    f("to", to);
    f("conditions", conditions);
    f("duration", duration);
}

void AnimatorState::Fields(FieldVisitor& f) {
    f("name", name);
    f("clip", clip);
    f("speed", speed);
    f("loop", loop);
}

void AnimatorController::Fields(FieldVisitor& f) {
    f("parameters", parameters);
    f("states", states);
    f("defaultState", defaultState);
    f("transitions", transitions);
    f("anyStateTransitions", anyStateTransitions);
}

// A linear scan that returns the first match, so the later of two parameters sharing a name can
// never be reached; CheckNames reports such a pair.
int AnimatorController::FindParameter(std::string_view wanted) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == wanted) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view wanted) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == wanted) return static_cast<int>(i);
    return -1;
}

// A result of -1 has two causes: there are no states at all, or defaultState names none of them.
int AnimatorController::DefaultState() const {
    if (states.empty()) return -1;
    return defaultState.empty() ? 0 : FindState(defaultState);
}

namespace {

// Reports empty and repeated names in a list of named entries.
template <class Entry>
void CheckNames(const std::vector<Entry>& list, std::string_view what, const Faults& at) {
    // For the names Idle, Run, Idle the third insert returns false, so the fault lands on index 2
    // and the first Idle is not blamed. Empty names never enter the set, so several of them are
    // each reported as missing, not as repeats.
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string& name = list[i].name;
        if (name.empty())
            at.At(i).At("name").Error(std::string(what) + " needs a name");
        else if (!seen.insert(name).second)
            at.At(i).At("name").Error("a second " + std::string(what) + " named '" + name + "'");
    }
}

}  // namespace

void AnimatorController::Validate(Faults& faults) const {
    CheckNames(parameters, "parameter", faults.At("parameters"));
    CheckNames(states, "state", faults.At("states"));
    if (states.empty()) faults.At("states").Error("a controller needs at least one state");
    for (std::size_t i = 0; i < states.size(); ++i) {
        const AnimatorState& state = states[i];
        if (!state.clip) faults.At("states").At(i).At("clip").Error("a state needs a clip");
        // Refuses NaN and infinity only; zero and negative speeds pass.
        if (!std::isfinite(state.speed))
            faults.At("states").At(i).At("speed").Error("a state's speed must be a number");
    }
    if (!defaultState.empty() && FindState(defaultState) < 0)
        faults.At("defaultState").Error("no state named '" + defaultState + "'");
    ValidateTransitions(transitions, false, faults.At("transitions"));
    ValidateTransitions(anyStateTransitions, true, faults.At("anyStateTransitions"));
}

void AnimatorController::ValidateTransitions(const std::vector<AnimatorTransition>& list,
                                             bool fromAnyState, const Faults& at) const {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const AnimatorTransition& transition = list[i];
        const Faults here = at.At(i);
        if (!fromAnyState && FindState(transition.from) < 0)
            here.At("from").Error("no state named '" + transition.from + "' to leave");
        if (FindState(transition.to) < 0)
            here.At("to").Error("no state named '" + transition.to + "' to go to");
        // NaN < 0 is false, so the finite test is what catches NaN. Zero passes, as a cut without
        // a fade.
        if (!std::isfinite(transition.duration) || transition.duration < 0)
            here.At("duration").Error("a cross-fade lasts zero seconds or more");
        if (fromAnyState && transition.conditions.empty())
            here.At("conditions")
                .Error("a transition from any state needs a condition, or it fires every frame");
        for (std::size_t c = 0; c < transition.conditions.size(); ++c)
            ValidateCondition(transition.conditions[c], here.At("conditions").At(c));
    }
}

void AnimatorController::ValidateCondition(const AnimatorCondition& condition,
                                           const Faults& at) const {
    const int index = FindParameter(condition.parameter);
    if (index < 0) {
        at.At("parameter").Error("no parameter named '" + condition.parameter + "'");
        // Goes no further, because -1 cast to size_t would index far outside the parameters.
        return;
    }
    const AnimatorParameterType type = parameters[static_cast<std::size_t>(index)].type;
    const bool compares = condition.mode == AnimatorConditionMode::Greater ||
                          condition.mode == AnimatorConditionMode::Less;
    // A Bool with Less has compares true, so !compares fails and the mode is reported. A Trigger
    // with IfNot has compares false just as a valid one does, which is why triggers are tested
    // against If itself.
    const bool fits =
        type == AnimatorParameterType::Float
            ? compares
            : (type == AnimatorParameterType::Bool ? !compares
                                                   : condition.mode == AnimatorConditionMode::If);
    if (!fits)
        at.At("mode").Error("'" + condition.parameter + "' is a " +
                            std::string(EnumEntries(type)[static_cast<int>(type)].name) +
                            ": a float takes Greater or Less, a bool If or IfNot, a trigger If");
}

}  // namespace scurry
