#include "look/Rotate.h"

#include "platform/core/Scene.h"

#include <cmath>

namespace rimshot {

void Rotate::OnStart() {
    angle = GetTransform().EulerAngles();
}

void Rotate::OnUpdate() {
    // Kept within a turn, so that a long spin keeps its precision.
    angle.y = std::fmod(angle.y + GetScene().time.deltaTime * kDegreesPerSecond, 360.0f);
    GetTransform().SetEulerAngles(angle);
}

} // namespace rimshot
