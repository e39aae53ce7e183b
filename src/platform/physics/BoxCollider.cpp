/*
 * Turns a size and an offset in object units into one Box2D polygon and a world-space bounding
 * box. The setters store the value and call Reshape, which comes back to AddShapes with a freshly
 * computed shape map while the collider is in a world. The bounds come from the transform on
 * demand and need no fixture.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Transform.h"
#include "platform/physics/BodyPlacement.h"

#include <box2d/b2_polygon_shape.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <array>
#include <cmath>

namespace rimshot {

namespace {

// The corners in object units, counter-clockwise.
std::array<glm::vec2, 4> CornersOf(glm::vec2 size, glm::vec2 offset) {
    const glm::vec2 half = size * 0.5f;
    return {offset + glm::vec2(-half.x, -half.y), offset + glm::vec2(half.x, -half.y),
            offset + glm::vec2(half.x, half.y), offset + glm::vec2(-half.x, half.y)};
}

// The tolerance is multiplied by both lengths, so the test is on the cosine of the angle between
// the half axes, at any size. A zero half axis gives 0 <= 0 and counts as a rectangle.
bool IsRectangle(glm::vec2 halfWidth, glm::vec2 halfHeight) {
    constexpr float kTolerance = 1e-4f;
    return std::abs(glm::dot(halfWidth, halfHeight)) <=
           kTolerance * glm::length(halfWidth) * glm::length(halfHeight);
}

// Box2D welds corners closer than half its slop and cannot build a polygon from fewer than three.
bool CornersStayApart(const std::array<b2Vec2, 4>& corners) {
    for (size_t i = 0; i < corners.size(); ++i) {
        if (b2Distance(corners[i], corners[(i + 1) % corners.size()]) < b2_linearSlop) {
            return false;
        }
    }
    return true;
}

} // namespace

BoxCollider::BoxCollider(glm::vec2 size, glm::vec2 offset) : size(glm::abs(size)), offset(offset) {}

void BoxCollider::SetSize(glm::vec2 value) {
    size = glm::abs(value);
    Reshape();
}

void BoxCollider::SetOffset(glm::vec2 value) {
    offset = value;
    Reshape();
}

Bounds BoxCollider::WorldBounds() const {
    const glm::mat4 world = GetTransform().LocalToWorld();
    const auto corners = CornersOf(size, offset);
    // Seeded with a corner, so the world origin is not pulled into the bounds.
    Bounds bounds = Bounds::Around(glm::vec2(world * glm::vec4(corners[0], 0.0f, 1.0f)));
    for (glm::vec2 corner : corners) {
        bounds.Encapsulate(glm::vec2(world * glm::vec4(corner, 0.0f, 1.0f)));
    }
    return bounds;
}

void BoxCollider::AddShapes(const glm::mat2& toBody) {
    const glm::vec2 center = toBody * offset;
    // A column of the map is the image of one object axis. Size (2, 1) at scale (3, 1) gives half
    // axes (3, 0) and (0, 0.5).
    const glm::vec2 halfWidth = toBody[0] * (size.x * 0.5f);
    const glm::vec2 halfHeight = toBody[1] * (size.y * 0.5f);
    b2PolygonShape polygon;
    if (IsRectangle(halfWidth, halfHeight)) {
        // Set directly, so that a thin or zero-sized box keeps its fixture.
        polygon.SetAsBox(glm::length(halfWidth), glm::length(halfHeight), ToBox2D(center),
                         std::atan2(halfWidth.y, halfWidth.x));
    } else {
        std::array<b2Vec2, 4> corners;
        const auto local = CornersOf(size, offset);
        for (size_t i = 0; i < local.size(); ++i) {
            corners[i] = ToBox2D(toBody * local[i]);
        }
        if (!CornersStayApart(corners)) {
            return; // a sliver of a skewed box: no fixture
        }
        // Set builds a convex hull, so corners that a mirroring scale has turned clockwise still
        // work.
        polygon.Set(corners.data(), static_cast<int32>(corners.size()));
    }
    AddShape(polygon);
}

} // namespace rimshot
