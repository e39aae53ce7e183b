#include "look/ObjectRotationOverTime.h"

#include "platform/core/Scene.h"

#include <glm/gtc/quaternion.hpp>

namespace rimshot {

void ObjectRotationOverTime::StartRotating(float angle, glm::vec3 direction) {
    moveDirection = direction;
    StartRoutine(RotateAndMove(angle));
}

Routine ObjectRotationOverTime::RotateAndMove(float angle) {
    // Ends only with the object (or when it goes inactive).
    while (true) {
        StepOnce(angle);
        co_await NextFrame();
    }
}

void ObjectRotationOverTime::StepOnce(float angle) {
    const float timeScale = GetScene().time.timeScale;
    Transform& transform = GetTransform();
    const glm::quat turn = glm::angleAxis(glm::radians(angle * timeScale), glm::vec3(0.0f, 0.0f, 1.0f));
    // Normalised so that a long spin does not drift from a pure rotation.
    transform.SetRotation(glm::normalize(transform.Rotation() * turn));
    transform.SetPosition(transform.Position() + moveDirection * distanceOverFrame * timeScale);
}

} // namespace rimshot
