/*
 * Describes a disc to Box2D and to callers asking for bounds, clamping negative radii to zero.
 */
#include "platform/physics/CircleCollider.h"

#include "platform/core/Transform.h"
#include "platform/physics/BodyPlacement.h"

#include <box2d/b2_circle_shape.h>

#include <algorithm>

namespace rimshot {

CircleCollider::CircleCollider(float radius, glm::vec2 offset)
    : radius(std::max(radius, 0.0f)), offset(offset) {}

void CircleCollider::SetRadius(float value) {
    radius = std::max(value, 0.0f);
    Reshape();
}

void CircleCollider::SetOffset(glm::vec2 value) {
    offset = value;
    Reshape();
}

Bounds CircleCollider::WorldBounds() const {
    const glm::mat4 world = GetTransform().LocalToWorld();
    const glm::vec2 center(world * glm::vec4(offset, 0.0f, 1.0f));
    // The same measure as in AddShapes, so bounds and fixture agree: radius 0.5 at scale (2, 3)
    // becomes 0.5 * 3 = 1.5. Rotation leaves the column lengths unchanged.
    const float worldRadius = radius * LargestAxisScale(glm::mat2(glm::vec2(world[0]), glm::vec2(world[1])));
    return {center - worldRadius, center + worldRadius};
}

void CircleCollider::AddShapes(const glm::mat2& toBody) {
    b2CircleShape circle;
    circle.m_p = ToBox2D(toBody * offset);
    circle.m_radius = radius * LargestAxisScale(toBody);
    AddShape(circle);
}

} // namespace rimshot
