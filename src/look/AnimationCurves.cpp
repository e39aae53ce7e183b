/*
 * Builds two keyed eases, both running from value 0 at time 0 to value 1 at time 1.
 */
#include "look/AnimationCurves.h"

namespace rimshot {

// Keys are (time, value, incoming tangent, outgoing tangent).

KeyCurve AnimationCurves::GetSpawnAnimationCurve() {
    return KeyCurve({{0.0f, 0.0f, 2.0f, 2.0f},
                     {0.45f, 1.14f, 0.4f, 0.4f},
                     {0.62f, 0.87f, -0.1f, -0.1f},
                     {0.74f, 1.02f, 0.2f, 0.2f},
                     {1.0f, 1.0f, 0.0f, 0.0f}});
}

// The spawn curve reversed: each key becomes (1 − time, 1 − value) with its tangents kept, so
// (0.45, 1.14) turns into (0.55, −0.14).
KeyCurve AnimationCurves::GetDespawnAnimationCurve() {
    return KeyCurve({{0.0f, 0.0f, 0.0f, 0.0f},
                     {0.26f, -0.02f, 0.2f, 0.2f},
                     {0.38f, 0.13f, -0.1f, -0.1f},
                     {0.55f, -0.14f, 0.4f, 0.4f},
                     {1.0f, 1.0f, 2.0f, 2.0f}});
}

} // namespace rimshot
