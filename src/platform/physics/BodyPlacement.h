#pragma once

#include <box2d/b2_math.h>
#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>

namespace rimshot {

class Transform;

// Where a Box2D body stands in the plane: the object's world position and turn about z (radians).
struct BodyPose {
    glm::vec2 position{0.0f};
    float angle = 0.0f;

    friend bool operator==(const BodyPose& a, const BodyPose& b) {
        return a.position == b.position && a.angle == b.angle;
    }
};

// An object's world matrix split for Box2D: the body's pose, and the linear map that takes the
// object's local points into body space (scale and any skew; rotation and translation go to the pose).
struct BodyPlacement {
    BodyPose pose;
    glm::mat2 toBody{1.0f};
};

// Computed from the transform now, not from the last physics step.
BodyPlacement PlacementOf(const Transform& transform);

// True when two shape maps differ enough to be worth rebuilding the fixtures.
bool ShapeMapChanged(const glm::mat2& a, const glm::mat2& b);

// The larger of the two axis scales of a shape map (a circle's radius grows with it).
float LargestAxisScale(const glm::mat2& toBody);

inline b2Vec2 ToBox2D(glm::vec2 v) {
    return {v.x, v.y};
}

inline glm::vec2 FromBox2D(b2Vec2 v) {
    return {v.x, v.y};
}

} // namespace rimshot
