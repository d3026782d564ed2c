/*
 * Builds game objects from the JSON of an object tree. ReadObject fills an object that its caller
 * has already created, handing layer, components, children and pose to their own readers;
 * ReadChildren creates each child and calls ReadObject again, one level deeper. Most faults skip
 * only the value concerned, so one pass can report several. Along the way the reader collects what
 * later steps need: components to validate, and objects left incomplete by an unknown component
 * type.
 */
#include "platform/data/json/TreeReader.h"

#include <array>

namespace scurry {

namespace {

// Deeper trees are a broken file, not a design; the limit also keeps the reader's stack small.
constexpr int kMaxDepth = 64;

// Must agree with the branches in ReadObject and the list in its message. Keep the size exact too:
// a spare slot would be an empty string and let the key "" through.
constexpr std::array<std::string_view, 9> kObjectKeys{
    "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"};

bool IsObjectKey(std::string_view key) {
    for (std::string_view known : kObjectKeys)
        if (known == key) return true;
    return false;
}

}  // namespace

std::string TreeReader::ObjectName(const Json& value, const Faults& at, std::string fallback) {
    // Silent here because ReadObject reports the same value as not being an object.
    if (!value.is_object()) return fallback;
    auto name = value.find("name");
    if (name == value.end()) return fallback;
    if (!name->is_string()) {
        at.At("name").Error("expected a string, got " + std::string(KindOf(*name)));
        return fallback;
    }
    return name->get<std::string>();
}

void TreeReader::ReadObject(const Json& value, GameObject& object, Template& owner,
                            ObjectTree& tree, const Faults& at, int depth) {
    if (!value.is_object()) {
        at.Error("expected an object, got " + std::string(KindOf(value)));
        return;
    }
    // Json keeps an object's keys sorted, so the order in the file has no effect: "children" is
    // handled before "components", and a child's components are therefore created before its
    // parent's.
    for (const auto& [key, part] : value.items()) {
        const Faults here = at.At(key);
        if (!IsObjectKey(key)) {
            here.Error("unknown key " + Quote(key) +
                       " (an object has name, tag, layer, active, position, rotation, scale, "
                       "components, children)");
        } else if (key == "tag") {
            if (part.is_string()) {
                object.tag = part.get<std::string>();
            } else {
                here.Error("expected a string, got " + std::string(KindOf(part)));
            }
        } else if (key == "active") {
            bool active = true;
            if (fields.ReadValue(part, MakeFieldRef(active), key, here, {}))
                object.SetActive(active);
        } else if (key == "layer") {
            ReadLayer(part, object, here);
        } else if (key == "components") {
            ReadComponents(part, object, tree, here);
        } else if (key == "children") {
            ReadChildren(part, object, owner, tree, here, depth);
        }
    }
    // The pose keys pass the loop without a branch and are read here, always as position,
    // rotation, scale. "name" has no branch either, since ObjectName supplies it when a child is
    // created.
    ReadPose(value, object.GetNode(), at);
}

void TreeReader::ReadPose(const Json& value, Node& node, const Faults& at) {
    // Shared by the three reads; each setter runs only after its own read succeeds, so a missing
    // or faulty key leaves that part of the node's pose alone.
    Vec3 vector{};
    if (auto position = value.find("position"); position != value.end())
        if (fields.ReadValue(*position, MakeFieldRef(vector), "position", at.At("position"), {}))
            node.SetLocalPosition(vector);
    if (auto rotation = value.find("rotation"); rotation != value.end())
        if (fields.ReadValue(*rotation, MakeFieldRef(vector), "rotation", at.At("rotation"), {}))
            node.SetLocalEulerAngles(vector);
    if (auto scale = value.find("scale"); scale != value.end())
        if (fields.ReadValue(*scale, MakeFieldRef(vector), "scale", at.At("scale"), {}))
            node.SetLocalScale(vector);
}

// A layer is given by name or by number. Either way the object's layer is assigned only once the
// index is known to exist, so a fault leaves it unchanged.
void TreeReader::ReadLayer(const Json& value, GameObject& object, const Faults& at) {
    if (value.is_string()) {
        int index = layers.IndexOf(value.get_ref<const std::string&>());
        if (index < 0) {
            at.Error("no layer named " + Quote(value.get_ref<const std::string&>()) +
                     " in pack.json");
            return;
        }
        object.layer = index;
        return;
    }
    int index = 0;
    if (!fields.ReadValue(value, MakeFieldRef(index), "layer", at, {})) return;
    // With 3 layers, 0 to 2 are accepted, while 3 and -1 are reported.
    if (index < 0 || index >= layers.Count()) {
        at.Error("no layer numbered " + std::to_string(index) + " (the pack has " +
                 std::to_string(layers.Count()) + ")");
        return;
    }
    object.layer = index;
}

void TreeReader::ReadComponents(const Json& value, GameObject& object, ObjectTree& tree,
                                const Faults& at) {
    if (!value.is_array()) {
        at.Error("expected an array of components, got " + std::string(KindOf(value)));
        return;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        const Json& entry = value[i];
        const Faults here = at.At(i);
        if (!entry.is_object()) {
            here.Error("expected a component {\"type\": ..., \"fields\": {...}}, got " +
                       std::string(KindOf(entry)));
            continue;
        }
        // An unknown key is reported but does not stop the component from being built from its
        // other keys.
        for (const auto& [key, part] : entry.items())
            if (key != "type" && key != "fields")
                here.At(key).Error("unknown key " + Quote(key) + " (a component has type, fields)");
        auto type = entry.find("type");
        if (type == entry.end() || !type->is_string()) {
            here.At("type").Error("a component needs its type name");
            continue;
        }
        const std::string& typeName = type->get_ref<const std::string&>();
        if (typeName == Node::kTypeName) {
            here.At("type").Error("an object's Node is set by its position, rotation and scale");
            continue;
        }
        const ComponentType* registered = components.Find(typeName);
        if (!registered) {
            here.At("type").Error("unknown component type " + Quote(typeName));
            // Lets FindComponent stay quiet when a reference looks for a component this object
            // lacks, as this fault already explains it.
            tree.incomplete.insert(&object);
            continue;
        }
        // The component joins the object before its fields are read, so it stays there with
        // whatever was set even if a field is faulty.
        Component& component = object.AddComponent(registered->create());
        // Only noted here, not run: at this point the fields are still unread. The check keeps a
        // pointer, so the component must stay alive and in place until then.
        if (registered->validate) checks.push_back({&component, registered, here});
        // Without "fields" every field keeps its default, and a required one is reported.
        const auto values = entry.find("fields");
        auto list = CollectFields([&](FieldVisitor& v) { component.Fields(v); });
        fields.ReadFields(values != entry.end() ? *values : kNoFields, list, typeName,
                          here.At("fields"), {&object, &tree});
    }
}

void TreeReader::ReadChildren(const Json& value, GameObject& object, Template& owner,
                              ObjectTree& tree, const Faults& at, int depth) {
    if (!value.is_array()) {
        at.Error("expected an array of objects, got " + std::string(KindOf(value)));
        return;
    }
    // An object read at depth 63 may have children, which are read at depth 64; a "children" array
    // on one of those, even an empty one, is refused whole with a single fault.
    if (depth >= kMaxDepth) {
        at.Error("objects nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        const Faults here = at.At(i);
        // The child is created before its JSON is checked, so an entry that is not an object still
        // leaves an empty "GameObject" in the tree, along with the fault from ReadObject.
        GameObject& child =
            owner.CreateObject(ObjectName(value[i], here, "GameObject"), object.GetNode());
        ReadObject(value[i], child, owner, tree, here, depth + 1);
    }
}

}  // namespace scurry
