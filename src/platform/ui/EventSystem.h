// The UI event system: one per world, as an engine service. At the start of every frame it lays
// out the canvases whose layout is out of date, turns the pointer samples it was fed into down,
// drag, up and click events on the widget under the pointer, and moves the selection with keyboard
// or gamepad navigation.
//
// Screen positions are pixels from the bottom-left corner of the screen, y up. The input devices
// are not read here: their owner feeds SetPointer and SetNavigation.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RaycastResult.h"

#include <vector>

namespace scurry {

class Component;
class GameObject;

/// One sample of the pointer (mouse or first finger).
struct PointerState {
    Vec2 position{0, 0};  ///< pixels
    bool pressed = false;
};

/// Navigation as held now: move from a stick or the arrow keys (each axis in [−1, 1]) and
/// whether the submit button or key is down.
struct NavigationInput {
    Vec2 move{0, 0};
    bool submit = false;
};

class EventSystem final : public WorldSystem {
  public:
    static constexpr FramePhase kPhase = FramePhase::UiEvents;
    explicit EventSystem(World& world);

    /// The event system of the current world (made on first use); null when no world exists.
    static EventSystem* Current();
    /// The event system of `world`, made on first use.
    static EventSystem& Of(World& world);

    /// Queues a pointer sample for the start of the next frame. Samples are handled in order, so
    /// a press and a release fed within one frame still make a click.
    void SetPointer(const PointerState& state);
    /// The latest sample fed.
    PointerState Pointer() const;
    void SetNavigation(const NavigationInput& input) { navigation = input; }

    /// Whether a raycast target lies under the latest pointer position.
    bool IsPointerOverGameObject() const;
    /// IsPointerOverGameObject of the current world's event system; false without a world.
    static bool IsPointerOverUI();
    /// Fills `results` (emptied first) with every raycast target under `data.position`: active
    /// and enabled graphics under an active canvas with raycastTarget set, front to back.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;

    /// Null when nothing is selected or the selected object was destroyed.
    GameObject* CurrentSelectedGameObject() const { return selected.Get(); }
    /// Null selects nothing. The selectables on the old and new objects update their look.
    void SetSelectedGameObject(GameObject* object);
    /// Whether the selection is drawn: from a navigation push or submit on, until the next
    /// pointer press. A finger or a mouse needs no marker of where the keys would act, and the
    /// selection that a screen gives its first widget would only dim it.
    bool ShowsSelection() const { return showsSelection; }

    /// A navigation axis must reach this (0 to 1) to count as pushed.
    float moveDeadZone = 0.5f;
    /// A held direction moves again after this many real seconds, then every repeatInterval
    /// (at most one move per frame).
    float repeatDelay = 0.5f;
    float repeatInterval = 0.1f;

    void BeginFrame(double realSeconds) override;

  private:
    void RefreshLayout();
    void ProcessPointer(const PointerState& state);
    void PressBegin();
    void PressEnd();
    void ProcessNavigation(float realSeconds);
    void Navigate(Vec2 direction);
    void Submit();
    GameObject* TopHit() const;
    void DeselectUnlessOver(GameObject* hit);
    void ShowSelection(bool shown);

    World& world;
    PointerState pointer;               // the last sample handled
    std::vector<PointerState> pending;  // samples fed since
    PointerEventData eventData;
    Ref<Component> pressHandler;  // the handler the current press went down on
    NavigationInput navigation;
    Vec2 heldDirection{0, 0};
    float repeatCountdown = 0;
    bool submitHeld = false;
    Ref<GameObject> selected;
    bool showsSelection = false;
};

}  // namespace scurry
