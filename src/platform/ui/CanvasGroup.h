#pragma once

#include "platform/core/Component.h"

namespace rimshot {

// Controls a subtree of an interface at once: its alpha multiplies every alpha below it (nested groups
// multiply), and it can make the selectables below it inert or let touches pass through them. Alpha alone
// never stops touches; only blocksRaycasts = false does.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

} // namespace rimshot
