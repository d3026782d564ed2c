// The one list of a component's fields. A component writes `void Fields(FieldVisitor& f)` once,
// calling f("name", member) for each field; the same list serves loading from data, copying
// templates and remapping references, so no field list is ever written twice.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/SharedList.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace scurry {

class FieldVisitor;
class Component;
class GameObject;

// GCC's -Wshadow counts these scoped enumerators as shadowing the vector types of the same name,
// though FieldKind::Vec2 can never be mistaken for Vec2.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
enum class FieldKind { Bool, Int, Float, String, Vec2, Vec3, Quat, Rgba, Enum, Ref, Struct, List };
#pragma GCC diagnostic pop

/// One named value of an enumeration, as designers write it in data.
struct EnumEntry {
    std::string_view name;
    int value;
};

/// Declare next to an enumeration so that its fields load by name:
///   inline std::span<const EnumEntry> EnumEntries(MyEnum) { static constexpr EnumEntry e[]{...};
///   return e; }
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumEntries(e) } -> std::convertible_to<std::span<const EnumEntry>>;
};

struct EnumInfo {
    std::span<const EnumEntry> entries;
    int (*get)(const void* value);
    void (*set)(void* value, int number);
};

/// What a reference field may point at: an object or component of the same scene or template
/// (written as a path in data), or a named asset (template, record, sprite).
enum class RefTarget { SceneObject, Asset };

struct RefInfo {
    RefTarget target;
    std::string_view typeName;
    bool (*accepts)(const Object& object);
};

struct FieldRef;

struct StructInfo {
    void (*visit)(void* value, FieldVisitor& visitor);
};

struct ListInfo {
    std::size_t (*size)(const void* list);
    void (*resize)(void* list, std::size_t size);
    FieldRef (*element)(void* list, std::size_t index);
};

/// A type-erased handle on one field. `value` points into the component; `info` points at the
/// EnumInfo, RefInfo, StructInfo or ListInfo matching `kind` (null for the plain kinds).
struct FieldRef {
    FieldKind kind;
    void* value;
    const void* info = nullptr;
    /// A reference the component dereferences without a check: data that leaves it empty is
    /// refused at load ("file: /pointer: required").
    bool required = false;

    const EnumInfo& Enum() const { return *static_cast<const EnumInfo*>(info); }
    const RefInfo& RefType() const { return *static_cast<const RefInfo*>(info); }
    const StructInfo& Struct() const { return *static_cast<const StructInfo*>(info); }
    const ListInfo& List() const { return *static_cast<const ListInfo*>(info); }
    RefBase& AsRef() const { return *static_cast<RefBase*>(value); }
};

template <class T>
FieldRef MakeFieldRef(T& value);

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

/// Marks a reference field the component cannot do without: f("hand", hand, Required).
enum class FieldNeed { Required };
inline constexpr FieldNeed Required = FieldNeed::Required;

class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;
    virtual void Field(std::string_view name, const FieldRef& field) = 0;

    template <class T>
    void operator()(std::string_view name, T& value) {
        Field(name, MakeFieldRef(value));
    }
    template <class T>
    void operator()(std::string_view name, T& value, FieldNeed) {
        static_assert(IsRef<T>::value, "only a reference field can be required");
        FieldRef field = MakeFieldRef(value);
        field.required = true;
        Field(name, field);
    }
};

/// Record types that are shared by reference (templates, records, sprites) derive from Asset;
/// every other Ref target is a scene object or a component.
class Asset : public Object {
  public:
    explicit Asset(std::string assetName = {}) : name(std::move(assetName)) {}
    /// The asset name that data refers to it by.
    const std::string& Name() const { return name; }
    void SetName(std::string assetName) { name = std::move(assetName); }

  private:
    std::string name;
};

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) {
    t.Fields(v);
};

template <class T>
concept HasTypeName = requires {
    T::kTypeName;
};

template <class T>
constexpr std::string_view TypeNameOf() {
    if constexpr (HasTypeName<T>) {
        return T::kTypeName;
    } else {
        return "object";
    }
}

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<std::vector<T>> : std::true_type {
    using Element = T;
};
template <class T>
struct IsList<SharedList<T>> : std::true_type {
    using Element = T;
};

template <class T>
FieldRef MakeFieldRef(T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return {FieldKind::Bool, &value};
    } else if constexpr (std::is_same_v<T, int>) {
        return {FieldKind::Int, &value};
    } else if constexpr (std::is_same_v<T, float>) {
        return {FieldKind::Float, &value};
    } else if constexpr (std::is_same_v<T, std::string>) {
        return {FieldKind::String, &value};
    } else if constexpr (std::is_same_v<T, Vec2>) {
        return {FieldKind::Vec2, &value};
    } else if constexpr (std::is_same_v<T, Vec3>) {
        return {FieldKind::Vec3, &value};
    } else if constexpr (std::is_same_v<T, Quat>) {
        return {FieldKind::Quat, &value};
    } else if constexpr (std::is_same_v<T, Rgba>) {
        return {FieldKind::Rgba, &value};
    } else if constexpr (NamedEnum<T>) {
        static const EnumInfo info{
            EnumEntries(T{}),
            [](const void* v) { return static_cast<int>(*static_cast<const T*>(v)); },
            [](void* v, int n) { *static_cast<T*>(v) = static_cast<T>(n); }};
        return {FieldKind::Enum, &value, &info};
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        static const RefInfo info{
            std::is_base_of_v<Asset, Target> ? RefTarget::Asset : RefTarget::SceneObject,
            TypeNameOf<Target>(),
            [](const Object& o) { return dynamic_cast<const Target*>(&o) != nullptr; }};
        return {FieldKind::Ref, static_cast<RefBase*>(&value), &info};
    } else if constexpr (IsList<T>::value) {
        using Element = typename IsList<T>::Element;
        static_assert(!std::is_same_v<Element, bool>, "use std::vector<int> for flags");
        static const ListInfo info{
            [](const void* l) { return static_cast<const T*>(l)->size(); },
            [](void* l, std::size_t n) { static_cast<T*>(l)->resize(n); },
            [](void* l, std::size_t i) { return MakeFieldRef((*static_cast<T*>(l))[i]); }};
        return {FieldKind::List, &value, &info};
    } else if constexpr (HasFields<T>) {
        static const StructInfo info{
            [](void* v, FieldVisitor& f) { static_cast<T*>(v)->Fields(f); }};
        return {FieldKind::Struct, &value, &info};
    } else {
        static_assert(sizeof(T) == 0, "this type cannot be a field");
    }
}

/// Copies every field of `source` into `destination`, which must be of the same type; references
/// are copied as they are. Each copied reference that points at a scene object or component is
/// added to `sceneRefs`, so that whoever copies a tree can point them at its copies without walking
/// the fields again.
void CopyFields(Component& destination, Component& source, std::vector<RefBase*>& sceneRefs);

}  // namespace scurry
