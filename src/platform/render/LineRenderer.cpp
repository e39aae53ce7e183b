/*
 * Builds the triangle strip of a line on the CPU each time it is collected, and works out the box
 * it covers. Collect walks the points once, offsets each to both sides by half the width there,
 * and joins neighbouring pairs with quads before adding any rounded ends. Distances, directions
 * and offsets use x and y only; a point's z just passes through to its vertices. The box and the
 * widest width are cached in mutable fields: the point setters mark the box stale, while the width
 * cache compares its inputs on each use.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/BitCast.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace rimshot {

namespace {

// Also the limit for the summed normals in JoinOffset. Anything this short is not divided by,
// since normalizing it could give infinities or NaN.
constexpr float kShortestSegment = 1e-6f;
// A mitre longer than this many half-widths is cut back to it, so sharp turns do not spike.
constexpr float kMitreLimit = 2.0f;
// Sizes the fixed arrays in AppendCap, which clamps capVertices to it before filling them.
constexpr int kMaxCapVertices = 32;

glm::vec2 LeftNormal(glm::vec2 direction) {
    return {-direction.y, direction.x};
}

glm::vec2 Rotated(glm::vec2 v, float radians) {
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Must measure distance as Collect's running sum does, so that u ends at 1 on the last point.
float TotalLength(const std::vector<glm::vec3>& points) {
    float length = 0.0f;
    for (size_t i = 1; i < points.size(); ++i) {
        length += glm::distance(glm::vec2(points[i - 1]), glm::vec2(points[i]));
    }
    return length;
}

} // namespace

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line instead of wrapping to a huge size.
    positions.resize(static_cast<size_t>(std::max(count, 0)));
    pointBoxStale = true;
}

void LineRenderer::SetPositions(std::span<const glm::vec3> points) {
    positions.assign(points.begin(), points.end());
    pointBoxStale = true;
}

void LineRenderer::SetPosition(int index, glm::vec3 point) {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("Line point " + std::to_string(index) + " is out of range (" +
                   std::to_string(PositionCount()) + " points).");
        return;
    }
    positions[static_cast<size_t>(index)] = point;
    pointBoxStale = true;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("Line point " + std::to_string(index) + " is out of range (" +
                   std::to_string(PositionCount()) + " points).");
        return glm::vec3(0.0f);
    }
    return positions[static_cast<size_t>(index)];
}

glm::vec4 LineRenderer::ColorAt(float t) const {
    return glm::mix(startColor, endColor, std::clamp(t, 0.0f, 1.0f));
}

// Goes by index, not distance: with 5 points, index 1 gives 0.25 however long the segments are. A
// single point gives 0 rather than dividing by zero.
float LineRenderer::PointFraction(int index) const {
    const int count = PositionCount();
    return count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 0.0f;
}

// The direction of the segment from point `segment` to the next. A segment of no length borrows the
// direction of the nearest one that has a length (ahead first), so repeated points do not break the strip.
glm::vec2 LineRenderer::SegmentDirection(int segment) const {
    const int segments = PositionCount() - 1;
    auto directionOf = [this](int s, glm::vec2& out) {
        const glm::vec2 delta = glm::vec2(positions[s + 1]) - glm::vec2(positions[s]);
        const float length = glm::length(delta);
        if (length <= kShortestSegment) {
            return false;
        }
        out = delta / length;
        return true;
    };
    // Kept when every point coincides, so the strip still gets a finite normal.
    glm::vec2 direction{1.0f, 0.0f};
    for (int s = segment; s < segments; ++s) {
        if (directionOf(s, direction)) {
            return direction;
        }
    }
    for (int s = segment - 1; s >= 0; --s) {
        if (directionOf(s, direction)) {
            return direction;
        }
    }
    return direction;
}

// From point `index` to the strip's left edge there. Inner points take the average of the two segments'
// normals, lengthened so that both edges keep their width (up to the mitre limit).
glm::vec2 LineRenderer::JoinOffset(int index, float halfWidth) const {
    const int last = PositionCount() - 1;
    if (index == 0) {
        return LeftNormal(SegmentDirection(0)) * halfWidth;
    }
    if (index == last) {
        return LeftNormal(SegmentDirection(last - 1)) * halfWidth;
    }
    const glm::vec2 before = LeftNormal(SegmentDirection(index - 1));
    const glm::vec2 after = LeftNormal(SegmentDirection(index));
    const glm::vec2 sum = before + after;
    const float sumLength = glm::length(sum);
    // Opposite normals cancel out here, leaving no mitre direction to normalize.
    if (sumLength <= kShortestSegment) {
        return before * halfWidth; // the line turns straight back
    }
    const glm::vec2 mitre = sum / sumLength;
    // The cosine of half the turn. A 90 degree turn gives about 0.707, so the offset is 1.41
    // half-widths; at 120 degrees it is 0.5, which reaches the limit of 2, and sharper turns stay
    // there.
    const float cosine = glm::dot(mitre, before);
    return mitre * (halfWidth / std::max(cosine, 1.0f / kMitreLimit));
}

// A half circle of triangles around an end point, starting at `startOffset` and turning counter-clockwise.
void LineRenderer::AppendCap(DrawList& list, int index, glm::vec2 startOffset) const {
    // With capVertices = 3 there are 4 steps of 45 degrees, hence 5 rim points plus the center,
    // and 4 triangles. At the clamp's top, 33 steps fill both arrays exactly.
    const int steps = std::clamp(capVertices, 0, kMaxCapVertices) + 1;
    const glm::vec3 center = positions[static_cast<size_t>(index)];
    const glm::vec4 color = ColorAt(PointFraction(index));
    const float u = index == 0 ? 0.0f : 1.0f;
    std::array<DrawVertex, kMaxCapVertices + 3> vertices;
    std::array<uint16_t, (kMaxCapVertices + 1) * 3> indices;
    vertices[0] = {center, {u, 0.5f}, color};
    // The last step lands opposite startOffset, so the rim begins and ends on the strip's two
    // corners.
    for (int k = 0; k <= steps; ++k) {
        const float angle = glm::pi<float>() * static_cast<float>(k) / static_cast<float>(steps);
        vertices[k + 1] = {center + glm::vec3(Rotated(startOffset, angle), 0.0f), {u, 0.5f}, color};
    }
    for (int k = 0; k < steps; ++k) {
        indices[k * 3] = 0;
        indices[k * 3 + 1] = static_cast<uint16_t>(k + 1);
        indices[k * 3 + 2] = static_cast<uint16_t>(k + 2);
    }
    list.AddTriangles(vertices.data(), static_cast<uint32_t>(steps + 2), indices.data(),
                      static_cast<uint32_t>(steps * 3));
}

Bounds LineRenderer::WorldBounds() const {
    if (positions.empty()) {
        return Bounds::Around(glm::vec2(GetTransform().Position()));
    }
    const Bounds box = PointBox();
    const glm::vec2 grow{WidestWidth() * 0.5f};
    return {box.min - grow, box.max + grow};
}

Bounds LineRenderer::PointBox() const {
    if (pointBoxStale) {
        // Needs at least one point; WorldBounds returns early when there are none.
        pointBox = Bounds::Around(glm::vec2(positions.front()));
        for (const glm::vec3& point : positions) {
            pointBox.Encapsulate(glm::vec2(point));
        }
        pointBoxStale = false;
    }
    return pointBox;
}

float LineRenderer::WidestWidth() const {
    if (!WidestIsCurrent()) {
        widest = 0.0f;
        // Carried from call to call through the loop, whose fractions only rise with i.
        size_t next = 0;
        for (int i = 0; i < PositionCount(); ++i) {
            const float width = widthCurve.EvaluateAscending(PointFraction(i), next) * widthMultiplier;
            widest = std::max(widest, std::abs(width));
        }
        widestCount = PositionCount();
        widestMultiplier = widthMultiplier;
        widestKeys.assign(widthCurve.Keys().begin(), widthCurve.Keys().end());
    }
    return widest;
}

// The count starts at -1, which no line has, so the first call always measures. Comparing bits
// lets a NaN multiplier match itself, and the empty check keeps memcmp away from null pointers.
bool LineRenderer::WidestIsCurrent() const {
    const std::vector<Keyframe>& keys = widthCurve.Keys();
    return widestCount == PositionCount() &&
           BitCast<uint32_t>(widestMultiplier) == BitCast<uint32_t>(widthMultiplier) &&
           widestKeys.size() == keys.size() &&
           (keys.empty() || std::memcmp(widestKeys.data(), keys.data(), keys.size() * sizeof(Keyframe)) == 0);
}

void LineRenderer::Collect(DrawList& list) const {
    const int count = PositionCount();
    // JoinOffset and SegmentDirection need at least one segment, and leaving before Begin adds
    // nothing to the list.
    if (count < 2) {
        return;
    }
    const Material* material = ActiveMaterial();
    list.Begin(KeyFor(material != nullptr ? material->GetTexture("_MainTex").get() : nullptr));

    // u runs along the line by distance, v across it (0 on the right edge, 1 on the left).
    const float length = TotalLength(positions);
    float travelled = 0.0f;
    DrawVertex previousLeft{};
    DrawVertex previousRight{};
    for (int i = 0; i < count; ++i) {
        const glm::vec3 point = positions[static_cast<size_t>(i)];
        if (i > 0) {
            travelled += glm::distance(glm::vec2(positions[static_cast<size_t>(i - 1)]), glm::vec2(point));
        }
        const float t = PointFraction(i);
        // A negative width would swap the left and right edges, so it is drawn as zero.
        const float halfWidth = std::max(WidthAt(t), 0.0f) * 0.5f;
        const glm::vec3 offset(JoinOffset(i, halfWidth), 0.0f);
        // Points at x = 0, 1 and 4 get u = 0, 0.25 and 1, while t at the middle one is 0.5. When
        // all points coincide, t stands in to avoid dividing by zero.
        const float u = length > 0.0f ? travelled / length : t;
        const glm::vec4 color = ColorAt(t);
        const DrawVertex left{point + offset, {u, 1.0f}, color};
        const DrawVertex right{point - offset, {u, 0.0f}, color};
        if (i > 0) {
            // Reuses the previous point's vertices, so neighbouring quads share an edge without
            // gaps.
            list.AddQuad(previousRight, right, left, previousLeft);
        }
        previousLeft = left;
        previousRight = right;
    }
    if (capVertices > 0) {
        const float startHalf = std::max(WidthAt(0.0f), 0.0f) * 0.5f;
        const float endHalf = std::max(WidthAt(1.0f), 0.0f) * 0.5f;
        // Turning counter-clockwise from the left edge sweeps behind the first point to the right
        // edge. The other end starts from the right edge, hence the minus sign, so its half circle
        // bulges forward.
        AppendCap(list, 0, LeftNormal(SegmentDirection(0)) * startHalf);
        AppendCap(list, count - 1, -LeftNormal(SegmentDirection(count - 2)) * endHalf);
    }
}

} // namespace rimshot
