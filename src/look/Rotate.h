#pragma once

#include "platform/core/Component.h"

#include <glm/vec3.hpp>

namespace rimshot {

// Spins its object about the y axis without end, at a steady rate of game time, keeping the x and z
// angles it had before its first frame.
class Rotate : public Component {
public:
    static constexpr float kDegreesPerSecond = 100.0f;

    // The object's Euler angles in degrees, taken before the first frame; y grows every frame.
    glm::vec3 angle{0.0f};

    void OnStart() override;
    void OnUpdate() override;
};

} // namespace rimshot
