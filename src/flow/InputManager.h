#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rimshot {

class PlatformManager;
class UIManager;

// The input step: every frame it reads the back key and touch 0 and turns a tap into a wire.
class InputManager : public Component {
public:
    // Authored references.
    Ref<PlatformManager> platformManager;
    Ref<UIManager> uiManager;

    void OnUpdate() override;

private:
    void PlayClickOverSelectedElement();
    void LinkWhenTapsAreAccepted();
};

} // namespace rimshot
