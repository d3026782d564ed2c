// Base of the widgets that take the pointer, the selection and navigation (Button, Slider). Its
// look follows its state through a colour tint on its target graphic.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Fields.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IPointerHandler.h"

#include <optional>
#include <span>

namespace scurry {

class EventSystem;

enum class SelectionState { Normal, Selected, Pressed, Disabled };

enum class Transition { None, ColorTint };

inline std::span<const EnumEntry> EnumEntries(Transition) {
    static constexpr EnumEntry entries[]{{"None", 0}, {"ColorTint", 1}};
    return entries;
}

/// The tint of each state.
struct ColorBlock {
    Rgba normalColor{1, 1, 1, 1};
    Rgba selectedColor{0.72f, 0.72f, 0.72f, 1};  ///< drawn while the event system shows it
    Rgba pressedColor{0.75f, 0.75f, 0.75f, 1};
    Rgba disabledColor{0.75f, 0.75f, 0.75f, 0.5f};

    void Fields(FieldVisitor& f);
};

class Selectable : public Behaviour, public IPointerHandler {
  public:
    void Fields(FieldVisitor& f) override;

    Transition transition = Transition::ColorTint;
    /// The graphic tinted by the state; when empty, the graphic on this object.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    /// The designer's switch; see IsInteractable for the whole rule.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    /// Interactable, enabled and active in the scene.
    bool IsInteractable() const;
    SelectionState CurrentState() const;

    /// Makes this object the event system's selected object.
    void Select();
    bool IsSelected() const;
    /// The interactable selectable that navigating in `direction` (screen space, y up) reaches
    /// from here: among those whose centre lies that way, the one nearest and most in line.
    Selectable* FindSelectable(Vec2 direction) const;

    /// The selected selectable was submitted (gamepad or keyboard).
    virtual void OnSubmit() {}
    /// Navigation pushed `direction` (screen space, y up) while this is selected; true when the
    /// widget took the push for itself, so that the selection stays.
    virtual bool OnMove(Vec2 /*direction*/) { return false; }
    /// The event system's selection moved onto or off this object.
    void OnSelectionChanged();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    EventSystem* Events() const;
    Graphic* TintedGraphic() const;
    std::optional<Vec2> ScreenCentre() const;
    void ApplyTint(SelectionState state);

    bool interactable = true;
    bool pressed = false;
};

}  // namespace scurry
