/*
 * Measures how far a point lies from the basic shapes the art is built of, negative inside, and
 * supplies helpers that place a star's corners and turn or fold the plane. The functions keep no
 * state, so a caller may evaluate them at points in any order. Strokes come from subtracting a
 * radius or half a thickness from a distance to a bare line or point. Straight-edged shapes share
 * one loop, which takes the size of the distance from the nearest edge and its sign from counting
 * edge crossings.
 */
#include "content/art/Shapes.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <limits>

namespace rimshot::sdf {

namespace {

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// The vector from the segment a–b's nearest point to p.
glm::vec2 FromSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 along = b - a;
    const float lengthSquared = glm::dot(along, along);
    // The clamp keeps the nearest point between the ends; a zero-length segment is treated as the
    // point a, which avoids dividing by zero.
    const float t =
        lengthSquared > 0.0f ? std::clamp(glm::dot(p - a, along) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return p - a - along * t;
}

// Whether the edge a–b crosses the horizontal ray from p towards +x, counted once per crossing.
bool EdgeCrossesRay(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    // Each edge includes its lower end and leaves out its upper one, so a corner level with p
    // isn't counted twice where the outline passes through it, and a horizontal edge never counts.
    const bool upward = p.y >= a.y && p.y < b.y && Cross(b - a, p - a) > 0.0f;
    const bool downward = p.y < a.y && p.y >= b.y && Cross(b - a, p - a) <= 0.0f;
    return upward || downward;
}

} // namespace

float Circle(glm::vec2 p, glm::vec2 center, float radius) {
    return glm::length(p - center) - radius;
}

float Ring(glm::vec2 p, glm::vec2 center, float radius, float thickness) {
    return Outline(Circle(p, center, radius), thickness);
}

float RoundedBox(glm::vec2 p, glm::vec2 center, glm::vec2 halfSize, float cornerRadius) {
    // The radius can't exceed either half side: a half size of (10, 4) with a corner radius of 6
    // gets 4, which makes a pill.
    const float radius = std::min({cornerRadius, halfSize.x, halfSize.y});
    const glm::vec2 q = glm::abs(p - center) - halfSize + radius;
    // The first term measures outside the box shrunk by radius, the second inside it. At the
    // centre of a half size of (10, 4) with radius 1, q is (-9, -3), giving 0 - 3 - 1 = -4, the
    // distance to the nearest side.
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    return glm::length(FromSegment(p, a, b));
}

float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    return Segment(p, a, b) - radius;
}

float Polygon(glm::vec2 p, std::span<const glm::vec2> corners) {
    if (corners.empty()) {
        // With no corners there is no outline, so every point reads as far outside.
        return 1e9f;
    }
    float nearestSquared = std::numeric_limits<float>::max();
    bool inside = false;
    // Starting previous at the last corner brings in the edge that closes the polygon.
    for (size_t i = 0, previous = corners.size() - 1; i < corners.size(); previous = i++) {
        const glm::vec2 offset = FromSegment(p, corners[i], corners[previous]);
        nearestSquared = std::min(nearestSquared, glm::dot(offset, offset));
        if (EdgeCrossesRay(p, corners[i], corners[previous])) {
            inside = !inside;
        }
    }
    const float distance = std::sqrt(nearestSquared);
    return inside ? -distance : distance;
}

float Triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const glm::vec2 corners[] = {a, b, c};
    return Polygon(p, corners);
}

float Polyline(glm::vec2 p, std::span<const glm::vec2> points, float radius) {
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 1; i < points.size(); ++i) {
        nearest = std::min(nearest, Segment(p, points[i - 1], points[i]));
    }
    // A single point has no segment to measure, so it becomes a dot of the given radius; an empty
    // path stays far away from everything.
    if (points.size() == 1) {
        nearest = glm::length(p - points[0]);
    }
    return nearest - radius;
}

float Arc(glm::vec2 p, glm::vec2 center, float radius, float startAngle, float endAngle, float thickness) {
    const glm::vec2 q = p - center;
    const float turn = glm::two_pi<float>();
    // The second fold is needed because fmod keeps the sign of its input: a point at 0° with a
    // start of 270° gives -270°, then 90° past the start. endAngle must not be below startAngle,
    // or only the end caps are left.
    const float fromStart = std::fmod(std::fmod(std::atan2(q.y, q.x) - startAngle, turn) + turn, turn);
    if (fromStart <= endAngle - startAngle) {
        return Ring(p, center, radius, thickness);
    }
    const glm::vec2 start = center + radius * glm::vec2(std::cos(startAngle), std::sin(startAngle));
    const glm::vec2 end = center + radius * glm::vec2(std::cos(endAngle), std::sin(endAngle));
    // Beyond the sweep the nearest part of the arc is one of its ends, which gives the round caps.
    return std::min(glm::length(p - start), glm::length(p - end)) - thickness * 0.5f;
}

// Two lobes (arcs of circles centred at (±1/4, 3/4), radius √2/4) meeting straight sides that run down
// to the tip: exact, so its edge anti-aliases as cleanly as a circle's.
float Heart(glm::vec2 p, glm::vec2 tip, float size) {
    // Works in units where the tip is the origin and the notch is (0, 1), mirrored onto the right
    // half; the results are multiplied by size to undo the scaling.
    glm::vec2 q = (p - tip) / size;
    q.x = std::abs(q.x);
    if (q.x + q.y > 1.0f) {
        return (glm::length(q - glm::vec2(0.25f, 0.75f)) - std::sqrt(2.0f) / 4.0f) * size;
    }
    const glm::vec2 toNotch = q - glm::vec2(0.0f, 1.0f);
    // Subtracts the projection onto the diagonal side x = y, held at the tip for points below it:
    // (0.5, 0) leaves (0.25, -0.25), about 0.354 from the side.
    const glm::vec2 toSide = q - 0.5f * std::max(q.x + q.y, 0.0f);
    const float distance = std::sqrt(std::min(glm::dot(toNotch, toNotch), glm::dot(toSide, toSide)));
    return (q.x < q.y ? -distance : distance) * size;
}

std::vector<glm::vec2> StarCorners(glm::vec2 center, float outerRadius, float innerRadius, int points) {
    std::vector<glm::vec2> corners;
    const float step = glm::pi<float>() / static_cast<float>(points);
    for (int i = 0; i < points * 2; ++i) {
        // Goes counterclockwise from the top, outer corners on even steps: 5 points make 10
        // corners, 36° apart.
        const float angle = glm::half_pi<float>() + step * static_cast<float>(i);
        const float radius = i % 2 == 0 ? outerRadius : innerRadius;
        corners.push_back(center + radius * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return corners;
}

// Positive angles turn p counterclockwise, so turning the sampled point makes the drawn shape
// appear turned the other way.
glm::vec2 Rotate(glm::vec2 p, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

glm::vec2 RepeatAroundOrigin(glm::vec2 p, int count) {
    const float sector = glm::two_pi<float>() / static_cast<float>(count);
    const float angle = std::atan2(p.y, p.x);
    // Removing the nearest whole number of sectors leaves at most half a sector either way: with a
    // count of 4, 100° becomes 10°. Only the copy in p's own sector is measured, so a shape should
    // stay within its sector.
    const float folded = angle - sector * std::round(angle / sector);
    return glm::length(p) * glm::vec2(std::cos(folded), std::sin(folded));
}

} // namespace rimshot::sdf
