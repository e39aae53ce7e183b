/*
 * Wraps angle differences into half a turn either way, and shifts a tween's start by whole turns
 * so that a straight run takes the short way.
 */
#include "platform/tween/RotationPath.h"

#include <cmath>

namespace rimshot {

float WrapSignedDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped > 180.0f) {
        wrapped -= 360.0f;
    } else if (wrapped <= -180.0f) {
        wrapped += 360.0f;
    }
    return wrapped;
}

glm::vec3 RotationTweenStart(glm::vec3 current, glm::vec3 end, RotateMode mode) {
    if (mode == RotateMode::FullAngle) {
        return current;
    }
    // From 350 to 10, the difference of -340 wraps to 20, so the start becomes -10.
    const glm::vec3 turn{WrapSignedDegrees(end.x - current.x), WrapSignedDegrees(end.y - current.y),
                         WrapSignedDegrees(end.z - current.z)};
    return end - turn;
}

} // namespace rimshot
