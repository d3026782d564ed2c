// A scene owns its GameObjects and runs their hooks; the World drives it one frame at a time.
#pragma once

#include "platform/core/GameObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace scurry {

class World;
class Template;

class Scene {
  public:
    Scene(World& world, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name; }
    World& GetWorld() const { return world; }

    /// A new active object under `parent` (null: a root). Hooks of components added to it run as
    /// they are added, unless a ConstructionScope is open.
    GameObject& CreateObject(std::string name, Node* parent = nullptr);

    /// Deep copy of `original` (a template's root or a live object) under `parent`, keeping its
    /// local pose. References inside the copied tree point at the copy's parts; references outside
    /// it stay as they are. The copies' creation and enable hooks run inside this call.
    GameObject& Instantiate(const GameObject& original, Node* parent = nullptr);
    GameObject& Instantiate(const Template& original, Node* parent = nullptr);

    std::span<GameObject* const> Roots() const { return roots; }
    /// The first object with this name among the roots' subtrees (a '/' path is followed from a
    /// root); inactive objects are found too.
    GameObject* Find(std::string_view path) const;
    std::vector<GameObject*> FindWithTag(std::string_view tag) const;
    std::size_t ObjectCount() const { return objects.size(); }

    /// Marks for destruction at the end of the frame; the object (and its subtree) stays alive and
    /// found until then.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

  private:
    friend class GameObject;
    friend class Node;
    friend class World;
    friend class Behaviour;
    friend class ConstructionScope;

    void AddRoot(GameObject& object);
    void RemoveRoot(GameObject& object);
    void Register(Behaviour& behaviour);
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void AwakeAndEnable(GameObject& object);
    void RefreshLive(Behaviour& behaviour);
    void CallTeardown(GameObject& object);
    void Free(GameObject& object);
    void FreeComponent(Component& component);
    void Unregister(Behaviour& behaviour);
    void Disable(Behaviour& behaviour);
    GameObject& CloneTree(const GameObject& source, Node* parent,
                          std::unordered_map<const Object*, Object*>& copies);

    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    /// Runs the deferred destructions, including those that destruction hooks ask for.
    void FlushDestroyed();
    void DestroyAll();

    World& world;
    std::string name;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<GameObject*> roots;
    std::vector<Behaviour*>
        behaviours;  // creation order; freed entries become null until compacted
    std::vector<Behaviour*> pendingStarts;
    std::vector<std::shared_ptr<ObjectLife>> pendingDestroy;
    std::vector<GameObject*> constructed;  // objects made inside the open ConstructionScope
    int constructionDepth = 0;
    bool behavioursHaveGaps = false;
};

/// While open, objects and components created in the scene run no hooks; when the outermost
/// scope closes, their creation and enable hooks run in creation order (the loader and
/// Instantiate use this so that a whole tree exists before any of its hooks see it).
class ConstructionScope {
  public:
    explicit ConstructionScope(Scene& scene);
    ~ConstructionScope();
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

  private:
    Scene& scene;
};

/// Marks an object or component for destruction at the end of the frame.
void Destroy(GameObject& object);
void Destroy(Component& component);

}  // namespace scurry
