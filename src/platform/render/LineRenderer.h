#pragma once

#include "platform/render/Renderer.h"
#include "platform/tween/KeyCurve.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <span>
#include <vector>

namespace rimshot {

// A strip of triangles through points given in world units (its object's transform does not move it).
// The width at point i of N comes from the width curve at t = i / (N − 1), times widthMultiplier; the
// color blends from startColor to endColor the same way. Corners are mitred (the mitre capped at twice
// the half-width), ends are flat or rounded by capVertices. Fewer than two points draw nothing.
// Positions() stays valid until the points next change.
class LineRenderer : public Renderer {
public:
    KeyCurve widthCurve{{0.0f, 1.0f, 0.0f, 0.0f}}; // width in world units over 0..1 of the line
    float widthMultiplier = 1.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    int capVertices = 0; // extra vertices rounding each end; 0 ends the line flat at its end points

    void SetColor(glm::vec4 color) { startColor = endColor = color; }

    int PositionCount() const { return static_cast<int>(positions.size()); }
    // Grows with points at the origin or drops the last ones.
    void SetPositionCount(int count);
    void SetPositions(std::span<const glm::vec3> points);
    // Out of range: logs and reads the origin or changes nothing.
    void SetPosition(int index, glm::vec3 point);
    glm::vec3 GetPosition(int index) const;
    const std::vector<glm::vec3>& Positions() const { return positions; }

    // The full width at t in 0..1 along the line: widthCurve(t) × widthMultiplier.
    float WidthAt(float t) const { return widthCurve.Evaluate(t) * widthMultiplier; }
    // The color at t in 0..1 along the line.
    glm::vec4 ColorAt(float t) const;

    Bounds WorldBounds() const override;
    void Collect(DrawList& list) const override;

private:
    float PointFraction(int index) const;
    glm::vec2 SegmentDirection(int segment) const;
    glm::vec2 JoinOffset(int index, float halfWidth) const;
    void AppendCap(DrawList& list, int index, glm::vec2 startOffset) const;

    // The points' box, kept until the points change.
    Bounds PointBox() const;
    // The widest |width| at any point, kept while the point count, the curve and the multiplier stay
    // the same (compared bit for bit, since they are public fields).
    float WidestWidth() const;
    bool WidestIsCurrent() const;

    std::vector<glm::vec3> positions;
    mutable Bounds pointBox;
    mutable bool pointBoxStale = true;
    mutable float widest = 0.0f;
    mutable int widestCount = -1;
    mutable float widestMultiplier = 0.0f;
    mutable std::vector<Keyframe> widestKeys;
};

} // namespace rimshot
