#include "platform/core/Template.h"

namespace scurry {

Template::Template(std::string templateName) : Asset(templateName) {
    objects.push_back(
        std::unique_ptr<GameObject>(new GameObject(nullptr, std::move(templateName))));
    root = objects.back().get();
}

Template::~Template() {
    // Children before parents, so no node outlives the object that holds it.
    while (!objects.empty())
        objects.pop_back();
}

GameObject& Template::CreateObject(std::string objectName, Node& parent) {
    objects.push_back(std::unique_ptr<GameObject>(new GameObject(nullptr, std::move(objectName))));
    GameObject& object = *objects.back();
    object.node->parent = &parent;
    parent.children.push_back(object.node);
    return object;
}

}  // namespace scurry
