#include "platform/core/Lifecycle.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/sequence/SequenceScheduler.h"

#include <algorithm>
#include <unordered_set>

namespace scurry {

namespace {

using Stage = BehaviourState::Stage;
using ObjectStage = GameObjectState::Stage;

// The still-existing scene object a pending destruction names, or null.
GameObject* DoomedObject(const ObjectLife& doomed) {
    return doomed.target ? doomed.target->AsGameObject() : nullptr;
}

}  // namespace

Lifecycle::Lifecycle(Scene& ownerScene) : scene(ownerScene) {}

// --- creation ---------------------------------------------------------------------------------

void Lifecycle::ObjectCreated(GameObject& object) {
    // A new object is as active as its own flag and its parent allow; it has no behaviour yet, so
    // no hook runs.
    Node* parent = object.node->Parent();
    object.lifecycleState.activeInScene =
        object.activeSelf && (parent ? parent->GetGameObject().lifecycleState.activeInScene : true);
    if (IsConstructing()) constructed.push_back(&object);
}

void Lifecycle::ComponentAdded(Component& component) {
    GameObject& object = *component.owner;
    if (auto* behaviour = component.AsBehaviour()) Register(*behaviour);
    // Inside a construction the hooks wait for the whole tree; otherwise a behaviour added to an
    // active object wakes and enables inside the call. An object built with all its components
    // in a row is listed once: it wakes all of them in one go.
    if (IsConstructing()) {
        if (constructed.empty() || constructed.back() != &object) constructed.push_back(&object);
    } else if (object.lifecycleState.activeInScene) {
        AwakeAndEnable(object);
    }
}

void Lifecycle::EndConstruction() {
    if (--constructionDepth > 0) return;
    auto made = std::move(constructed);
    constructed.clear();
    std::vector<std::shared_ptr<ObjectLife>> lives;
    lives.reserve(made.size());
    for (GameObject* object : made)
        lives.push_back(object->Life());
    // Every creation and enable hook of the tree runs now, in creation order (file order, depth
    // first), before any Start; a hook may destroy or deactivate objects later in the list.
    for (auto& objectLife : lives)
        if (auto* object = static_cast<GameObject*>(objectLife->target);
            object && object->lifecycleState.activeInScene)
            AwakeAndEnable(*object);
}

// --- activation -------------------------------------------------------------------------------

void Lifecycle::ActiveMayHaveChanged(GameObject& object) {
    Node* parent = object.node->Parent();
    RefreshActiveInScene(object,
                         parent ? parent->GetGameObject().lifecycleState.activeInScene : true);
}

void Lifecycle::RefreshActiveInScene(GameObject& object, bool parentActive) {
    const bool now = parentActive && object.activeSelf;
    if (now == object.lifecycleState.activeInScene) return;
    object.lifecycleState.activeInScene = now;
    if (Scene* owner = object.scene) {
        if (now) {
            owner->lifecycle.Activated(object);
        } else {
            owner->lifecycle.Deactivated(object);
        }
    }
    // The hooks above may have moved or changed the children: walk a copy, skip those that left,
    // and hand down the state as it is after the hooks.
    Node* node = object.node;
    std::vector<Node*> children(node->Children().begin(), node->Children().end());
    for (Node* child : children)
        if (child->Parent() == node)
            RefreshActiveInScene(child->GetGameObject(), object.lifecycleState.activeInScene);
}

void Lifecycle::Activated(GameObject& object) {
    // An object activated while a tree is being built wakes with the tree, even one outside it.
    if (IsConstructing()) {
        constructed.push_back(&object);
    } else {
        AwakeAndEnable(object);
    }
}

void Lifecycle::Deactivated(GameObject& object) {
    // An inactive object runs no hooks, and its timed sequences end.
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        Behaviour* behaviour = object.components[i]->AsBehaviour();
        if (!behaviour) continue;
        RefreshLive(*behaviour);
        if (behaviour->runningSequences > 0) scene.GetWorld().Sequences().StopAll(*behaviour);
    }
}

void Lifecycle::AwakeAndEnable(GameObject& object) {
    // By index: a hook may add components to this object. A hook that deactivates or destroys the
    // object stops the rest of its creation; the rest wakes at its next activation.
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        if (!object.lifecycleState.activeInScene ||
            object.lifecycleState.stage != ObjectStage::Alive)
            return;
        Behaviour* behaviour = object.components[i]->AsBehaviour();
        if (!behaviour || behaviour->destroyRequested) continue;
        // Awake runs once, at the object's first activation; OnEnable follows it at once.
        if (behaviour->lifecycleState.stage == Stage::Created) {
            behaviour->lifecycleState.stage = Stage::Awake;
            behaviour->Awake();
        }
        RefreshLive(*behaviour);
    }
}

// --- enabling ---------------------------------------------------------------------------------

void Lifecycle::EnabledChanged(Behaviour& behaviour) {
    RefreshLive(behaviour);
}

void Lifecycle::RefreshLive(Behaviour& behaviour) {
    // A behaviour's hooks run while it is awake, enabled and its object active in the scene, and
    // never again once its object's destruction hooks have run.
    const GameObject& object = *behaviour.owner;
    const bool should = behaviour.lifecycleState.stage != Stage::Created && behaviour.enabled &&
                        object.lifecycleState.activeInScene &&
                        object.lifecycleState.stage != ObjectStage::TornDown;
    const bool live = behaviour.lifecycleState.stage == Stage::Live;
    if (should == live) return;
    behaviour.lifecycleState.stage = should ? Stage::Live : Stage::Awake;
    if (should) {
        behaviour.OnEnable();
        // Start runs once, before the behaviour's first frame update: at the next start pass,
        // which is the frame's first step (or this very pass when a Start enabled it).
        if (!behaviour.lifecycleState.started && !behaviour.lifecycleState.startQueued) {
            behaviour.lifecycleState.startQueued = true;
            startQueue.push_back(&behaviour);
        }
    } else {
        behaviour.OnDisable();
    }
}

void Lifecycle::Disable(Behaviour& behaviour) {
    if (behaviour.lifecycleState.stage == Stage::Live) {
        behaviour.lifecycleState.stage = Stage::Awake;
        behaviour.OnDisable();
    }
    if (behaviour.runningSequences > 0) scene.GetWorld().Sequences().StopAll(behaviour);
}

// --- the frame's passes -----------------------------------------------------------------------

void Lifecycle::RunStarts() {
    // By index: a Start may create behaviours whose Start runs in this same pass. One disabled,
    // deactivated or destroyed since it was queued is skipped; it queues again when enabled.
    for (std::size_t i = 0; i < startQueue.size(); ++i) {
        Behaviour* behaviour = startQueue[i];
        if (!behaviour) continue;
        behaviour->lifecycleState.startQueued = false;
        if (behaviour->lifecycleState.started || behaviour->lifecycleState.stage != Stage::Live)
            continue;
        if (behaviour->IsDestroyRequested()) continue;
        behaviour->lifecycleState.started = true;
        behaviour->Start();
    }
    startQueue.clear();
}

template <class Hook>
void Lifecycle::RunHook(FrameHook which, Hook hook) {
    // Behaviours added by a hook wait for the next pass; they have not started yet anyway. A
    // behaviour marked for destruction gets no more frame hooks.
    const std::vector<Behaviour*>& list = hookLists[static_cast<std::size_t>(which)].behaviours;
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = list[i];
        if (behaviour && behaviour->lifecycleState.stage == Stage::Live &&
            behaviour->lifecycleState.started && !behaviour->IsDestroyRequested())
            hook(*behaviour);
    }
}

void Lifecycle::RunFixedUpdates() {
    RunHook(FrameHook::FixedUpdate, [](Behaviour& b) { b.FixedUpdate(); });
}
void Lifecycle::RunUpdates() {
    RunHook(FrameHook::Update, [](Behaviour& b) { b.Update(); });
}
void Lifecycle::RunLateUpdates() {
    RunHook(FrameHook::LateUpdate, [](Behaviour& b) { b.LateUpdate(); });
}

// --- destruction ------------------------------------------------------------------------------

void Lifecycle::RequestDestroy(GameObject& object) {
    // Destroying an object destroys its subtree; nothing happens until the end of the frame.
    if (object.lifecycleState.stage != ObjectStage::Alive) return;
    std::vector<GameObject*> subtree;
    object.CollectSubtree(subtree);
    for (GameObject* part : subtree)
        if (part->lifecycleState.stage == ObjectStage::Alive)
            part->lifecycleState.stage = ObjectStage::Doomed;
    pendingDestroy.push_back(object.Life());
}

void Lifecycle::RequestDestroy(Component& component) {
    if (&component == &component.owner->GetNode()) {
        Log::Error("a Node cannot be destroyed on its own; destroy its object");
        return;
    }
    if (component.destroyRequested) return;
    component.destroyRequested = true;
    pendingDestroy.push_back(component.Life());
}

void Lifecycle::TearDown(GameObject& object) {
    std::vector<GameObject*> subtree;
    object.CollectSubtree(subtree);
    std::erase_if(subtree, [](GameObject* part) {
        return part->lifecycleState.stage == ObjectStage::TornDown;
    });
    // Every disable hook of the subtree runs before any destruction hook, and only behaviours that
    // woke hear of their destruction.
    for (GameObject* part : subtree) {
        part->lifecycleState.stage = ObjectStage::TornDown;
        for (std::size_t i = 0; i < part->components.size(); ++i)
            if (Behaviour* behaviour = part->components[i]->AsBehaviour()) Disable(*behaviour);
    }
    for (GameObject* part : subtree)
        for (std::size_t i = 0; i < part->components.size(); ++i)
            if (Behaviour* behaviour = part->components[i]->AsBehaviour();
                behaviour && behaviour->lifecycleState.stage != Stage::Created)
                behaviour->OnDestroy();
}

void Lifecycle::EndComponent(Component& component) {
    GameObject& object = *component.owner;
    if (Behaviour* behaviour = component.AsBehaviour()) {
        // On an object torn down in this same flush it has already had both hooks.
        if (object.lifecycleState.stage != ObjectStage::TornDown) {
            Disable(*behaviour);
            if (behaviour->lifecycleState.stage != Stage::Created) behaviour->OnDestroy();
        }
        Unregister(*behaviour);
    }
    auto& list = object.components;
    auto found =
        std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &component; });
    if (found != list.end()) list.erase(found);
}

void Lifecycle::FlushDestroyed() {
    // Destruction hooks may destroy more; keep going until nothing is left.
    while (!pendingDestroy.empty()) {
        auto batch = std::move(pendingDestroy);
        pendingDestroy.clear();
        // Every hook of the batch runs before anything is freed, so no hook meets freed memory.
        for (auto& doomed : batch) {
            Object* target = doomed->target;
            if (!target) continue;
            if (auto* object = target->AsGameObject()) {
                TearDown(*object);
            } else if (auto* component = target->AsComponent()) {
                EndComponent(*component);
            }
        }
        // The objects leave their parents and the scene; their Refs read empty from here on. By
        // their lives: freeing a parent frees the children of the batch with it.
        std::unordered_set<const GameObject*> freedRoots;
        for (auto& doomed : batch)
            if (auto* object = DoomedObject(*doomed); object && !object->node->Parent())
                freedRoots.insert(object);
        if (!freedRoots.empty()) scene.RemoveRoots(freedRoots);
        for (auto& doomed : batch)
            if (auto* object = DoomedObject(*doomed)) {
                UnregisterSubtree(*object);
                scene.Free(*object);
            }
    }
    CloseGaps();
}

void Lifecycle::Unload() {
    FlushDestroyed();
    std::vector<GameObject*> roots(scene.Roots().begin(), scene.Roots().end());
    for (GameObject* root : roots)
        RequestDestroy(*root);
    FlushDestroyed();
}

// --- the behaviour list -----------------------------------------------------------------------

void Lifecycle::Register(Behaviour& behaviour) {
    // The frame hooks are called in the order the behaviours were added, each pass over the
    // behaviours that override its hook.
    BehaviourState& state = behaviour.lifecycleState;
    state.hooks = behaviour.FrameHooks();
    for (std::size_t hook = 0; hook < kFrameHookCount; ++hook) {
        if (!(state.hooks & Bit(static_cast<FrameHook>(hook)))) continue;
        state.places[hook] = hookLists[hook].behaviours.size();
        hookLists[hook].behaviours.push_back(&behaviour);
    }
}

void Lifecycle::Unregister(Behaviour& behaviour) {
    const BehaviourState& state = behaviour.lifecycleState;
    for (std::size_t hook = 0; hook < kFrameHookCount; ++hook) {
        if (!(state.hooks & Bit(static_cast<FrameHook>(hook)))) continue;
        hookLists[hook].behaviours[state.places[hook]] = nullptr;
        hookLists[hook].hasGaps = true;
    }
    // Only a queued behaviour is looked for: a level's worth of objects leaves in one flush.
    if (state.startQueued)
        std::replace(startQueue.begin(), startQueue.end(), &behaviour,
                     static_cast<Behaviour*>(nullptr));
}

void Lifecycle::CloseGaps() {
    for (std::size_t hook = 0; hook < kFrameHookCount; ++hook) {
        HookList& list = hookLists[hook];
        if (!list.hasGaps) continue;
        std::erase(list.behaviours, nullptr);
        for (std::size_t i = 0; i < list.behaviours.size(); ++i)
            list.behaviours[i]->lifecycleState.places[hook] = i;
        list.hasGaps = false;
    }
}

void Lifecycle::UnregisterSubtree(GameObject& object) {
    std::vector<GameObject*> subtree;
    object.CollectSubtree(subtree);
    for (GameObject* part : subtree)
        for (auto& component : part->components)
            if (Behaviour* behaviour = component->AsBehaviour()) Unregister(*behaviour);
}

}  // namespace scurry
