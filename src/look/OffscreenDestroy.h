#pragma once

#include "platform/core/Component.h"

namespace rimshot {

// Removes its object once the main camera no longer sees the object's renderer. An object that starts
// wholly outside the view goes before its first frame, so it is never drawn.
//
// Components start before the frame is drawn when their object is made before the frame or during its
// updates, routines, tweens or starts (the frame loop starts the newcomers again after the tweens), so
// such an object is checked before its first draw.
class OffscreenDestroy : public Component {
public:
    void OnStart() override;
    void OnBecameInvisible() override;
};

} // namespace rimshot
