// Base of everything a Ref can point at: scene objects, components, templates and records.
#pragma once

#include <cstddef>
#include <memory>
#include <typeinfo>

namespace scurry {

class Component;
class GameObject;
class Object;

/// Shared by an object and every Ref to it; `target` turns null when the object is freed, which is
/// how a Ref knows its target is gone without keeping it alive.
struct ObjectLife {
    Object* target = nullptr;
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique among live objects; never reused while this process runs.
    int GetInstanceID() const { return instanceId; }
    /// Made at the first ask: most objects of a level are never referred to, and a level makes
    /// thousands of them.
    const std::shared_ptr<ObjectLife>& Life() const {
        if (!life) MakeLife();
        return life;
    }

    /// This object as a scene object or a component, or null: far cheaper than a dynamic_cast on
    /// the paths that copy, wake and destroy whole trees.
    virtual GameObject* AsGameObject() { return nullptr; }
    virtual Component* AsComponent() { return nullptr; }

  private:
    void MakeLife() const;

    int instanceId;
    mutable std::shared_ptr<ObjectLife> life;
};

/// The untyped part of Ref<T>; the field visitor and the template copier work through it.
class RefBase {
  public:
    Object* GetObject() const { return life ? life->target : nullptr; }
    explicit operator bool() const { return GetObject() != nullptr; }
    void Reset() { life.reset(); }

  protected:
    RefBase() = default;
    explicit RefBase(const Object* object) {
        if (object) life = object->Life();
    }
    void SetObject(const Object* object) { life = object ? object->Life() : nullptr; }

  private:
    friend struct RefAccess;
    std::shared_ptr<ObjectLife> life;
};

/// Stops the game after one log line: a null Ref to a `type` was dereferenced. The line names
/// the type and, when `ref` is a field of a component in the current scene, that component, its
/// field and its object. It runs in every build: a missing reference is never undefined
/// behaviour.
[[noreturn]] void NullRefDereferenced(const RefBase& ref, const std::type_info& type);

/// A reference to another object or component that reads as empty once its target is destroyed
/// (at the end of the frame it was destroyed in). Never keep a raw pointer across frames: keep
/// this.
template <class T>
class Ref : public RefBase {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(target) {}

    Ref& operator=(T* target) {
        SetObject(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }

    /// The target, or nullptr when none was set or it was destroyed.
    T* Get() const { return static_cast<T*>(GetObject()); }
    /// The target, which must be there: an empty reference stops the game with its name.
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* target = Get();
        if (target == nullptr) NullRefDereferenced(*this, typeid(T));
        return *target;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.GetObject() == b.GetObject(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }
};

/// Lets the field machinery point an untyped reference at an object it has already type-checked.
struct RefAccess {
    static void Set(RefBase& ref, const Object* object) { ref.SetObject(object); }
};

}  // namespace scurry
