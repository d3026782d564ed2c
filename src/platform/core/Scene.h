// A scene owns its GameObjects, finds them and copies them; its Lifecycle runs their hooks, and
// the World drives it one frame at a time.
#pragma once

#include "platform/core/GameObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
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
    /// Deep copies of the children of `holder` as roots of this scene, as Instantiate makes one:
    /// references between any of the copied trees point at the copies.
    void InstantiateChildren(const GameObject& holder);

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
    friend class Lifecycle;

    GameObject& NewObject(std::string name, Node* parent, bool activeSelf,
                          std::size_t componentCount = 1);
    /// What one Instantiate copied: each original with its copy, and the references in the copies
    /// that point at scene objects or components, some of them at originals.
    struct Copies {
        std::vector<std::pair<const Object*, Object*>> byOriginal;
        std::vector<RefBase*> sceneRefs;
        void Clear() {
            byOriginal.clear();
            sceneRefs.clear();
        }
    };
    /// Copies `source` and its subtree under `parent`, noting what it copied in `copies`.
    GameObject& CloneTree(const GameObject& source, Node* parent);
    /// References that pointed into the originals now point into the copies.
    void RemapReferences();
    void AddRoot(GameObject& object);
    void RemoveRoot(GameObject& object);
    void RemoveRoots(const std::unordered_set<const GameObject*>& gone);
    /// Frees `object` and its subtree once their hooks have run.
    void Free(GameObject& object);

    World& world;
    std::string name;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<GameObject*> roots;
    /// Kept from one Instantiate to the next, so that a level's copies reuse its room; no hook runs
    /// while it is filled and read.
    Copies copies;
    Lifecycle lifecycle;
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
