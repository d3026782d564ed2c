#include "platform/data/SceneBlueprint.h"

#include <unordered_map>

namespace scurry {

namespace {

using CopyMap = std::unordered_map<const Object*, Object*>;

void CopyTree(Scene& scene, const GameObject& source, Node* parent, CopyMap& copies) {
    GameObject& copy = scene.CreateObject(source.name, parent);
    copy.tag = source.tag;
    copy.layer = source.layer;
    // Before any component or child exists, so that none of them sees itself active.
    if (!source.ActiveSelf()) copy.SetActive(false);
    copies[&source] = &copy;
    copies[&source.GetNode()] = &copy.GetNode();
    CopyFields(copy.GetNode(), source.GetNode());
    for (const auto& part : source.Components()) {
        if (part.get() == &source.GetNode()) continue;
        std::unique_ptr<Component> component = part->NewEmpty();
        CopyFields(*component, *part);
        copies[part.get()] = component.get();
        copy.AddComponent(std::move(component));
    }
    for (Node* child : source.GetNode().Children())
        CopyTree(scene, child->GetGameObject(), &copy.GetNode(), copies);
}

}  // namespace

void SceneBlueprint::Build(Scene& scene) const {
    ConstructionScope scope(scene);
    CopyMap copies;
    for (Node* root : holder->Root().GetNode().Children())
        CopyTree(scene, root->GetGameObject(), nullptr, copies);
    // Copied references still point into the blueprint; move the ones inside it to the copies.
    auto remap = [&](RefBase& ref, const RefInfo&) {
        auto found = copies.find(ref.GetObject());
        if (found != copies.end()) RefAccess::Set(ref, found->second);
    };
    for (auto& [original, copy] : copies)
        if (auto* component = dynamic_cast<Component*>(copy)) ForEachRefOf(*component, remap);
}

}  // namespace scurry
