#pragma once

#include "platform/core/Ref.h"

#include <glm/vec2.hpp>

namespace rimshot {

class Collider;

// What a ray cast hit first. `collider` is valid until its object is removed at the end of the frame;
// keep `colliderRef` to hold on to it longer.
struct RaycastHit {
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f}; // unit length, pointing back against the ray
    float distance = 0.0f;  // world units from the origin
    float fraction = 0.0f;  // distance over the cast's length
    Collider* collider = nullptr;
    Ref<Collider> colliderRef;
};

} // namespace rimshot
