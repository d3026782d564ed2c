/*
 * Parses an input asset's JSON text into plain definitions, stopping at the first fault with an
 * InputAssetError. ReadInputAsset walks down through maps, actions, bindings and control schemes,
 * extending the JSON pointer on the way so that a fault can name its place. A map's actions are
 * read before its bindings, because a binding is filed under the action it names. Keys that are
 * not looked up are ignored, while certain unsupported features are refused when used.
 */
#include "platform/input/InputAssetReader.h"

#include "platform/input/InputAssetError.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace scurry {

namespace {

using Json = nlohmann::json;

// `where` is always the JSON pointer of the value at hand ("" for the top level), so every
// message can say exactly which value is wrong.

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw InputAssetError(where + ": " + what);
}

// "/maps/0" and "name" give "/maps/0/name". The key is not escaped, which suits the keys used
// here, as none contains '/' or '~'.
std::string Key(const std::string& where, std::string_view key) {
    return where + "/" + std::string(key);
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

Json Parse(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        // Drop the library's "[json.exception.parse_error.101] " tag; keep line and column.
        const std::string_view message = error.what();
        // The message is a view into the caught exception, so the detail is copied into the new
        // error before the handler ends. A message without the tag is kept whole.
        const auto tagEnd = message.find("] ");
        const auto detail = tagEnd == std::string_view::npos ? message : message.substr(tagEnd + 2);
        throw InputAssetError("malformed JSON: " + std::string(detail));
    }
}

// The pointer refers into `object` and must not outlive it. A key holding null counts as present,
// so it then fails the caller's type check instead of taking the default.
const Json* Find(const Json& object, std::string_view key) {
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

const Json& Require(const Json& object, const std::string& where, std::string_view key) {
    const Json* value = Find(object, key);
    // The pointer names the key that should have been there, not just the object lacking it.
    if (!value) Fail(Key(where, key), "missing required key");
    return *value;
}

std::string AsString(const Json& value, const std::string& where) {
    if (!value.is_string()) Fail(where, "must be a string");
    return value.get<std::string>();
}

std::string RequiredString(const Json& object, const std::string& where, std::string_view key) {
    return AsString(Require(object, where, key), Key(where, key));
}

std::string OptionalString(const Json& object, const std::string& where, std::string_view key,
                           const std::string& fallback = {}) {
    const Json* value = Find(object, key);
    return value ? AsString(*value, Key(where, key)) : fallback;
}

bool OptionalBool(const Json& object, const std::string& where, std::string_view key) {
    const Json* value = Find(object, key);
    if (!value) return false;
    if (!value->is_boolean()) Fail(Key(where, key), "must be true or false");
    return value->get<bool>();
}

// An absent key or an empty string passes, so an asset that writes the field out without using it
// still loads. A value that is not a string fails in OptionalString.
void RefuseNonEmpty(const Json& object, const std::string& where, std::string_view key,
                    const std::string& what) {
    const std::string text = OptionalString(object, where, key);
    if (!text.empty()) Fail(Key(where, key), what + " are not supported (" + Quoted(text) + ")");
}

// Calls `read(element, pointer)` for each object of the array at `key`.
template <class Read>
void ForEachObject(const Json& object, const std::string& where, std::string_view key,
                   bool required, Read read) {
    // A missing optional array counts as empty, while a missing required one fails inside Require.
    const Json* array = required ? &Require(object, where, key) : Find(object, key);
    if (!array) return;
    const std::string arrayWhere = Key(where, key);
    if (!array->is_array()) Fail(arrayWhere, "must be an array");
    for (std::size_t i = 0; i < array->size(); ++i) {
        const std::string at = arrayWhere + "/" + std::to_string(i);
        const Json& element = (*array)[i];
        // The readers look up keys in the element, so anything but an object is refused before
        // they see it.
        if (!element.is_object()) Fail(at, "must be an object");
        read(element, at);
    }
}

// Looks only at the last item, so it has to be called after each append, when the list cannot be
// empty. The count includes that item itself, hence the test for more than one.
template <class Named>
void CheckUnique(const std::vector<Named>& items, const std::string& where, std::string_view what) {
    const std::string& name = items.back().name;
    const auto same = [&name](const Named& item) { return item.name == name; };
    if (std::count_if(items.begin(), items.end(), same) > 1) {
        Fail(Key(where, "name"), "a second " + std::string(what) + " named " + Quoted(name));
    }
}

// The match is exact, so "button" in lower case is refused.
InputActionType ReadActionType(const std::string& text, const std::string& where) {
    if (text == "Button") return InputActionType::Button;
    if (text == "Value") return InputActionType::Value;
    if (text == "PassThrough") return InputActionType::PassThrough;
    Fail(where, "unknown action type " + Quoted(text) + " (Button, Value or PassThrough)");
}

InputInteraction ReadInteraction(const std::string& text, const std::string& where) {
    try {
        return InputInteraction::Parse(text);
    } catch (const InputAssetError& error) {
        // Parse is given only the text, so its message is thrown again with the pointer of the
        // value in front.
        Fail(where, error.what());
    }
}

InputActionDefinition ReadAction(const Json& json, const std::string& where) {
    InputActionDefinition action;
    action.name = RequiredString(json, where, "name");
    action.id = OptionalString(json, where, "id");
    action.type = ReadActionType(RequiredString(json, where, "type"), Key(where, "type"));
    action.expectedControlType = OptionalString(json, where, "expectedControlType");
    RefuseNonEmpty(json, where, "processors", "processors");
    action.interactions = OptionalString(json, where, "interactions");
    // An absent key reaches the parser as an empty text, so the parser also decides what an action
    // without interactions gets.
    action.interaction = ReadInteraction(action.interactions, Key(where, "interactions"));
    action.initialStateCheck = OptionalBool(json, where, "initialStateCheck");
    return action;
}

InputBinding ReadBinding(const Json& json, const std::string& where) {
    // Absent flags read as false, so a plain binding may leave both out or write them as false.
    if (OptionalBool(json, where, "isComposite") ||
        OptionalBool(json, where, "isPartOfComposite")) {
        Fail(where, "composite bindings are not supported");
    }
    RefuseNonEmpty(json, where, "processors", "processors");
    RefuseNonEmpty(json, where, "interactions", "interactions on a binding");
    InputBinding binding;
    binding.name = OptionalString(json, where, "name");
    binding.id = OptionalString(json, where, "id");
    binding.path = RequiredString(json, where, "path");
    binding.groups = OptionalString(json, where, "groups");
    binding.action = RequiredString(json, where, "action");
    // The path is resolved to a control once, at load, so an unknown path fails here and the
    // actions later read by control instead of by text.
    const auto control = ParseControlPath(binding.path);
    if (!control) Fail(Key(where, "path"), "unknown control path " + Quoted(binding.path));
    binding.control = *control;
    return binding;
}

void AddBinding(InputActionMapDefinition& map, InputBinding binding, const std::string& where) {
    // Matches by name, not by id, and only within this map, so a binding cannot reach an action of
    // another map.
    const auto target =
        std::find_if(map.actions.begin(), map.actions.end(),
                     [&binding](const auto& a) { return a.name == binding.action; });
    if (target == map.actions.end()) {
        Fail(Key(where, "action"),
             "no action named " + Quoted(binding.action) + " in map " + Quoted(map.name));
    }
    // Appending keeps the order of the file, which decides ties between bindings in
    // InputAction::CurrentValue.
    target->bindings.push_back(std::move(binding));
}

InputActionMapDefinition ReadMap(const Json& json, const std::string& where) {
    InputActionMapDefinition map;
    map.name = RequiredString(json, where, "name");
    map.id = OptionalString(json, where, "id");
    ForEachObject(json, where, "actions", false, [&map](const Json& action, const std::string& at) {
        map.actions.push_back(ReadAction(action, at));
        // Checked right after the append, so the fault points at the second of two equal names.
        CheckUnique(map.actions, at, "action");
    });
    ForEachObject(json, where, "bindings", false,
                  [&map](const Json& binding, const std::string& at) {
                      AddBinding(map, ReadBinding(binding, at), at);
                  });
    return map;
}

InputControlScheme ReadControlScheme(const Json& json, const std::string& where) {
    InputControlScheme scheme;
    scheme.name = RequiredString(json, where, "name");
    // The name has to be read first, as it stands in for a missing group: a scheme named "Pad"
    // then gets the group "Pad". A group written as an empty string stays empty.
    scheme.bindingGroup = OptionalString(json, where, "bindingGroup", scheme.name);
    ForEachObject(
        json, where, "devices", false, [&scheme](const Json& device, const std::string& at) {
            scheme.devices.push_back(
                {RequiredString(device, at, "devicePath"), OptionalBool(device, at, "isOptional")});
        });
    return scheme;
}

}  // namespace

InputActionAssetDefinition ReadInputAsset(std::string_view text) {
    const Json root = Parse(text);
    // Thrown directly because Fail would start the message with an empty pointer and a colon.
    if (!root.is_object()) throw InputAssetError("the input asset is not a JSON object");
    InputActionAssetDefinition asset;
    asset.name = OptionalString(root, "", "name");
    // The "maps" key must be present, though its array may be empty; "controlSchemes" may be left
    // out altogether.
    ForEachObject(root, "", "maps", true, [&asset](const Json& map, const std::string& at) {
        asset.maps.push_back(ReadMap(map, at));
        CheckUnique(asset.maps, at, "map");
    });
    ForEachObject(root, "", "controlSchemes", false,
                  [&asset](const Json& scheme, const std::string& at) {
                      asset.controlSchemes.push_back(ReadControlScheme(scheme, at));
                      CheckUnique(asset.controlSchemes, at, "control scheme");
                  });
    return asset;
}

}  // namespace scurry
