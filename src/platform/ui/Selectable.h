#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiGraphic.h"

#include <glm/vec4.hpp>

namespace rimshot {

// Base of the interface elements a touch can press and select (buttons, sliders). The event system
// presses it and tells it of a release over it; it tints its target graphic for the pressed and
// disabled looks.
class Selectable : public Component {
public:
    Ref<UiGraphic> targetGraphic; // empty: the graphic on its own object
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    // Its own flag, and every canvas group above it lets it interact.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }

    // The graphic it tints: targetGraphic, else the one on its own object; null when neither is there.
    UiGraphic* TargetGraphic() const;

    void OnEnable() override { ApplyTint(); }
    void OnUpdate() override { ApplyTint(); }
    void OnDisable() override;

protected:
    // A touch that pressed it was released over it.
    virtual void OnReleasedOver() {}

private:
    friend class EventSystem;
    void SetPressed(bool value);
    void ApplyTint();

    bool interactable = true;
    bool pressed = false;
};

} // namespace rimshot
