/*
 * Keeps a polyline in object units and turns it into Box2D edges. SetPoints stores the points
 * before Reshape, so that the rebuild, which adds its edges through AddShapes, reads the new ones.
 * WorldBounds works from the same points and the current transform, without asking Box2D.
 */
#include "platform/physics/EdgeCollider.h"

#include "platform/core/Transform.h"
#include "platform/physics/BodyPlacement.h"

#include <box2d/b2_edge_shape.h>

#include <utility>

namespace rimshot {

namespace {

// Segments shorter than this carry no direction for Box2D's ray test; they are left out.
constexpr float kShortestSegment = 1e-5f;

} // namespace

EdgeCollider::EdgeCollider(std::vector<glm::vec2> points) : points(std::move(points)) {}

void EdgeCollider::ReservePoints(size_t count) {
    points.reserve(count);
    // Five points make four segments; for zero points, count - 1 would wrap to a huge size_t.
    ReserveShapes(count > 0 ? count - 1 : 0);
}

void EdgeCollider::SetPoints(std::span<const glm::vec2> newPoints) {
    points.assign(newPoints.begin(), newPoints.end()); // reuses the capacity it has
    Reshape();
}

Bounds EdgeCollider::WorldBounds() const {
    const glm::mat4 world = GetTransform().LocalToWorld();
    auto toWorld = [&world](glm::vec2 point) { return glm::vec2(world * glm::vec4(point, 0.0f, 1.0f)); };
    if (points.empty()) {
        return Bounds::Around(glm::vec2(world[3]));
    }
    Bounds bounds = Bounds::Around(toWorld(points.front()));
    for (glm::vec2 point : points) {
        bounds.Encapsulate(toWorld(point));
    }
    return bounds;
}

void EdgeCollider::AddShapes(const glm::mat2& toBody) {
    for (size_t i = 1; i < points.size(); ++i) {
        const b2Vec2 from = ToBox2D(toBody * points[i - 1]);
        const b2Vec2 to = ToBox2D(toBody * points[i]);
        // Measured after scaling: points 0.001 apart under a scale of 0.001 end up 1e-6 apart and
        // get no edge.
        if (b2Distance(from, to) < kShortestSegment) {
            continue;
        }
        b2EdgeShape edge;
        edge.SetTwoSided(from, to);
        AddShape(edge);
    }
}

} // namespace rimshot
