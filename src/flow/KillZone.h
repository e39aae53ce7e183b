#pragma once

#include "platform/core/Component.h"

namespace rimshot {

// On an authored trigger area: whatever enters it is destroyed, with its children.
class KillZone : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};

} // namespace rimshot
