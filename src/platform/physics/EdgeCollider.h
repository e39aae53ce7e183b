#pragma once

#include "platform/physics/Collider.h"

#include <cstddef>
#include <span>
#include <vector>

namespace rimshot {

// A polyline through points given in object units (the object's world matrix places them). Built from
// one Box2D edge per segment, it still counts as one collider: one contact per other collider.
class EdgeCollider final : public Collider {
public:
    explicit EdgeCollider(std::vector<glm::vec2> points = {});

    // The points as last set; valid until the next SetPoints.
    std::span<const glm::vec2> Points() const { return points; }
    // Copies the points and rebuilds the segments now (a growing line calls this as it grows).
    void SetPoints(std::span<const glm::vec2> newPoints);
    // Room for this many points and their segments' fixtures, so that a chain set again as it grows does
    // not allocate each time.
    void ReservePoints(size_t count);

    // Around the points; a line without points sits at the object's position.
    Bounds WorldBounds() const override;

protected:
    void AddShapes(const glm::mat2& toBody) override;

private:
    std::vector<glm::vec2> points;
};

} // namespace rimshot
