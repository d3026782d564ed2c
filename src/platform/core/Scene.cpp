#include "platform/core/Scene.h"

#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/sequence/SequenceScheduler.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

namespace scurry {

Scene::Scene(World& ownerWorld, std::string sceneName)
    : world(ownerWorld), name(std::move(sceneName)) {}

Scene::~Scene() {
    DestroyAll();
}

GameObject& Scene::CreateObject(std::string objectName, Node* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(this, std::move(objectName)));
    GameObject& object = *owned;
    object.sceneIndex = objects.size();
    objects.push_back(std::move(owned));
    if (parent) {
        object.node->parent = parent;
        parent->children.push_back(object.node);
    } else {
        roots.push_back(&object);
    }
    object.activeInScene = parent ? parent->GetGameObject().activeInScene : true;
    if (constructionDepth > 0) constructed.push_back(&object);
    return object;
}

GameObject& Scene::CloneTree(const GameObject& source, Node* parent,
                             std::unordered_map<const Object*, Object*>& copies) {
    GameObject& copy = CreateObject(source.name, parent);
    copy.tag = source.tag;
    copy.layer = source.layer;
    copy.activeSelf = source.activeSelf;
    copy.activeInScene = copy.activeSelf && (parent ? parent->GetGameObject().activeInScene : true);
    copies[&source] = &copy;
    copies[source.node] = copy.node;
    CopyFields(*copy.node, *source.node);
    for (std::size_t i = 1; i < source.components.size(); ++i) {
        Component& original = *source.components[i];
        std::unique_ptr<Component> component = original.NewEmpty();
        CopyFields(*component, original);
        copies[&original] = component.get();
        copy.AddComponent(std::move(component));
    }
    for (Node* child : source.node->Children())
        CloneTree(child->GetGameObject(), copy.node, copies);
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, Node* parent) {
    GameObject* root;
    {
        ConstructionScope scope(*this);
        std::unordered_map<const Object*, Object*> copies;
        root = &CloneTree(original, parent, copies);
        // References that pointed into the original tree now point into the copy.
        auto remap = [&](RefBase& ref, const RefInfo&) {
            auto found = copies.find(ref.GetObject());
            if (found != copies.end()) RefAccess::Set(ref, found->second);
        };
        for (auto& [from, to] : copies)
            if (auto* component = dynamic_cast<Component*>(to)) ForEachRefOf(*component, remap);
    }
    return *root;
}

GameObject& Scene::Instantiate(const Template& original, Node* parent) {
    return Instantiate(original.Root(), parent);
}

GameObject* Scene::Find(std::string_view path) const {
    std::size_t slash = path.find('/');
    if (slash != std::string_view::npos) {
        std::string_view first = path.substr(0, slash);
        for (GameObject* root : roots) {
            if (root->name != first) continue;
            if (Node* found = root->node->Find(path.substr(slash + 1)))
                return &found->GetGameObject();
        }
        return nullptr;
    }
    std::vector<GameObject*> subtree;
    for (GameObject* root : roots) {
        subtree.clear();
        root->CollectSubtree(subtree);
        for (GameObject* object : subtree)
            if (object->name == path) return object;
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindWithTag(std::string_view tag) const {
    std::vector<GameObject*> found, subtree;
    for (GameObject* root : roots) {
        subtree.clear();
        root->CollectSubtree(subtree);
        for (GameObject* object : subtree)
            if (object->tag == tag) found.push_back(object);
    }
    return found;
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyRequested) return;
    std::vector<GameObject*> subtree;
    object.CollectSubtree(subtree);
    for (GameObject* part : subtree)
        part->destroyRequested = true;
    pendingDestroy.push_back(object.Life());
}

void Scene::Destroy(Component& component) {
    if (&component == component.owner->node) {
        Log::Error("a Node cannot be destroyed on its own; destroy its object");
        return;
    }
    if (component.destroyRequested) return;
    component.destroyRequested = true;
    pendingDestroy.push_back(component.Life());
}

void Destroy(GameObject& object) {
    if (Scene* scene = object.GetScene()) scene->Destroy(object);
}

void Destroy(Component& component) {
    if (Scene* scene = component.GetScene()) scene->Destroy(component);
}

void Scene::AddRoot(GameObject& object) {
    roots.push_back(&object);
}

void Scene::RemoveRoot(GameObject& object) {
    auto found = std::find(roots.begin(), roots.end(), &object);
    if (found != roots.end()) roots.erase(found);
}

void Scene::Register(Behaviour& behaviour) {
    behaviour.registryIndex = behaviours.size();
    behaviours.push_back(&behaviour);
}

void Scene::Unregister(Behaviour& behaviour) {
    behaviours[behaviour.registryIndex] = nullptr;
    behavioursHaveGaps = true;
    std::replace(pendingStarts.begin(), pendingStarts.end(), &behaviour,
                 static_cast<Behaviour*>(nullptr));
}

void Scene::Activate(GameObject& object) {
    if (constructionDepth == 0) AwakeAndEnable(object);
}

void Scene::AwakeAndEnable(GameObject& object) {
    // By index: a hook may add components to this object.
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        if (!object.activeInScene || object.destroyRequested) return;
        auto* behaviour = dynamic_cast<Behaviour*>(object.components[i].get());
        if (!behaviour || behaviour->destroyRequested) continue;
        if (!behaviour->awoken) {
            behaviour->awoken = true;
            behaviour->Awake();
        }
        RefreshLive(*behaviour);
    }
}

void Scene::Deactivate(GameObject& object) {
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        auto* behaviour = dynamic_cast<Behaviour*>(object.components[i].get());
        if (!behaviour) continue;
        RefreshLive(*behaviour);
        if (behaviour->runningSequences > 0) world.Sequences().StopAll(*behaviour);
    }
}

void Scene::RefreshLive(Behaviour& behaviour) {
    bool should = behaviour.awoken && behaviour.enabled && behaviour.owner->activeInScene;
    if (should == behaviour.live) return;
    behaviour.live = should;
    if (should) {
        behaviour.OnEnable();
        if (!behaviour.started && !behaviour.awaitingStart) {
            behaviour.awaitingStart = true;
            pendingStarts.push_back(&behaviour);
        }
    } else {
        behaviour.OnDisable();
    }
}

void Scene::RunStarts() {
    // By index: a Start may create behaviours whose Start runs in this same pass.
    for (std::size_t i = 0; i < pendingStarts.size(); ++i) {
        Behaviour* behaviour = pendingStarts[i];
        if (!behaviour) continue;
        behaviour->awaitingStart = false;
        if (behaviour->started || !behaviour->live) continue;
        if (behaviour->IsDestroyRequested()) continue;
        behaviour->started = true;
        behaviour->Start();
    }
    pendingStarts.clear();
}

template <class Hook>
static void RunHook(std::vector<Behaviour*>& behaviours, Hook hook) {
    // Behaviours added by a hook wait for the next pass; they have not started yet anyway.
    const std::size_t count = behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = behaviours[i];
        if (behaviour && behaviour->IsActiveAndEnabled() && behaviour->HasStarted() &&
            !behaviour->IsDestroyRequested())
            hook(*behaviour);
    }
}

void Scene::RunFixedUpdates() {
    RunHook(behaviours, [](Behaviour& b) { b.FixedUpdate(); });
}
void Scene::RunUpdates() {
    RunHook(behaviours, [](Behaviour& b) { b.Update(); });
}
void Scene::RunLateUpdates() {
    RunHook(behaviours, [](Behaviour& b) { b.LateUpdate(); });
}

void Scene::CallTeardown(GameObject& object) {
    std::vector<GameObject*> subtree;
    object.CollectSubtree(subtree);
    std::erase_if(subtree, [](GameObject* part) { return part->tornDown; });
    for (GameObject* part : subtree) {
        part->tornDown = true;
        for (auto& component : part->components)
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) Disable(*behaviour);
    }
    for (GameObject* part : subtree)
        for (auto& component : part->components)
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get());
                behaviour && behaviour->awoken)
                behaviour->OnDestroy();
}

void Scene::Disable(Behaviour& behaviour) {
    if (behaviour.live) {
        behaviour.live = false;
        behaviour.OnDisable();
    }
    if (behaviour.runningSequences > 0) world.Sequences().StopAll(behaviour);
}

void Scene::Free(GameObject& object) {
    if (object.node->parent) object.node->Detach();
    std::vector<GameObject*> subtree;
    object.CollectSubtree(subtree);
    for (GameObject* part : subtree)
        for (auto& component : part->components)
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) Unregister(*behaviour);
    // Children before parents: nothing below is touched once its parent is gone.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        std::size_t index = (*it)->sceneIndex;
        std::swap(objects[index], objects.back());
        objects[index]->sceneIndex = index;
        objects.pop_back();
    }
}

void Scene::FreeComponent(Component& component) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        Disable(*behaviour);
        if (behaviour->awoken) behaviour->OnDestroy();
        Unregister(*behaviour);
    }
    auto& list = component.owner->components;
    auto found =
        std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &component; });
    if (found != list.end()) list.erase(found);
}

void Scene::FlushDestroyed() {
    // Destruction hooks may destroy more; keep going until nothing is left.
    while (!pendingDestroy.empty()) {
        auto batch = std::move(pendingDestroy);
        pendingDestroy.clear();
        // Every hook of the batch runs before anything is freed, so no hook meets freed memory.
        for (auto& life : batch) {
            if (auto* object = dynamic_cast<GameObject*>(life->target)) {
                CallTeardown(*object);
            } else if (auto* component = dynamic_cast<Component*>(life->target)) {
                FreeComponent(*component);
            }
        }
        std::unordered_set<const GameObject*> freedRoots;
        for (auto& life : batch)
            if (auto* object = dynamic_cast<GameObject*>(life->target);
                object && !object->node->parent)
                freedRoots.insert(object);
        if (!freedRoots.empty())
            std::erase_if(roots, [&](GameObject* root) { return freedRoots.contains(root); });
        for (auto& life : batch)
            if (auto* object = dynamic_cast<GameObject*>(life->target)) Free(*object);
    }
    if (behavioursHaveGaps) {
        std::erase(behaviours, nullptr);
        for (std::size_t i = 0; i < behaviours.size(); ++i)
            behaviours[i]->registryIndex = i;
        behavioursHaveGaps = false;
    }
}

void Scene::DestroyAll() {
    FlushDestroyed();
    std::vector<GameObject*> all(roots.begin(), roots.end());
    for (GameObject* root : all)
        Destroy(*root);
    FlushDestroyed();
}

ConstructionScope::ConstructionScope(Scene& ownerScene) : scene(ownerScene) {
    ++ownerScene.constructionDepth;
}

ConstructionScope::~ConstructionScope() {
    if (--scene.constructionDepth > 0) return;
    auto made = std::move(scene.constructed);
    scene.constructed.clear();
    std::vector<std::shared_ptr<ObjectLife>> lives;
    lives.reserve(made.size());
    for (GameObject* object : made)
        lives.push_back(object->Life());
    // Creation order is file order, depth first; a hook may destroy or deactivate later objects.
    for (auto& life : lives)
        if (auto* object = static_cast<GameObject*>(life->target); object && object->activeInScene)
            scene.AwakeAndEnable(*object);
}

}  // namespace scurry
