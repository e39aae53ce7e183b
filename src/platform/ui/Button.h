#pragma once

#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace rimshot {

// A selectable that raises OnClick when a touch that pressed it is released over it. Handlers are added
// with OnClick.Add and removed one by one (by identity) or all at once with OnClick.Clear().
class Button : public Selectable {
public:
    Event<> OnClick;

    // Clicks it as a touch would: raises OnClick when it is active and interactable.
    void Click();

protected:
    void OnReleasedOver() override { Click(); }
};

} // namespace rimshot
