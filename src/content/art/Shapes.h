#pragma once

#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

// Signed distances in the plane, for drawing the game's art: negative inside a shape, zero on its
// outline, positive outside, in the units of the point given. Shapes are built by combining these.
namespace rimshot::sdf {

float Circle(glm::vec2 p, glm::vec2 center, float radius);
// A band of the given thickness centred on a circle.
float Ring(glm::vec2 p, glm::vec2 center, float radius, float thickness);
float RoundedBox(glm::vec2 p, glm::vec2 center, glm::vec2 halfSize, float cornerRadius);
// Unsigned: how far p is from the segment a–b.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b);
// The segment a–b thickened by radius: a stroke with round ends.
float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
// Any closed polygon (either winding, concave allowed).
float Polygon(glm::vec2 p, std::span<const glm::vec2> corners);
float Triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c);
// A round-ended stroke along an open path.
float Polyline(glm::vec2 p, std::span<const glm::vec2> points, float radius);
// A round-ended stroke along a circle from startAngle counterclockwise to endAngle (radians).
float Arc(glm::vec2 p, glm::vec2 center, float radius, float startAngle, float endAngle, float thickness);
// A heart whose bottom tip is at `tip`, `size` high from the tip to the notch between its lobes
// (about 1.1 × size tall and 1.2 × size wide in all).
float Heart(glm::vec2 p, glm::vec2 tip, float size);

// The corners of a star pointing up, for Polygon.
std::vector<glm::vec2> StarCorners(glm::vec2 center, float outerRadius, float innerRadius, int points);

inline float Union(float a, float b) {
    return std::min(a, b);
}
inline float Intersect(float a, float b) {
    return std::max(a, b);
}
inline float Subtract(float shape, float cut) {
    return std::max(shape, -cut);
}
// Grows a shape by radius, rounding its corners.
inline float Round(float distance, float radius) {
    return distance - radius;
}
// A stroke of the given thickness centred on a shape's outline.
inline float Outline(float distance, float thickness) {
    return std::abs(distance) - thickness * 0.5f;
}
// A stroke of the given thickness just inside a shape's outline (the shape keeps its extent).
inline float InnerOutline(float distance, float thickness) {
    return std::abs(distance + thickness * 0.5f) - thickness * 0.5f;
}

// Lays `above` over `below` with a clear gap between them, as if `above` had a drawn outline.
inline float Overlay(float below, float above, float gap) {
    return Union(Subtract(below, Round(above, gap)), above);
}

glm::vec2 Rotate(glm::vec2 p, float radians);
// Folds the plane into one of `count` equal sectors around the origin, the one centred on +x: a shape
// drawn there repeats all the way round.
glm::vec2 RepeatAroundOrigin(glm::vec2 p, int count);

} // namespace rimshot::sdf
