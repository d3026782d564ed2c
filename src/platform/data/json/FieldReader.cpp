/*
 * Writes JSON values into typed fields through the addresses that a type's field list hands out,
 * and reports misfits at their place in the JSON instead of stopping at the first. ReadFields
 * matches keys to fields and passes each value to ReadValue, which switches on the field's kind,
 * returns to ReadFields for a struct and calls itself for list elements. References are not looked
 * up here: ReadRef empties the field and queues a PendingRef holding its address. The object that
 * owns the field must therefore stay where it is until the queue is resolved.
 */
#include "platform/data/json/FieldReader.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

namespace scurry {

namespace {

// Passes `ok` through so that a caller can test, report and return in one line. The message gives
// the kind of value found, not its content.
bool Expect(bool ok, std::string_view what, const Json& value, const Faults& at) {
    if (!ok) at.Error("expected " + std::string(what) + ", got " + std::string(KindOf(value)));
    return ok;
}

bool ReadFloat(const Json& value, float& out, const Faults& at) {
    if (!Expect(value.is_number(), "a number", value, at)) return false;
    double number = value.get<double>();
    // The range is tested as a double because converting an out-of-range value to float is
    // undefined: 1e39 is a finite double but exceeds the largest float, about 3.4e38.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        at.Error("number out of range for a float");
        return false;
    }
    out = static_cast<float>(number);
    return true;
}

bool ReadInt(const Json& value, int& out, const Faults& at) {
    // The unsigned case must come first, since is_number_integer is true for unsigned values too.
    // Read as int64, 18446744073709551615 would turn into -1 and pass the range test below.
    if (value.is_number_unsigned()) {
        if (value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)) {
            at.Error("integer out of range");
            return false;
        }
        out = static_cast<int>(value.get<std::uint64_t>());
        return true;
    }
    if (value.is_number_integer()) {
        std::int64_t number = value.get<std::int64_t>();
        if (number < INT_MIN || number > INT_MAX) {
            at.Error("integer out of range");
            return false;
        }
        out = static_cast<int>(number);
        return true;
    }
    // 3.0 is an integer too, as some tools write it.
    if (value.is_number_float()) {
        double number = value.get<double>();
        // The range is checked before the cast, which would be undefined outside it. 3.5 fails the
        // first test and 3e9 the range, and both end in the "expected an integer" message.
        if (number == std::floor(number) && number >= INT_MIN && number <= INT_MAX) {
            out = static_cast<int>(number);
            return true;
        }
    }
    return Expect(false, "an integer", value, at);
}

/// Reads an array of exactly `count` numbers.
bool ReadFloats(const Json& value, float* out, std::size_t count, const Faults& at) {
    std::string what = "an array of " + std::to_string(count) + " numbers";
    if (!Expect(value.is_array() && value.size() == count, what, value, at)) return false;
    bool ok = true;
    // ReadFloat stands before `&& ok` so that it still runs after a failure and each bad number
    // gets its own fault. Good numbers are written even when another one is bad.
    for (std::size_t i = 0; i < count; ++i)
        ok = ReadFloat(value[i], out[i], at.At(i)) && ok;
    return ok;
}

bool ReadHexColour(std::string_view text, Rgba& out, const Faults& at) {
    // The length is tested first, so text[0] exists by the time it is read.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        at.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + Quote(text));
        return false;
    }
    // Alpha stays 1 when the text has no fourth pair.
    float channels[4] = {0, 0, 0, 1};
    // Seven characters give i = 0, 1, 2 and nine give one more, so i stays within the four
    // channels.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned byte = 0;
        const char* first = text.data() + 1 + i * 2;
        auto [end, error] = std::from_chars(first, first + 2, byte, 16);
        // from_chars stops quietly at the first character that is not a hex digit: "1g" parses as
        // 1 with `end` one short, so the end must be checked as well as the error.
        if (error != std::errc() || end != first + 2) {
            at.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + Quote(text));
            return false;
        }
        // "#ff8000" gives 1, 128/255 (about 0.502) and 0.
        channels[i] = static_cast<float>(byte) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool ReadColour(const Json& value, Rgba& out, const Faults& at) {
    if (value.is_string()) return ReadHexColour(value.get_ref<const std::string&>(), out, at);
    const bool shaped = value.is_array() && (value.size() == 3 || value.size() == 4);
    if (!Expect(shaped, "a colour [r, g, b, a] or \"#rrggbbaa\"", value, at)) return false;
    float channels[4] = {0, 0, 0, 1};
    bool ok = true;
    // Goes on after a bad channel to report the others too, but `out` is assigned only when the
    // whole colour is good.
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!ReadFloat(value[i], channels[i], at.At(i))) {
            ok = false;
        } else if (channels[i] < 0 || channels[i] > 1) {
            at.At(i).Error("a colour channel lies in [0, 1], got " + std::to_string(channels[i]));
            ok = false;
        }
    }
    if (ok) out = {channels[0], channels[1], channels[2], channels[3]};
    return ok;
}

std::string EnumNames(const EnumInfo& info) {
    std::string names;
    for (const EnumEntry& entry : info.entries)
        names += (names.empty() ? "" : ", ") + std::string(entry.name);
    return names;
}

// Accepts an entry's exact name or its number. A number that no entry has is refused, so the field
// cannot end up holding an unlisted value.
bool ReadEnum(const Json& value, const FieldRef& field, const Faults& at) {
    const EnumInfo& info = field.Enum();
    if (value.is_string()) {
        const std::string& name = value.get_ref<const std::string&>();
        for (const EnumEntry& entry : info.entries) {
            if (entry.name == name) {
                info.set(field.value, entry.value);
                return true;
            }
        }
        at.Error("unknown value " + Quote(name) + " (one of: " + EnumNames(info) + ")");
        return false;
    }
    int number = 0;
    // Tested here so that the message offers a name as well; ReadInt would ask for an integer
    // alone.
    if (!value.is_number()) return Expect(false, "a name or a number", value, at);
    if (!ReadInt(value, number, at)) return false;
    for (const EnumEntry& entry : info.entries) {
        if (entry.value == number) {
            info.set(field.value, number);
            return true;
        }
    }
    at.Error("no value numbered " + std::to_string(number) + " (one of: " + EnumNames(info) + ")");
    return false;
}

/// "Name" or {"asset": "Name"}.
bool ReadAssetName(const Json& value, std::string& name) {
    // On a value that is not an object, find returns end(), so a plain string can go through this
    // line.
    auto asset = value.find("asset");
    // The size test refuses an object with further keys beside "asset".
    if (value.is_object() && value.size() == 1 && asset != value.end() && asset->is_string()) {
        name = asset->get<std::string>();
        return true;
    }
    if (!value.is_string()) return false;
    name = value.get<std::string>();
    return true;
}

/// "Parent/Child" or {"object": "Parent/Child"}, with an optional "component": "Type".
bool ReadObjectPath(const Json& value, std::string& path, std::string& component) {
    if (value.is_string()) {
        path = value.get<std::string>();
        return true;
    }
    auto object = value.find("object");
    auto type = value.find("component");
    const bool hasType = type != value.end();
    // The expected size depends on "component", so a stray key is refused: {"object": "A", "kind":
    // "B"} has size 2 but no "component", where 1 is expected.
    if (object == value.end() || !object->is_string() || (hasType && !type->is_string()) ||
        value.size() != (hasType ? 2u : 1u))
        return false;
    path = object->get<std::string>();
    if (hasType) component = type->get<std::string>();
    return true;
}

}  // namespace

void FieldReader::ReadFields(const Json& values, const std::vector<NamedField>& fields,
                             std::string_view typeName, const Faults& at, Place place) {
    // Returns before the check for required fields, so a value of the wrong kind gives one fault
    // and not one more per missing field.
    if (!Expect(values.is_object(), "an object of fields", values, at)) return;
    for (const auto& [key, value] : values.items()) {
        const NamedField* found = nullptr;
        for (const NamedField& field : fields)
            if (field.name == key) found = &field;
        // An unknown key is an error, but the remaining keys are still read so that their faults
        // show up in the same run.
        if (!found) {
            at.At(key).Error(std::string(typeName) + " has no field " + Quote(key));
            continue;
        }
        ReadValue(value, found->field, found->name, at.At(key), place);
    }
    // Looks at the JSON, not at the fields, so a default value does not satisfy a required field.
    // Null counts as missing, which matters for references: ReadRef accepts null without a word.
    for (const NamedField& field : fields) {
        if (!field.field.required) continue;
        const auto value = values.find(std::string(field.name));
        if (value == values.end() || value->is_null()) at.At(field.name).Error("required");
    }
}

bool FieldReader::ReadValue(const Json& value, const FieldRef& field, std::string_view name,
                            const Faults& at, Place place) {
    switch (field.kind) {
        case FieldKind::Bool:
            if (!Expect(value.is_boolean(), "true or false", value, at)) return false;
            *static_cast<bool*>(field.value) = value.get<bool>();
            return true;
        case FieldKind::Int:
            return ReadInt(value, *static_cast<int*>(field.value), at);
        case FieldKind::Float:
            return ReadFloat(value, *static_cast<float*>(field.value), at);
        case FieldKind::String:
            if (!Expect(value.is_string(), "a string", value, at)) return false;
            *static_cast<std::string*>(field.value) = value.get<std::string>();
            return true;
        case FieldKind::Vec2:
            // ReadFloats writes through a pointer to x, so the vector's components must lie next
            // to each other in memory, in the order of the array.
            return ReadFloats(value, &static_cast<Vec2*>(field.value)->x, 2, at);
        case FieldKind::Vec3:
            return ReadFloats(value, &static_cast<Vec3*>(field.value)->x, 3, at);
        case FieldKind::Quat: {
            // A rotation is written as three Euler angles, not four quaternion components. Reading
            // them into a temporary leaves the field unchanged when a number is bad.
            Vec3 degrees{};
            if (!ReadFloats(value, &degrees.x, 3, at)) return false;
            *static_cast<Quat*>(field.value) = EulerToQuat(degrees);
            return true;
        }
        case FieldKind::Rgba:
            return ReadColour(value, *static_cast<Rgba*>(field.value), at);
        case FieldKind::Enum:
            return ReadEnum(value, field, at);
        case FieldKind::Ref:
            // The result stays true whatever ReadRef reports, and the struct case does likewise.
            // Look in the fault list, not at this result, for faults inside references and
            // structs.
            ReadRef(value, field, at, place);
            return true;
        case FieldKind::Struct: {
            auto parts =
                CollectFields([&](FieldVisitor& v) { field.Struct().visit(field.value, v); });
            // The field's own name stands in for a type name here, so a message starts, for
            // example, "tween has no field".
            ReadFields(value, parts, name, at, place);
            return true;
        }
        case FieldKind::List: {
            if (!Expect(value.is_array(), "an array", value, at)) return false;
            const ListInfo& list = field.List();
            // The list gets its final size before any element is read. Elements that are
            // references queue their address, and a resize after that could move them.
            list.resize(field.value, value.size());
            bool ok = true;
            // As in ReadFloats, the call comes before `&& ok` so that the elements after a bad one
            // are read as well.
            for (std::size_t i = 0; i < value.size(); ++i)
                ok = ReadValue(value[i], list.element(field.value, i), name, at.At(i), place) && ok;
            return ok;
        }
    }
    // Reached only when the kind matches none of the cases.
    return false;
}

void FieldReader::ReadRef(const Json& value, const FieldRef& field, const Faults& at, Place place) {
    const RefInfo& info = field.RefType();
    // Emptied first, so that null or a malformed value leaves no reference from a default behind.
    field.AsRef().Reset();
    if (value.is_null()) return;
    PendingRef ref{&field.AsRef(), &info, at, {}, {}, {}, place.owner, place.tree};
    bool written = false;
    if (info.target == RefTarget::Asset) {
        written = ReadAssetName(value, ref.asset);
        if (!written)
            at.Error("expected the name of " + Article(info.typeName) +
                     " (\"Name\" or {\"asset\": \"Name\"}), got " + std::string(KindOf(value)));
    } else if (!place.tree) {
        at.Error("a record can refer only to assets, not to the objects of a scene");
    } else {
        written = ReadObjectPath(value, ref.path, ref.component);
        if (!written)
            at.Error("expected a path to " + Article(info.typeName) +
                     " (\"Parent/Child\" or {\"object\": \"Parent/Child\", \"component\": "
                     "\"Type\"}), got " +
                     std::string(KindOf(value)));
    }
    // A malformed reference has been reported already; leaving it out of the queue avoids a second
    // fault when references are resolved.
    if (written) pending.push_back(std::move(ref));
}

}  // namespace scurry
