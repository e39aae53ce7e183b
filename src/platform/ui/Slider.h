#pragma once

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace rimshot {

// A bar that shows a value between a minimum and a maximum, left to right: the fill rect's right anchor
// and the handle rect's anchors follow the value. The game sets values; touches only press and select it.
class Slider : public Selectable {
public:
    Ref<RectTransform> fillRect;   // its anchorMax.x follows the value (anchorMin.x is set to 0)
    Ref<RectTransform> handleRect; // both its x anchors follow the value

    // Raised with the new value when SetValue changes it.
    Event<float> OnValueChanged;

    float Value() const { return value; }
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    // The value as 0..1 between the minimum and the maximum (0 when they are equal).
    float NormalizedValue() const;

    // Clamps to the range, moves the fill and the handle, and raises OnValueChanged on a change.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    void SetNormalizedValue(float fraction) { SetValue(minValue + (maxValue - minValue) * fraction); }
    // A new range; the value is clamped into it.
    void SetRange(float min, float max);

    // Both set the fill and the handle, for references filled in after the slider was added.
    void OnEnable() override;
    void OnStart() override { UpdateVisuals(); }

private:
    void UpdateVisuals();

    float value = 0.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
};

} // namespace rimshot
