#include "platform/core/Template.h"

namespace scurry {

Template::Template(std::string name) : Asset(name) {
    objects.push_back(std::unique_ptr<GameObject>(new GameObject(nullptr, std::move(name))));
    root = objects.back().get();
    root->activeInScene = false;
}

Template::~Template() {
    // Children before parents, so no node outlives the object that holds it.
    while (!objects.empty())
        objects.pop_back();
}

GameObject& Template::CreateObject(std::string name, Node& parent) {
    objects.push_back(std::unique_ptr<GameObject>(new GameObject(nullptr, std::move(name))));
    GameObject& object = *objects.back();
    object.node->parent = &parent;
    parent.children.push_back(object.node);
    return object;
}

}  // namespace scurry
