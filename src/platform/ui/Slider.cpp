/*
 * Keeps a value within its range and shows it by moving the x anchors of the fill and the handle,
 * leaving their y anchors as they are.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

namespace rimshot {

float Slider::NormalizedValue() const {
    return maxValue == minValue ? 0.0f : std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValue(float newValue) {
    const float before = value;
    SetValueWithoutNotify(newValue);
    // Compared after clamping, so setting 5 on a 0 to 1 slider that already stands at 1 raises
    // nothing.
    if (value != before) {
        OnValueChanged.Invoke(value);
    }
}

void Slider::SetValueWithoutNotify(float newValue) {
    // std::clamp needs its bounds in order, and the range may run backwards.
    value = std::clamp(newValue, std::min(minValue, maxValue), std::max(minValue, maxValue));
    UpdateVisuals();
}

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    // A value moved by the new range raises no event.
    SetValueWithoutNotify(value);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float fraction = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->SetAnchors({0.0f, fill->AnchorMin().y}, {fraction, fill->AnchorMax().y});
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->SetAnchors({fraction, handle->AnchorMin().y}, {fraction, handle->AnchorMax().y});
    }
}

} // namespace rimshot
