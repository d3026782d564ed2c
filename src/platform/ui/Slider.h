// A horizontal slider: a value in [minValue, maxValue] that the pointer sets by pressing or
// dragging along it, shown by a fill rect and a handle rect whose anchors follow the value.
#pragma once

#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace scurry {

class Slider final : public Selectable {
    SCURRY_COMPONENT(Slider)

  public:
    void Fields(FieldVisitor& f) override;

    /// Stretched from the left of its parent to the value: anchors (0, 0) to (share, 1).
    Ref<RectTransform> fillRect;
    /// Placed at the value: anchors (share, 0) to (share, 1).
    Ref<RectTransform> handleRect;
    // The pointer drags along the handle's parent rect, else the fill's parent, else the
    // slider's own rect: the share across that track is the normalized value.
    /// Called with the new value once per change, not when a set leaves the value as it was.
    UiEvent<float> onValueChanged;

    float MinValue() const { return minValue; }
    /// Keeps the value inside the new range (telling the listeners when that changes it).
    void SetMinValue(float value);
    float MaxValue() const { return maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return wholeNumbers; }
    /// When set, values are rounded to integers (halves to even).
    void SetWholeNumbers(bool value);

    float Value() const { return value; }
    /// Clamped to the range and rounded as asked; a value that is not finite is refused.
    void SetValue(float newValue);
    /// Like SetValue, without calling the listeners.
    void SetValueWithoutNotify(float newValue);
    /// The value as a share of the range, 0 at minValue and 1 at maxValue.
    float NormalizedValue() const;
    void SetNormalizedValue(float share);

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    /// Left and right step the value to the next tenth of the range that way (by one for whole
    /// numbers); up and down leave the slider.
    bool OnMove(Vec2 direction) override;

  protected:
    void OnEnable() override;

  private:
    void Apply(float newValue, bool notify);
    float Constrain(float newValue) const;
    void UpdateVisuals();
    void FollowPointer(Vec2 screenPoint);
    const RectTransform* Track() const;

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;
};

}  // namespace scurry
