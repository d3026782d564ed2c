/*
 * Once a frame, BeginFrame brings the canvases up to date, replays the queued pointer samples in
 * order, then handles the held navigation once. A press raycasts for the topmost graphic, climbs
 * to a handler and remembers it in pressHandler; drags and the release then go to that component,
 * wherever the pointer has moved. Both paths share the selection: a press can clear it, while
 * navigation moves it and makes it visible. Samples must be fed before BeginFrame to take effect
 * in that frame.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/IPointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiChecks.h"

#include <algorithm>
#include <cmath>

namespace scurry {

namespace {

// A Behaviour has its own enabled state to respect; another component counts as live when its
// object is active in the scene.
bool IsLive(const Component& component) {
    if (auto* behaviour = dynamic_cast<const Behaviour*>(&component))
        return behaviour->IsActiveAndEnabled();
    return component.GetGameObject().ActiveInScene();
}

// IPointerHandler does not derive from Component, so the cast goes across the object's real type.
// Null, switched off and not a handler all give null, which leaves callers one test.
IPointerHandler* LiveHandler(Component* component) {
    if (!component || !IsLive(*component)) return nullptr;
    return dynamic_cast<IPointerHandler*>(component);
}

/// The first live pointer handler on `hit` or above it.
Component* HandlerFor(GameObject* hit) {
    // Climbing lets a press on a label reach the button that holds it. A handler that is switched
    // off does not end the search, so one further up can still take the press.
    for (Node* node = hit ? &hit->GetNode() : nullptr; node; node = node->Parent())
        for (auto& component : node->GetGameObject().Components())
            if (LiveHandler(component.get())) return component.get();
    return nullptr;
}

/// The dominant axis of a pushed stick, as a unit step; zero when not pushed far enough.
Vec2 StepOf(Vec2 move, float deadZone) {
    // Comparisons with NaN are false, so without this {NaN, 0} would pass the dead zone test and
    // come out as {0, -1}.
    if (!UiChecks::Finite(move)) return {0, 0};
    const Vec2 size = glm::abs(move);
    if (std::max(size.x, size.y) < deadZone) return {0, 0};
    // A tie goes to the horizontal axis: {0.7, -0.7} gives {1, 0}, while {0.3, -0.8} gives {0,
    // -1}.
    if (size.x >= size.y) return {move.x > 0 ? 1.0f : -1.0f, 0};
    return {0, move.y > 0 ? 1.0f : -1.0f};
}

void TellSelectables(GameObject* object) {
    if (!object) return;
    for (Selectable* selectable : object->GetComponents<Selectable>())
        selectable->OnSelectionChanged();
}

}  // namespace

EventSystem::EventSystem(World& ownerWorld) : world(ownerWorld) {}

EventSystem* EventSystem::Current() {
    return World::Exists() ? &Of(World::Current()) : nullptr;
}

EventSystem& EventSystem::Of(World& world) {
    return world.Service<EventSystem>();
}

// A new queue entry starts when the button changes. Up at A, up at B, down at B, up at B is kept
// as three samples: up, down and up, each at B.
void EventSystem::SetPointer(const PointerState& state) {
    // Refused before it is queued, so Pointer() keeps its last value and no NaN gets into a later
    // delta.
    if (!UiChecks::Finite(state.position)) {
        Log::Error("EventSystem: a pointer position is not a finite number; ignored");
        return;
    }
    // Moves between two changes of the button only matter as their last position.
    if (!pending.empty() && pending.back().pressed == state.pressed)
        pending.back() = state;
    else
        pending.push_back(state);
}

// A queued sample wins over the last one handled, so a query made between frames sees the position
// just fed.
PointerState EventSystem::Pointer() const {
    return pending.empty() ? pointer : pending.back();
}

bool EventSystem::IsPointerOverGameObject() const {
    PointerEventData data;
    data.position = Pointer().position;
    std::vector<RaycastResult> results;
    RaycastAll(data, results);
    return !results.empty();
}

bool EventSystem::IsPointerOverUI() {
    const EventSystem* current = Current();
    return current && current->IsPointerOverGameObject();
}

void EventSystem::RaycastAll(const PointerEventData& data,
                             std::vector<RaycastResult>& results) const {
    results.clear();
    Canvas::VisitScene(world.ActiveScene(), [&](GameObject& object) {
        // IsRaycastable is tested first because it also proves that the RectTransform exists,
        // which the next call relies on. An object with several graphics can give several results.
        for (Graphic* graphic : object.GetComponents<Graphic>())
            if (graphic->IsRaycastable() &&
                graphic->GetRectTransform()->ContainsScreenPoint(data.position))
                results.push_back({&object, graphic, data.position});
    });
    // Collected back to front, in draw order.
    std::reverse(results.begin(), results.end());
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* previous = selected.Get();
    if (previous == object) return;
    // Stored before anyone is told, because the selectables work out their look by asking which
    // object is selected now.
    selected = object;
    TellSelectables(previous);
    TellSelectables(object);
}

void EventSystem::BeginFrame(double realSeconds) {
    // Layout goes first, so that handlers called below find the canvases already up to date.
    RefreshLayout();
    std::vector<PointerState> samples;
    // Emptying the queue first means that a handler may call SetPointer during the loop: its
    // sample waits for the next frame instead of changing the list being walked.
    samples.swap(pending);
    for (const PointerState& sample : samples)
        ProcessPointer(sample);
    // Last, so navigation acts on the selection that this frame's presses left behind.
    ProcessNavigation(static_cast<float>(realSeconds));
}

void EventSystem::RefreshLayout() {
    for (Canvas* canvas : Canvas::RootCanvases(world.ActiveScene()))
        canvas->RefreshIfChanged();
}

void EventSystem::ProcessPointer(const PointerState& state) {
    // The button change and the delta both compare with the previous sample, so they are taken
    // before it is overwritten. Moving from (90, 50) to (100, 50) gives a delta of (10, 0).
    const bool wasPressed = pointer.pressed;
    eventData.delta = state.position - pointer.position;
    eventData.position = state.position;
    pointer = state;
    if (state.pressed && !wasPressed) {
        PressBegin();
    } else if (!state.pressed && wasPressed) {
        PressEnd();
    } else if (state.pressed && eventData.delta != Vec2(0, 0)) {
        // The handler may have been destroyed or switched off since the press, so it is checked
        // again for each drag.
        if (IPointerHandler* handler = LiveHandler(pressHandler.Get())) handler->OnDrag(eventData);
    }
}

// Casts at eventData.position, which ProcessPointer must have set for the current sample.
GameObject* EventSystem::TopHit() const {
    std::vector<RaycastResult> hits;
    RaycastAll(eventData, hits);
    return hits.empty() ? nullptr : hits.front().gameObject.Get();
}

// A press on a label inside the selected button keeps the selection. A press on empty space or on
// another widget clears it; another selectable then selects itself in OnPointerDown.
void EventSystem::DeselectUnlessOver(GameObject* hit) {
    const Selectable* over = hit ? hit->GetComponentInParent<Selectable>() : nullptr;
    if (!over || &over->GetGameObject() != CurrentSelectedGameObject())
        SetSelectedGameObject(nullptr);
}

void EventSystem::ShowSelection(bool shown) {
    if (showsSelection == shown) return;
    showsSelection = shown;
    // The flag changes how a selected widget is tinted, so the widget has to apply its tint again.
    TellSelectables(selected.Get());
}

void EventSystem::PressBegin() {
    ShowSelection(false);
    eventData.pressPosition = eventData.position;
    GameObject* hit = TopHit();
    DeselectUnlessOver(hit);
    Component* handler = HandlerFor(hit);
    // Over empty space this stores null, so the drags and the release of this press reach nobody.
    pressHandler = handler;
    if (IPointerHandler* live = LiveHandler(handler)) live->OnPointerDown(eventData);
}

void EventSystem::PressEnd() {
    Component* pressed = pressHandler.Get();
    pressHandler.Reset();
    // Found before OnPointerUp runs, so whatever that handler moves or hides cannot change where
    // the release landed. Both ends are compared as handlers, so pressing a button's label and
    // releasing on its background is still a click.
    Component* releasedOver = HandlerFor(TopHit());
    IPointerHandler* handler = LiveHandler(pressed);
    if (!handler) return;
    handler->OnPointerUp(eventData);
    // The up handler may have switched itself off; a click needs it still live.
    if (pressed == releasedOver && LiveHandler(pressed)) handler->OnPointerClick(eventData);
}

// A new direction moves at once and a held one repeats by countdown. With the default delays and
// frames of 0.25 s, a push moves in its first frame, again two frames later when 0.5 has run down
// to 0, and then once a frame. The countdown is set afresh after a move, so a long frame does not
// cause a burst.
void EventSystem::ProcessNavigation(float realSeconds) {
    const Vec2 step = StepOf(navigation.move, moveDeadZone);
    if (step != heldDirection) {
        heldDirection = step;
        repeatCountdown = repeatDelay;
        if (step != Vec2(0, 0)) Navigate(step);
    } else if (step != Vec2(0, 0)) {
        repeatCountdown -= realSeconds;
        if (repeatCountdown <= 0) {
            repeatCountdown = repeatInterval;
            Navigate(step);
        }
    }
    // Acts on the change from up to down, so holding the button submits once.
    if (navigation.submit && !submitHeld) Submit();
    submitHeld = navigation.submit;
}

void EventSystem::Navigate(Vec2 direction) {
    ShowSelection(true);
    GameObject* current = CurrentSelectedGameObject();
    Selectable* from = current ? current->GetComponent<Selectable>() : nullptr;
    // Navigation moves an existing selection; with nothing selected it stops here.
    if (!from || !from->IsActiveAndEnabled()) return;
    // The widget may use the move itself by returning true. One that is enabled but not
    // interactable is not asked, yet the selection can still leave it.
    if (from->IsInteractable() && from->OnMove(direction)) return;
    if (Selectable* next = from->FindSelectable(direction))
        SetSelectedGameObject(&next->GetGameObject());
}

void EventSystem::Submit() {
    ShowSelection(true);
    GameObject* current = CurrentSelectedGameObject();
    Selectable* selectable = current ? current->GetComponent<Selectable>() : nullptr;
    if (selectable && selectable->IsInteractable()) selectable->OnSubmit();
}

}  // namespace scurry
