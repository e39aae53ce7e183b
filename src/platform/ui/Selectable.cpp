/*
 * Picks the normal, pressed or disabled color from the element's state and writes it to the target
 * graphic's tint. The choice is made again on every update, so a change in a canvas group above
 * shows without any notice from the group.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace rimshot {

void Selectable::SetInteractable(bool value) {
    interactable = value;
    if (!interactable) {
        // Drops the press, so the element doesn't look pressed when it is made interactable again.
        pressed = false;
    }
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    if (!interactable) {
        return false;
    }
    // The walk starts at the element's own object, and a disabled group blocks nothing.
    for (const Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
        const CanvasGroup* group = t->Owner().GetComponent<CanvasGroup>();
        if (group != nullptr && group->IsActiveAndEnabled() && !group->interactable) {
            return false;
        }
    }
    return true;
}

UiGraphic* Selectable::TargetGraphic() const {
    if (UiGraphic* target = targetGraphic.Get()) {
        return target;
    }
    return GetComponent<UiGraphic>();
}

void Selectable::OnDisable() {
    pressed = false;
    ApplyTint();
}

void Selectable::SetPressed(bool value) {
    pressed = value;
    ApplyTint();
}

void Selectable::ApplyTint() {
    UiGraphic* graphic = TargetGraphic();
    if (graphic == nullptr) {
        return;
    }
    if (!IsInteractable()) {
        graphic->tint = disabledColor;
    } else {
        graphic->tint = pressed && IsActiveAndEnabled() ? pressedColor : normalColor;
    }
}

} // namespace rimshot
