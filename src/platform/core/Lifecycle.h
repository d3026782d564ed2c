// The life of a scene's objects and their behaviours, in one place: which hooks run, and when, as
// objects are created, built as a tree, activated, deactivated and destroyed, as behaviours are
// enabled and disabled, in the frame's hook passes, and when the scene is unloaded. Scene,
// GameObject and Behaviour report what happened to them here; each rule is written at its
// transition in Lifecycle.cpp, and no other file changes the states below.
#pragma once

#include "platform/core/Object.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace scurry {

class Behaviour;
class Component;
class GameObject;
class Scene;

/// The hooks the frame loop calls on every live, started behaviour, in its passes. A pass calls
/// only the behaviours whose type overrides its hook.
enum class FrameHook : unsigned char { FixedUpdate, Update, LateUpdate };
inline constexpr std::size_t kFrameHookCount = 3;
/// A set of frame hooks, bit (1 << hook) for each.
using FrameHookSet = std::uint8_t;
inline constexpr FrameHookSet kEveryFrameHook = (1 << kFrameHookCount) - 1;
constexpr FrameHookSet Bit(FrameHook hook) {
    return static_cast<FrameHookSet>(1 << static_cast<unsigned>(hook));
}

/// Where a behaviour is in its life. Only Lifecycle changes it.
struct BehaviourState {
    enum class Stage : unsigned char {
        Created,  ///< Awake has not run: its object has not been active in a scene yet
        Awake,    ///< Awake ran; its hooks do not run (disabled, or its object inactive)
        Live,     ///< OnEnable ran and OnDisable has not: its hooks run
    };
    Stage stage = Stage::Created;
    bool started = false;      ///< Start ran; it runs once in a behaviour's life
    bool startQueued = false;  ///< waiting in the start queue
    FrameHookSet hooks = 0;    ///< the frame hooks its type overrides, found when it is added
    std::array<std::size_t, kFrameHookCount> places{};  ///< its place in each of those hooks' lists
};

/// Where a scene object is in its life. Only Lifecycle changes it.
struct GameObjectState {
    enum class Stage : unsigned char {
        Alive,
        Doomed,    ///< Destroy was called: still alive and found until the end of the frame
        TornDown,  ///< its disable and destruction hooks ran; it is freed in this same flush
    };
    Stage stage = Stage::Alive;
    /// Its own active flag and every ancestor's (template parts run no hooks on a change).
    bool activeInScene = false;
};

class Lifecycle {
  public:
    explicit Lifecycle(Scene& scene);
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // What happened to an object or a behaviour.
    void ObjectCreated(GameObject& object);
    void ComponentAdded(Component& component);
    /// `object`'s own active flag changed, or it moved under another parent. Also for template
    /// parts, which run no hooks.
    static void ActiveMayHaveChanged(GameObject& object);
    void EnabledChanged(Behaviour& behaviour);
    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);

    // A tree built in one go (ConstructionScope).
    void BeginConstruction() { ++constructionDepth; }
    void EndConstruction();
    bool IsConstructing() const { return constructionDepth > 0; }

    // The frame's passes, in the order World::Frame calls them.
    void RunStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void RunLateUpdates();
    /// Runs the deferred destructions, including those that destruction hooks ask for.
    void FlushDestroyed();
    /// The scene is going: every object is destroyed as if at the end of a frame.
    void Unload();

  private:
    static void RefreshActiveInScene(GameObject& object, bool parentActive);
    void Activated(GameObject& object);
    void Deactivated(GameObject& object);
    void AwakeAndEnable(GameObject& object);
    void RefreshLive(Behaviour& behaviour);
    void Disable(Behaviour& behaviour);
    void TearDown(GameObject& object);
    void EndComponent(Component& component);
    void Register(Behaviour& behaviour);
    void Unregister(Behaviour& behaviour);
    void UnregisterSubtree(GameObject& object);
    template <class Hook>
    void RunHook(FrameHook which, Hook hook);
    void CloseGaps();

    /// The behaviours whose type overrides a frame hook, in the order they were added.
    struct HookList {
        std::vector<Behaviour*> behaviours;  // freed entries are null until the gaps are closed
        bool hasGaps = false;
    };

    Scene& scene;
    std::array<HookList, kFrameHookCount> hookLists;
    std::vector<Behaviour*> startQueue;
    std::vector<std::shared_ptr<ObjectLife>> pendingDestroy;
    std::vector<GameObject*> constructed;  // objects made inside the open construction
    int constructionDepth = 0;
};

}  // namespace scurry
