#pragma once

#include "platform/tween/KeyCurve.h"

namespace rimshot {

// The two shared eases for popping interface elements in and out. Each call returns a new curve, so a
// caller may change its copy freely.
class AnimationCurves {
public:
    AnimationCurves() = delete;

    // Overshoots to 1.14, swings back to 0.87 and settles at 1.
    static KeyCurve GetSpawnAnimationCurve();
    // Wobbles about 0 (down to −0.14), then speeds up to 1.
    static KeyCurve GetDespawnAnimationCurve();
};

} // namespace rimshot
