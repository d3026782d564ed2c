/*
 * Turns presses, drags, navigation pushes and setter calls into one stored value, and shows that
 * value by moving the anchors of the fill and the handle. Every change made here to the value goes
 * through Apply, which constrains it, stores it, moves the anchors and then tells the listeners.
 * Data fills the fields directly, so enabling the slider runs the loaded value through the same
 * path, silently.
 */
#include "platform/ui/Slider.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UiChecks.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace scurry {

namespace {

const RectTransform* ParentRect(const RectTransform* rect) {
    if (!rect) return nullptr;
    const Node* parent = rect->GetNode().Parent();
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void Slider::Fields(FieldVisitor& f) {
    Selectable::Fields(f);
    f("minValue", minValue);
    f("maxValue", maxValue);
    f("wholeNumbers", wholeNumbers);
    f("value", value);
    f("fillRect", fillRect);
    f("handleRect", handleRect);
}

void Slider::SetMinValue(float newMin) {
    if (!UiChecks::Finite(newMin)) {
        UiChecks::ReportIgnored(*this, "minValue is not a finite number");
        return;
    }
    // The limit must be stored before Apply, because Constrain reads it: with value 0.2, a new
    // minimum of 0.5 moves the value to 0.5 and the listeners get 0.5.
    minValue = newMin;
    Apply(value, true);
}

void Slider::SetMaxValue(float newMax) {
    if (!UiChecks::Finite(newMax)) {
        UiChecks::ReportIgnored(*this, "maxValue is not a finite number");
        return;
    }
    maxValue = newMax;
    Apply(value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers = whole;
    Apply(value, true);
}

void Slider::SetValue(float newValue) {
    if (!UiChecks::Finite(newValue)) {
        UiChecks::ReportIgnored(*this, "value is not a finite number");
        return;
    }
    Apply(newValue, true);
}

void Slider::SetValueWithoutNotify(float newValue) {
    if (!UiChecks::Finite(newValue)) {
        UiChecks::ReportIgnored(*this, "value is not a finite number");
        return;
    }
    Apply(newValue, false);
}

float Slider::NormalizedValue() const {
    return InverseLerp(minValue, maxValue, value);
}

void Slider::SetNormalizedValue(float share) {
    if (!UiChecks::Finite(share)) {
        UiChecks::ReportIgnored(*this, "normalized value is not a finite number");
        return;
    }
    Apply(Lerp(minValue, maxValue, share), true);
}

bool Slider::OnMove(Vec2 direction) {
    // A push that is mainly vertical, exactly diagonal or zero is not taken, so navigation may
    // leave the slider.
    if (std::abs(direction.x) <= std::abs(direction.y)) return false;
    const bool up = direction.x > 0;
    if (wholeNumbers) {
        Apply(value + (up ? 1.0f : -1.0f), true);
        return true;
    }
    // To the next tenth of the range that way, so that steps land on round values whatever a
    // drag left; the slack absorbs the rounding of a value already on a tenth.
    constexpr float kSlack = 1e-4f;
    // From a share of 0.34 (3.4 tenths) right gives 0.4 and left gives 0.3. Without the slack,
    // 2.99999 tenths would step right to 3, hardly a move, instead of 4. Past an end, a result
    // such as 1.1 is brought back by Constrain.
    const float tenths = NormalizedValue() * 10;
    const float next = up ? std::floor(tenths + kSlack) + 1 : std::ceil(tenths - kSlack) - 1;
    SetNormalizedValue(next / 10);
    return true;
}

float Slider::Constrain(float newValue) const {
    // A range given backwards still clamps; NormalizedValue then runs from right to left.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    const float clamped = Clamp(newValue, low, high);
    return wholeNumbers ? static_cast<float>(RoundToInt(clamped)) : clamped;
}

void Slider::Apply(float newValue, bool notify) {
    const float constrained = Constrain(newValue);
    const bool changed = constrained != value;
    // Value and anchors are up to date before the listeners run, so one that reads the slider sees
    // the new state. The anchors are set even for an unchanged value, since a new range alone
    // shifts its share.
    value = constrained;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value);
}

void Slider::UpdateVisuals() {
    const float share = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->SetAnchorMin({0, 0});
        fill->SetAnchorMax({share, 1});
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->SetAnchorMin({share, 0});
        handle->SetAnchorMax({share, 1});
    }
}

// Anchors are fractions of the parent rect, so measuring the pointer across that same parent puts
// the handle under it. ParentRect gives null for an unset rect, a root node or a parent without a
// RectTransform, and the next choice is tried.
const RectTransform* Slider::Track() const {
    if (const RectTransform* track = ParentRect(handleRect.Get())) return track;
    if (const RectTransform* track = ParentRect(fillRect.Get())) return track;
    return GetComponent<RectTransform>();
}

void Slider::FollowPointer(Vec2 screenPoint) {
    const RectTransform* track = Track();
    if (!IsInteractable() || !track) return;
    // A drag beyond either end holds the value at that end; a point that yields no share leaves it
    // alone.
    if (const std::optional<Vec2> share = track->ScreenPointToNormalized(screenPoint))
        SetNormalizedValue(Clamp01(share->x));
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    FollowPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    FollowPointer(data.position);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Values loaded from data are not checked on the way in.
    Apply(UiChecks::Finite(value) ? value : minValue, false);
}

}  // namespace scurry
