/*
 * Plays an AnimatorController's clips on the bones below its node. Callers set parameters by name,
 * which only stores values; the AnimationSystem then calls Evaluate, which fires at most one
 * transition, advances the clocks and writes the pose. Bones are looked up once, in Bind, at the
 * first evaluation with a controller. From then on bones, restPositions, fadeRotations and
 * fadeHeights share one index.
 */
#include "platform/animation/Animator.h"

#include "platform/animation/AnimationSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/physics/Joint.h"

#include <algorithm>
#include <cmath>

namespace scurry {

namespace {

std::string_view TypeWord(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "parameter";
}

}  // namespace

// The system keeps raw pointers, so an animator destroyed while enabled must take itself off the
// list.
Animator::~Animator() {
    if (system) system->Remove(*this);
}

void Animator::Fields(FieldVisitor& f) {
    Behaviour::Fields(f);
    f("controller", controller);
}

void Animator::Validate(CheckReport& report) const {
    if (!controller) return;
    const Node& root = GetNode();
    // Paths are resolved from this animator's own node, as BoneIndex does when the clips are
    // bound.
    auto check = [&](const AnimatorState& s, const std::string& path) {
        if (!root.Find(path))
            report.Error("controller", "state '" + s.name + "' plays clip '" + s.clip->Name() +
                                           "', which turns bone '" + path + "'; '" +
                                           GetGameObject().name + "' has no such bone");
    };
    for (const AnimatorState& s : controller->states) {
        if (!s.clip) continue;
        for (const BoneCurve& curve : s.clip->curves)
            check(s, curve.bone);
        if (!s.clip->heightKeys.empty()) check(s, s.clip->heightBone);
    }
}

void Animator::OnEnable() {
    system = &GetScene()->GetWorld().Service<AnimationSystem>();
    system->Add(*this);
    // There is nothing to restore at the first enable, nor before Bind has recorded the rest
    // positions.
    if (!wasDisabled || !bound) return;
    // Back from a ragdoll: the bones return to the figure's own pose before the clip turns them.
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (Node* bone = bones[i].Get()) bone->SetLocalPosition(restPositions[i]);
}

void Animator::OnDisable() {
    if (system) system->Remove(*this);
    // Null marks the animator as off the list, so the destructor does not remove it again.
    system = nullptr;
    wasDisabled = true;
}

// Fills in the declared defaults at first use, so parameters can be set before the first
// evaluation. While the counts match, the values set so far are kept.
void Animator::EnsureValues() const {
    if (!controller || values.size() == controller->parameters.size()) return;
    values.clear();
    for (const AnimatorParameter& p : controller->parameters)
        values.push_back({p.defaultBool, p.defaultFloat});
}

// Gives the parameter's index if it is declared with the wanted type, otherwise -1. With
// `triggerToo` a trigger is accepted as well, which lets GetBool tell whether one is still raised.
int Animator::Parameter(std::string_view name, AnimatorParameterType type, bool triggerToo) const {
    EnsureValues();
    if (controller) {
        const int index = controller->FindParameter(name);
        if (index >= 0) {
            const AnimatorParameterType declared =
                controller->parameters[static_cast<std::size_t>(index)].type;
            if (declared == type || (triggerToo && declared == AnimatorParameterType::Trigger))
                return index;
        }
    }
    // Warns once per name, so a call repeated every frame does not flood the log. A later call
    // with the same name and another wrong type stays silent too.
    if (std::find(warned.begin(), warned.end(), name) == warned.end()) {
        warned.emplace_back(name);
        Log::Warning("Animator on '" + GetGameObject().name + "': its controller declares no " +
                     std::string(TypeWord(type)) + " named '" + std::string(name) +
                     "'; nothing changed");
    }
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    const int index = Parameter(name, AnimatorParameterType::Bool, false);
    if (index >= 0) values[static_cast<std::size_t>(index)].flag = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int index = Parameter(name, AnimatorParameterType::Bool, true);
    return index >= 0 && values[static_cast<std::size_t>(index)].flag;
}

void Animator::SetFloat(std::string_view name, float value) {
    const int index = Parameter(name, AnimatorParameterType::Float, false);
    if (index >= 0) values[static_cast<std::size_t>(index)].number = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int index = Parameter(name, AnimatorParameterType::Float, false);
    return index >= 0 ? values[static_cast<std::size_t>(index)].number : 0.0f;
}

// The raised flag is lowered by a transition that fires with this trigger among its conditions, or
// by ResetTrigger.
void Animator::SetTrigger(std::string_view name) {
    const int index = Parameter(name, AnimatorParameterType::Trigger, false);
    if (index >= 0) values[static_cast<std::size_t>(index)].flag = true;
}

void Animator::ResetTrigger(std::string_view name) {
    const int index = Parameter(name, AnimatorParameterType::Trigger, false);
    if (index >= 0) values[static_cast<std::size_t>(index)].flag = false;
}

std::string_view Animator::CurrentStateName() const {
    if (!controller || state < 0) return {};
    return controller->states[static_cast<std::size_t>(state)].name;
}

// Paths that lead to the same node share one slot, so clips that turn the same bone also share its
// rest and fade values. An unknown path gives -1.
int Animator::BoneIndex(const std::string& path) {
    Node* bone = GetNode().Find(path);
    if (!bone) return -1;
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].Get() == bone) return static_cast<int>(i);
    bones.emplace_back(bone);
    // Bind runs before the first pose is written, so this is the position the bone had before any
    // clip moved it.
    restPositions.push_back(bone->LocalPosition());
    return static_cast<int>(bones.size() - 1);
}

// Resolves every bone the controller's clips name once, so that a frame only walks indices.
void Animator::Bind() {
    bound = true;
    EnsureValues();
    for (const AnimatorState& s : controller->states) {
        // A state without a clip gets a binding too, so that bindings and the controller's states
        // share an index.
        StateBinding& binding = bindings.emplace_back();
        if (!s.clip) continue;
        // A missing bone is stored as -1 rather than left out, which keeps curveBones in step with
        // the clip's curves.
        for (const BoneCurve& curve : s.clip->curves)
            binding.curveBones.push_back(BoneIndex(curve.bone));
        if (!s.clip->heightKeys.empty()) binding.heightBone = BoneIndex(s.clip->heightBone);
    }
    for (Joint* joint : GetGameObject().GetComponentsInChildren<Joint>())
        unlinkedJoints.emplace_back(joint);
    // Sized only now, when the calls to BoneIndex above have found every bone.
    fadeRotations.resize(bones.size());
    fadeHeights.resize(bones.size());
    state = controller->DefaultState();
    stateTime = 0;
}

void Animator::Evaluate(float deltaTime) {
    if (!controller) return;
    if (!bound) Bind();
    if (state < 0 || !JointsLinked()) return;
    // Transitions come before the clocks, so a state entered in this frame already plays this
    // frame's time.
    CheckTransitions();
    const AnimatorState& current = controller->states[static_cast<std::size_t>(state)];
    stateTime += deltaTime * current.speed;
    // The fade runs on the frame time alone; the state's speed does not stretch it.
    if (fading) fadeElapsed += deltaTime;
    WritePose();
}

// Forgets joints that are gone, linked or inactive, and tells whether none is left to wait for.
// Until then Evaluate moves neither clocks nor bones. A forgotten joint is not waited for again.
bool Animator::JointsLinked() {
    std::erase_if(unlinkedJoints, [](const Ref<Joint>& joint) {
        return !joint || joint->IsLinked() || !joint->IsActiveAndEnabled();
    });
    return unlinkedJoints.empty();
}

// Every condition must hold, so a transition without conditions always does. An undeclared
// parameter makes it fail. Both float comparisons are strict: a value equal to the threshold is
// neither greater nor less.
bool Animator::Holds(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        const int index = controller->FindParameter(condition.parameter);
        if (index < 0) return false;
        const Value& value = values[static_cast<std::size_t>(index)];
        switch (condition.mode) {
            case AnimatorConditionMode::If:
                if (!value.flag) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (value.flag) return false;
                break;
            case AnimatorConditionMode::Greater:
                if (!(value.number > condition.threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(value.number < condition.threshold)) return false;
                break;
        }
    }
    return true;
}

// The first transition that holds wins, in list order, and those from any state go before those of
// the playing state.
void Animator::CheckTransitions() {
    for (const AnimatorTransition& transition : controller->anyStateTransitions) {
        if (Holds(transition)) return Fire(transition);
    }
    const std::string& playing = controller->states[static_cast<std::size_t>(state)].name;
    for (const AnimatorTransition& transition : controller->transitions) {
        if (transition.from == playing && Holds(transition)) return Fire(transition);
    }
}

void Animator::Fire(const AnimatorTransition& transition) {
    const int target = controller->FindState(transition.to);
    // An unknown target leaves the state, the fade and the triggers as they were.
    if (target < 0) return;
    for (const AnimatorCondition& condition : transition.conditions) {
        // Holds has already turned down undeclared parameters, so the index is valid here.
        const int index = controller->FindParameter(condition.parameter);
        if (controller->parameters[static_cast<std::size_t>(index)].type ==
            AnimatorParameterType::Trigger)
            values[static_cast<std::size_t>(index)].flag = false;
    }
    // The cross-fade starts from the pose as it stands, so a transition that interrupts another
    // one does not jump.
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (const Node* bone = bones[i].Get()) {
            fadeRotations[i] = bone->LocalRotation();
            fadeHeights[i] = bone->LocalPosition().y;
        }
    }
    // Without a duration there is no fade, which also keeps WritePose from dividing by zero.
    fading = transition.duration > 0;
    fadeDuration = transition.duration;
    fadeElapsed = 0;
    state = target;
    stateTime = 0;
}

// With length 2 and stateTime 5, a looping state gives 1 and any other stays at the end, 2.
float Animator::ClipTime(const AnimatorState& s) const {
    const float length = s.clip->length;
    if (!s.loop) return std::clamp(stateTime, 0.0f, length);
    const float wrapped = std::fmod(stateTime, length);
    // fmod keeps the sign, so a clock run backwards needs the shift: -0.5 becomes 1.5 in a clip of
    // length 2.
    return wrapped < 0 ? wrapped + length : wrapped;
}

void Animator::WritePose() {
    const AnimatorState& s = controller->states[static_cast<std::size_t>(state)];
    // A state without a clip leaves the bones as they stand.
    if (!s.clip) return;
    const AnimationClip& clip = *s.clip;
    const StateBinding& binding = bindings[static_cast<std::size_t>(state)];
    const float time = ClipTime(s);
    // Share of the new clip in the pose: 0.1 s into a fade of 0.25 s it is 0.4.
    const float weight = fading ? Clamp01(fadeElapsed / fadeDuration) : 1.0f;
    // Null without a system or outside its pass; each curve is then sampled here, with the same
    // result.
    const std::vector<Quat>* shared =
        system ? system->SharedRotations(clip, time, s.loop) : nullptr;
    for (std::size_t c = 0; c < clip.curves.size(); ++c) {
        const int index = binding.curveBones[c];
        Node* bone = index >= 0 ? bones[static_cast<std::size_t>(index)].Get() : nullptr;
        if (!bone) continue;
        Quat rotation = shared ? (*shared)[c] : clip.SampleRotation(clip.curves[c], time, s.loop);
        if (weight < 1)
            rotation = Slerp(fadeRotations[static_cast<std::size_t>(index)], rotation, weight);
        bone->SetLocalRotation(rotation);
    }
    // A clip without height keys lets the bone another clip lifted settle back to its rest.
    const int lift = binding.heightBone >= 0 ? binding.heightBone : liftedBone;
    if (lift >= 0) {
        const std::size_t index = static_cast<std::size_t>(lift);
        if (Node* bone = bones[index].Get()) {
            Vec3 position = bone->LocalPosition();
            position.y =
                binding.heightBone >= 0 ? clip.SampleHeight(time, s.loop) : restPositions[index].y;
            // Halfway through a fade from height 1.2 to a rest of 1.0 the bone stands at 1.1.
            if (weight < 1) position.y = Lerp(fadeHeights[index], position.y, weight);
            bone->SetLocalPosition(position);
        }
        // While a clip without height keys fades in, the lifted bone must stay remembered, or it
        // would stop partway down. At full weight it is at rest and can be forgotten.
        if (binding.heightBone >= 0 || weight >= 1) liftedBone = binding.heightBone;
    }
    if (weight >= 1) fading = false;
}

}  // namespace scurry
