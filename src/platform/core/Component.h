// Components hang off a GameObject. Plain components hold data (Node, colliders' shapes...);
// behaviours add an enabled flag and the hooks the frame loop calls.
#pragma once

#include "platform/core/Fields.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Object.h"

#include <concepts>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace scurry {

class Behaviour;
class GameObject;
class Node;
class Scene;
class Collider;
struct Collision;
class Sequence;
class SequenceHandle;
struct HookDetection;

/// Put inside each concrete component class: names the type for data, lets templates copy it and
/// tells the frame loop which of its hooks to call. A type derived from it without its own
/// SCURRY_COMPONENT gets every frame hook called.
#define SCURRY_COMPONENT(Type)                                                     \
  public:                                                                          \
    using ComponentSelf = Type;                                                    \
    static constexpr std::string_view kTypeName = #Type;                           \
    std::string_view TypeName() const override {                                   \
        return kTypeName;                                                          \
    }                                                                              \
    std::unique_ptr<Component> NewEmpty() const override {                         \
        return std::make_unique<Type>();                                           \
    }                                                                              \
    ::scurry::FrameHookSet FrameHooks() const override {                           \
        return typeid(*this) == typeid(Type) ? ::scurry::HookDetection::Of<Type>() \
                                             : ::scurry::kEveryFrameHook;          \
    }                                                                              \
                                                                                   \
  private:                                                                         \
    friend struct ::scurry::HookDetection;

class Component : public Object {
  public:
    ~Component() override;

    virtual std::string_view TypeName() const = 0;
    /// A new component of the same type with default values, for copying templates.
    virtual std::unique_ptr<Component> NewEmpty() const = 0;
    /// The designer-set fields; derived classes call their base's Fields first.
    virtual void Fields(FieldVisitor&) {}

    Component* AsComponent() final { return this; }
    /// This component as a behaviour, or null.
    virtual Behaviour* AsBehaviour() { return nullptr; }
    /// The frame hooks this component's type overrides; all of them for a type that does not say.
    virtual FrameHookSet FrameHooks() const { return kEveryFrameHook; }

    GameObject& GetGameObject() const { return *owner; }
    Node& GetNode() const;
    Scene* GetScene() const;

    template <class T>
    T* GetComponent() const;

    /// True once Destroy was called on this component or its object; it stays usable until the
    /// end of the frame.
    bool IsDestroyRequested() const;

  private:
    friend class GameObject;
    friend class Lifecycle;
    GameObject* owner = nullptr;
    bool destroyRequested = false;  // Lifecycle's: Destroy was called on this component itself
};

class Behaviour : public Component {
  public:
    bool IsEnabled() const { return enabled; }
    /// Runs the enable or disable hook at once when the object is active in its scene.
    void SetEnabled(bool value);
    /// Enabled, created, and its object active in the scene: the hooks run.
    bool IsActiveAndEnabled() const { return lifecycleState.stage == BehaviourState::Stage::Live; }

    void Fields(FieldVisitor& f) override;
    Behaviour* AsBehaviour() final { return this; }

    /// Starts a timed sequence owned by this behaviour. Code before its first wait runs inside this
    /// call. It ends when the object is destroyed or deactivated; disabling the behaviour alone
    /// does not end it. Starting one on an object that is not active in its scene does nothing.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(const SequenceHandle& handle);
    void StopAllSequences();

    // Hooks, called by the frame loop. See DESIGN: "The object model" and "Time, the frame loop".
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnDestroy() {}

    bool HasAwoken() const { return lifecycleState.stage != BehaviourState::Stage::Created; }
    bool HasStarted() const { return lifecycleState.started; }

  private:
    friend class Lifecycle;
    friend class SequenceScheduler;
    bool enabled = true;
    BehaviourState lifecycleState;
    int runningSequences = 0;  // the scheduler's count, so that ending none costs nothing
};

/// Finds which frame hooks a behaviour type overrides, once per type, at compile time: a type
/// that does not declare its own `Update`, say, names Behaviour's, whose member pointer has
/// Behaviour's type. Every component type befriends it, so private overrides count too; an
/// overload set it cannot read counts as an override.
struct HookDetection {
    template <class T>
    static constexpr FrameHookSet Of() {
        if constexpr (!std::is_base_of_v<Behaviour, T>) {
            return 0;
        } else {
            FrameHookSet hooks = 0;
            if (!requires {
                    { &T::FixedUpdate } -> std::same_as<void (Behaviour::*)()>;
                })
                hooks |= Bit(FrameHook::FixedUpdate);
            if (!requires {
                    { &T::Update } -> std::same_as<void (Behaviour::*)()>;
                })
                hooks |= Bit(FrameHook::Update);
            if (!requires {
                    { &T::LateUpdate } -> std::same_as<void (Behaviour::*)()>;
                })
                hooks |= Bit(FrameHook::LateUpdate);
            return hooks;
        }
    }
};

}  // namespace scurry
