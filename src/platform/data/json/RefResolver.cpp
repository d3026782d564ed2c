/*
 * Follows a noted reference to its target and writes the target into it. ResolveRef picks the
 * route: an asset is looked up by name in the AssetIndex, while anything else is found by walking
 * the object tree along a path and then choosing the object itself or one of its components. The
 * helpers return null on failure, and ResolveRef then leaves the reference as it was. The index
 * and the trees must be complete first, or a valid name would be reported as missing.
 */
#include "platform/data/json/RefResolver.h"

#include "platform/core/Node.h"

#include <span>

namespace scurry {

namespace {

/// The objects named `name` among `candidates`; warns when the name is not unique there.
GameObject* Pick(std::span<GameObject* const> candidates, std::string_view name,
                 std::string_view path, const Faults& at) {
    GameObject* first = nullptr;
    int count = 0;
    // The scan goes on after the first match so that the warning can give the full count.
    for (GameObject* candidate : candidates) {
        if (candidate->name != name) continue;
        if (!first) first = candidate;
        ++count;
    }
    if (count > 1)
        at.Warning("path " + Quote(path) + " is ambiguous: " + std::to_string(count) +
                   " objects there are named " + Quote(name) + "; the first is used");
    return first;
}

std::vector<GameObject*> ChildrenOf(const GameObject& object) {
    std::vector<GameObject*> children;
    for (Node* child : object.GetNode().Children())
        children.push_back(&child->GetGameObject());
    return children;
}

/// The object at `path`: from a root of the tree, or from `owner` when it starts with "./".
/// Null after reporting a path that leads nowhere.
GameObject* FindObject(const PendingRef& ref) {
    std::string_view rest = ref.path;
    GameObject* at = nullptr;
    std::vector<GameObject*> candidates = ref.tree->roots;
    if (rest == ".") return ref.owner;
    if (rest.starts_with("./")) {
        at = ref.owner;
        rest.remove_prefix(2);
        candidates = ChildrenOf(*at);
    }
    // Takes one name per turn: "./Arm/Hand" looks for "Arm" among the owner's children, then for
    // "Hand" among Arm's, and returns there because no slash is left.
    while (true) {
        std::size_t slash = rest.find('/');
        std::string_view name = rest.substr(0, slash);
        // Catches an empty path, a bare "./", a doubled slash and a trailing one, as in "Arm/".
        if (name.empty()) {
            ref.at.Error("path " + Quote(ref.path) + " has an empty name in it");
            return nullptr;
        }
        // The choice is final at each level: with two objects named "A", "A/B" fails if only the
        // second has a child "B".
        at = Pick(candidates, name, ref.path, ref.at);
        if (!at) {
            ref.at.Error("no object at " + Quote(ref.path) + " in " + ref.tree->description);
            return nullptr;
        }
        if (slash == std::string_view::npos) return at;
        rest.remove_prefix(slash + 1);
        candidates = ChildrenOf(*at);
    }
}

const Object* FindComponent(const PendingRef& ref, const GameObject& object) {
    const RefInfo& info = *ref.info;
    if (ref.component.empty()) {
        // With no component named, the object itself is tried before its components, and the first
        // component that fits wins.
        if (info.accepts(object)) return &object;
        for (const auto& component : object.Components())
            if (info.accepts(*component)) return component.get();
        // An incomplete object had a component of unknown type, which was reported while reading;
        // the missing one may be that, so no second fault is added.
        if (!ref.tree->incomplete.contains(&object))
            ref.at.Error(Quote(ref.path) + " has no component that is " + Article(info.typeName));
        return nullptr;
    }
    for (const auto& component : object.Components()) {
        if (component->TypeName() != ref.component) continue;
        if (info.accepts(*component)) return component.get();
        ref.at.Error("the " + ref.component + " of " + Quote(ref.path) + " is not " +
                     Article(info.typeName));
        return nullptr;
    }
    if (!ref.tree->incomplete.contains(&object))
        ref.at.Error(Quote(ref.path) + " has no " + ref.component + " component");
    return nullptr;
}

const Object* FindAsset(const PendingRef& ref, const AssetIndex& assets) {
    std::vector<AssetIndex::Entry> named = assets.Named(ref.asset);
    if (named.empty()) {
        if (assets.IsUnreadable(ref.asset)) return nullptr;
        ref.at.Error("no asset named " + Quote(ref.asset));
        return nullptr;
    }
    // Assets of different types may share a name. The reference's own type decides between them,
    // and only two that both fit are an error.
    const Asset* match = nullptr;
    for (const AssetIndex::Entry& entry : named) {
        if (!ref.info->accepts(*entry.asset)) continue;
        if (match) {
            ref.at.Error("more than one asset named " + Quote(ref.asset) + " fits here");
            return nullptr;
        }
        match = entry.asset;
    }
    if (!match)
        ref.at.Error(Quote(ref.asset) + " is " + Article(named.front().typeName) + ", expected " +
                     Article(ref.info->typeName));
    return match;
}

}  // namespace

// The entry keeps a pointer and a view, so the asset and the characters of its type name must
// outlive the index.
void AssetIndex::Add(const Asset& asset, std::string_view typeName) {
    entries.emplace(asset.Name(), Entry{&asset, typeName});
}

std::vector<AssetIndex::Entry> AssetIndex::Named(std::string_view name) const {
    std::vector<Entry> found;
    auto [first, last] = entries.equal_range(name);
    for (auto it = first; it != last; ++it)
        found.push_back(it->second);
    return found;
}

void ResolveRef(const PendingRef& ref, const AssetIndex& assets) {
    const Object* target = nullptr;
    if (ref.info->target == RefTarget::Asset) {
        target = FindAsset(ref, assets);
    } else if (GameObject* object = FindObject(ref)) {
        target = FindComponent(ref, *object);
    }
    if (target) RefAccess::Set(*ref.ref, target);
}

}  // namespace scurry
