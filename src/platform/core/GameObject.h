// A scene object: name, tag, collision layer, active flag, a Node and its components.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace scurry {

class Scene;
class Template;

template <class T>
concept NamesItself = requires {
    typename T::ComponentSelf;
}
&&std::is_same_v<typename T::ComponentSelf, T>;

class GameObject final : public Object {
  public:
    static constexpr std::string_view kTypeName = "GameObject";

    ~GameObject() override;

    GameObject* AsGameObject() override { return this; }

    std::string name;
    std::string tag = "Untagged";
    /// Collision layer index; the data pack names the layers and says which ones touch.
    int layer = 0;

    Node& GetNode() const { return *node; }
    /// The scene this object lives in; null for the parts of a template.
    Scene* GetScene() const { return scene; }

    bool ActiveSelf() const { return activeSelf; }
    /// Own flag and every ancestor's.
    bool ActiveInScene() const { return lifecycleState.activeInScene; }
    /// Runs creation, enable and disable hooks of the whole subtree as its state changes.
    void SetActive(bool active);
    bool CompareTag(std::string_view other) const { return tag == other; }
    bool IsDestroyRequested() const {
        return lifecycleState.stage != GameObjectState::Stage::Alive;
    }

    /// Adds a component; on an object active in its scene its creation and enable hooks run now.
    Component& AddComponent(std::unique_ptr<Component> component);
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    std::span<const std::unique_ptr<Component>> Components() const { return components; }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = As<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& c : components)
            if (auto* t = As<T>(c.get())) found.push_back(t);
        return found;
    }

    /// `component` as a T, or null. A final component type that names itself (SCURRY_COMPONENT)
    /// is recognised by that name, and a behaviour by asking, which are far cheaper than a
    /// dynamic_cast: these lookups run for every object every frame.
    template <class T>
    static T* As(Component* component) {
        if constexpr (std::is_same_v<T, Behaviour>) {
            return component->AsBehaviour();
        } else if constexpr (std::is_final_v<T> && NamesItself<T>) {
            return component->TypeName() == T::kTypeName ? static_cast<T*>(component) : nullptr;
        } else {
            return dynamic_cast<T*>(component);
        }
    }
    /// This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

  private:
    friend class Scene;
    friend class Template;
    friend class Lifecycle;
    /// `componentCount`, the Node included, is room to make for the components at once.
    GameObject(Scene* scene, std::string name, std::size_t componentCount = 1);

    template <class T>
    void CollectComponentsInChildren(std::vector<T*>& found, bool includeInactive) const;
    void CollectSubtree(std::vector<GameObject*>& out);

    Scene* scene;
    Node* node = nullptr;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    GameObjectState lifecycleState;
    std::size_t sceneIndex = 0;  // place in the scene's object list
};

template <class T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !lifecycleState.activeInScene && scene) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Node* child : node->Children())
        if (auto* t = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectComponentsInChildren(found, includeInactive);
    return found;
}

template <class T>
void GameObject::CollectComponentsInChildren(std::vector<T*>& found, bool includeInactive) const {
    // One list for the whole walk: canvases and renderers are gathered this way every frame.
    if (!includeInactive && !lifecycleState.activeInScene && scene) return;
    for (auto& c : components)
        if (auto* t = As<T>(c.get())) found.push_back(t);
    for (Node* child : node->Children())
        child->GetGameObject().CollectComponentsInChildren(found, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Node* n = node; n; n = n->Parent())
        if (auto* t = n->GetGameObject().GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace scurry
