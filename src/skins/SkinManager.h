#pragma once

#include "platform/core/Component.h"

namespace rimshot {

// The scene's skin catalogue and selection. For now it only answers the screens' calls.
class SkinManager : public Component {
public:
    // Grows (show) or shrinks the selection highlight on the skins screen.
    void ToggleSelection(bool show);
};

} // namespace rimshot
