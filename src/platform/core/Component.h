// Components hang off a GameObject. Plain components hold data (Node, colliders' shapes...);
// behaviours add an enabled flag and the hooks the frame loop calls.
#pragma once

#include "platform/core/Fields.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Object.h"

#include <memory>
#include <string_view>

namespace scurry {

class GameObject;
class Node;
class Scene;
class Collider;
struct Collision;
class Sequence;
class SequenceHandle;

/// Put inside each concrete component class: names the type for data and lets templates copy it.
#define SCURRY_COMPONENT(Type)                             \
  public:                                                  \
    using ComponentSelf = Type;                            \
    static constexpr std::string_view kTypeName = #Type;   \
    std::string_view TypeName() const override {           \
        return kTypeName;                                  \
    }                                                      \
    std::unique_ptr<Component> NewEmpty() const override { \
        return std::make_unique<Type>();                   \
    }                                                      \
                                                           \
  private:

class Component : public Object {
  public:
    ~Component() override;

    virtual std::string_view TypeName() const = 0;
    /// A new component of the same type with default values, for copying templates.
    virtual std::unique_ptr<Component> NewEmpty() const = 0;
    /// The designer-set fields; derived classes call their base's Fields first.
    virtual void Fields(FieldVisitor&) {}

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

}  // namespace scurry
