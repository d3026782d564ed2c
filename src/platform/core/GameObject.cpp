#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"

namespace scurry {

GameObject::GameObject(Scene* ownerScene, std::string objectName)
    : name(std::move(objectName)), scene(ownerScene) {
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
    Node* parent = node->Parent();
    RefreshActiveInScene(parent ? parent->GetGameObject().activeInScene : true);
}

void GameObject::RefreshActiveInScene(bool parentActive) {
    bool now = parentActive && activeSelf;
    if (now == activeInScene) return;
    activeInScene = now;
    if (scene) {
        if (now) {
            scene->Activate(*this);
        } else {
            scene->Deactivate(*this);
        }
    }
    // Hooks above may have changed the children; walk a copy.
    std::vector<Node*> children(node->Children().begin(), node->Children().end());
    for (Node* child : children)
        if (child->Parent() == node) child->GetGameObject().RefreshActiveInScene(activeInScene);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    component->owner = this;
    Component& added = *component;
    components.push_back(std::move(component));
    if (scene) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(&added)) scene->Register(*behaviour);
        if (scene->constructionDepth > 0) {
            scene->constructed.push_back(this);
        } else if (activeInScene) {
            scene->AwakeAndEnable(*this);
        }
    }
    return added;
}

void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (Node* child : node->Children())
        child->GetGameObject().CollectSubtree(out);
}

}  // namespace scurry
