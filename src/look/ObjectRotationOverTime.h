#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

#include <glm/vec3.hpp>

namespace rimshot {

// Spins and drifts its object every frame, for as long as the object lives (the fragments of a broken
// end line). Amounts are per frame, scaled by the time scale, so slow motion slows them and a time scale
// of 0 holds the object still.
class ObjectRotationOverTime : public Component {
public:
    // World units moved per frame along moveDirection at time scale 1.
    static constexpr float distanceOverFrame = 0.1f;

    glm::vec3 moveDirection{0.0f};

    // From now on, every frame: turn by angle degrees about z (on top of the current rotation) and move
    // by direction × distanceOverFrame. The first turn and move happen at once.
    void StartRotating(float angle, glm::vec3 direction);

private:
    Routine RotateAndMove(float angle);
    void StepOnce(float angle);
};

} // namespace rimshot
