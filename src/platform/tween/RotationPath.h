#pragma once

#include <glm/vec3.hpp>

namespace rimshot {

// How a rotation tween turns to its Euler angles: Shortest takes each axis the short way round;
// FullAngle runs from the current angles to the given ones literally, so 0 to 360 is a whole turn.
enum class RotateMode { Shortest, FullAngle };

// An angle in degrees wrapped into (-180, 180].
float WrapSignedDegrees(float degrees);

// The Euler angles (degrees) a straight tween to `end` must start from, given the current angles, to
// turn the way the mode asks. Equal to `current` up to whole turns on each axis.
glm::vec3 RotationTweenStart(glm::vec3 current, glm::vec3 end, RotateMode mode);

} // namespace rimshot
