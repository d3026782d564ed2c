/*
 * Answers a component's questions through its owning object, and passes a behaviour's enabled
 * changes and sequences on to the scene's lifecycle and the world's scheduler. Without a scene, as
 * in the parts of a template, the enabled flag is still stored, but the lifecycle is not told and
 * no sequence starts.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/sequence/SequenceScheduler.h"

namespace scurry {

Component::~Component() = default;

Node& Component::GetNode() const {
    return owner->GetNode();
}
Scene* Component::GetScene() const {
    // The owner is null until AddComponent adopts the component.
    return owner ? owner->GetScene() : nullptr;
}
bool Component::IsDestroyRequested() const {
    return destroyRequested || owner->IsDestroyRequested();
}

void Behaviour::SetEnabled(bool value) {
    if (enabled == value) return;
    // Stored before the call below, which passes only the behaviour and not the new value.
    enabled = value;
    if (Scene* scene = GetScene()) scene->lifecycle.EnabledChanged(*this);
}

void Behaviour::Fields(FieldVisitor& f) {
    Component::Fields(f);
    f("enabled", enabled);
}

SequenceHandle Behaviour::StartSequence(Sequence sequence) {
    Scene* scene = GetScene();
    if (!scene) return {};
    return scene->GetWorld().Sequences().Start(*this, std::move(sequence));
}

void Behaviour::StopSequence(const SequenceHandle& handle) {
    if (Scene* scene = GetScene()) scene->GetWorld().Sequences().Stop(handle);
}

void Behaviour::StopAllSequences() {
    if (Scene* scene = GetScene(); scene && runningSequences > 0)
        scene->GetWorld().Sequences().StopAll(*this);
}

}  // namespace scurry
