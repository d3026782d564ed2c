/*
 * Owns a scene's objects, lists those without a parent, and creates, copies, finds and frees
 * object trees. A copy takes two passes inside a ConstructionScope: CloneTree makes the objects
 * and notes each original with its copy, then RemapReferences turns copied references towards the
 * new tree. Destroy only hands a request to the lifecycle, while Free takes a subtree out of
 * `objects`. Each object's sceneIndex must match its slot there.
 */
#include "platform/core/Scene.h"

#include "platform/core/Template.h"

#include <algorithm>
#include <functional>

namespace scurry {

Scene::Scene(World& ownerWorld, std::string sceneName)
    : world(ownerWorld), name(std::move(sceneName)), lifecycle(*this) {}

Scene::~Scene() {
    // Runs while `objects` and `roots` still exist, as members are destroyed only after this body.
    lifecycle.Unload();
}

GameObject& Scene::CreateObject(std::string objectName, Node* parent) {
    return NewObject(std::move(objectName), parent, true);
}

GameObject& Scene::NewObject(std::string objectName, Node* parent, bool activeSelf,
                             std::size_t componentCount) {
    auto owned =
        std::unique_ptr<GameObject>(new GameObject(this, std::move(objectName), componentCount));
    GameObject& object = *owned;
    // Taken before the push, so it is the slot the object is about to fill.
    object.sceneIndex = objects.size();
    object.activeSelf = activeSelf;
    objects.push_back(std::move(owned));
    // The links are written directly: a new node has no old parent to leave and no world pose to
    // keep.
    if (parent) {
        object.node->parent = parent;
        parent->children.push_back(object.node);
    } else {
        roots.push_back(&object);
    }
    lifecycle.ObjectCreated(object);
    return object;
}

GameObject& Scene::CloneTree(const GameObject& source, Node* parent) {
    GameObject& copy = NewObject(source.name, parent, source.activeSelf, source.components.size());
    copy.tag = source.tag;
    copy.layer = source.layer;
    copies.byOriginal.emplace_back(&source, &copy);
    // The node is noted as well as the object, so that a reference to either can be remapped.
    copies.byOriginal.emplace_back(source.node, copy.node);
    CopyFields(*copy.node, *source.node, copies.sceneRefs);
    // Starts at 1 because the node, made along with the object, has been copied above.
    for (std::size_t i = 1; i < source.components.size(); ++i) {
        Component& original = *source.components[i];
        std::unique_ptr<Component> component = original.NewEmpty();
        // The fields are filled before AddComponent, so the component joins its object with its
        // values in place.
        CopyFields(*component, original, copies.sceneRefs);
        copies.byOriginal.emplace_back(&original, component.get());
        copy.AddComponent(std::move(component));
    }
    copy.node->children.reserve(source.node->children.size());
    for (Node* child : source.node->Children())
        CloneTree(child->GetGameObject(), copy.node);
    return copy;
}

void Scene::RemapReferences() {
    // Sorted by original, a copy is found by halving: a level instantiates thousands of parts, and
    // a hash map would allocate a node for each.
    auto& byOriginal = copies.byOriginal;
    // std::less orders unrelated pointers consistently, which a plain < does not promise. The
    // search below must use the same order.
    std::sort(byOriginal.begin(), byOriginal.end(),
              [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
    for (RefBase* ref : copies.sceneRefs) {
        const Object* target = ref->GetObject();
        auto found = std::lower_bound(
            byOriginal.begin(), byOriginal.end(), target,
            [](const auto& entry, const Object* key) { return std::less<>()(entry.first, key); });
        // A target outside the copied tree is not found, and the reference keeps it: a copied door
        // points at its own new handle but still at the same player. An empty reference matches
        // nothing and stays empty.
        if (found != byOriginal.end() && found->first == target)
            RefAccess::Set(*ref, found->second);
    }
}

GameObject& Scene::Instantiate(const GameObject& original, Node* parent) {
    // Declared first so that it ends last, after the references have been remapped.
    ConstructionScope scope(*this);
    copies.Clear();
    GameObject& root = CloneTree(original, parent);
    RemapReferences();
    return root;
}

void Scene::InstantiateChildren(const GameObject& holder) {
    ConstructionScope scope(*this);
    copies.Clear();
    for (Node* child : holder.GetNode().Children())
        CloneTree(child->GetGameObject(), nullptr);
    // Done once after all the children are cloned, so references from one child's tree into
    // another's are remapped too.
    RemapReferences();
}

GameObject& Scene::Instantiate(const Template& original, Node* parent) {
    return Instantiate(original.Root(), parent);
}

GameObject* Scene::Find(std::string_view path) const {
    std::size_t slash = path.find('/');
    // A path with a slash must start at a root, while a plain name matches an object at any depth:
    // "Canvas/Play" needs a root named Canvas, "Play" does not.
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
    lifecycle.RequestDestroy(object);
}

void Scene::Destroy(Component& component) {
    lifecycle.RequestDestroy(component);
}

void Destroy(GameObject& object) {
    // An object that belongs to no scene is left alone.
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

void Scene::RemoveRoots(const std::unordered_set<const GameObject*>& gone) {
    std::erase_if(roots, [&](GameObject* root) { return gone.contains(root); });
}

void Scene::Free(GameObject& object) {
    // Only the link to a parent is cut here. A root has to be taken out of `roots` separately, or
    // that list would keep a dangling pointer.
    if (object.node->parent) object.node->Detach();
    std::vector<GameObject*> subtree;
    object.CollectSubtree(subtree);
    // Children before parents: nothing below is touched once its parent is gone.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
        std::size_t index = (*it)->sceneIndex;
        // Fills the gap with the last object instead of shifting the rest: freeing B from A B C D
        // leaves A D C, with D's index now 1. The order of `objects` therefore means nothing. For
        // the last object the swap changes nothing.
        std::swap(objects[index], objects.back());
        objects[index]->sceneIndex = index;
        objects.pop_back();
    }
}

ConstructionScope::ConstructionScope(Scene& ownerScene) : scene(ownerScene) {
    ownerScene.lifecycle.BeginConstruction();
}

ConstructionScope::~ConstructionScope() {
    // Sits in the destructor so that construction ends on every way out of the block, an exception
    // included.
    scene.lifecycle.EndConstruction();
}

}  // namespace scurry
