/*
 * Raises OnClick on request, but not while inactive or not interactable.
 */
#include "platform/ui/Button.h"

namespace rimshot {

void Button::Click() {
    if (IsActiveAndEnabled() && IsInteractable()) {
        OnClick.Invoke();
    }
}

} // namespace rimshot
