/*
 * Builds an object around its Node, owns its components and tells the lifecycle when its own flag
 * or its components change.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"

namespace scurry {

GameObject::GameObject(Scene* ownerScene, std::string objectName, std::size_t componentCount)
    : name(std::move(objectName)), scene(ownerScene) {
    components.reserve(componentCount);
    // The Node is the first component, so the destructor frees it last and the others can still
    // reach it while they go.
    auto ownNode = std::make_unique<Node>();
    ownNode->owner = this;
    node = ownNode.get();
    components.push_back(std::move(ownNode));
}

GameObject::~GameObject() {
    // Components go first, newest first, while the object they point at still exists.
    while (!components.empty())
        components.pop_back();
}

void GameObject::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    Lifecycle::ActiveMayHaveChanged(*this);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    // Owner and list entry are set before the lifecycle hears of it, because hooks that run inside
    // that call may look up the object or its components.
    component->owner = this;
    Component& added = *component;
    components.push_back(std::move(component));
    if (scene) scene->lifecycle.ComponentAdded(added);
    return added;
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (Node* child : node->Children())
        child->GetGameObject().CollectSubtree(out);
}

}  // namespace scurry
