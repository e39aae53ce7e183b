#include "platform/render/SpreadCoverage.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace rimshot {

namespace {

// Beyond the edge itself: rounding in the shaders' interpolation must not reach a fragment that the
// judgement put on the other side.
constexpr float kMarginShare = 0.5f;
constexpr float kMinimumMargin = 1e-4f;

float NearestDistance(const Bounds& box, glm::vec2 point) {
    const glm::vec2 nearest = glm::clamp(point, box.min, box.max);
    return glm::length(nearest - point);
}

} // namespace

// The farthest point of a box from any point is one of its corners.
float FarthestDistance(const Bounds& box, glm::vec2 point) {
    const glm::vec2 far{std::max(std::abs(box.min.x - point.x), std::abs(box.max.x - point.x)),
                        std::max(std::abs(box.min.y - point.y), std::abs(box.max.y - point.y))};
    return glm::length(far);
}

SpreadCoverage CoverageOf(const Bounds& worldBox, glm::vec2 origin, float radius, float edge) {
    if (radius < 0.0f) {
        return SpreadCoverage::None;
    }
    const float soft = std::abs(edge);
    const float margin = std::max(soft * kMarginShare, kMinimumMargin * std::max(1.0f, radius));
    if (NearestDistance(worldBox, origin) >= radius + soft + margin) {
        return SpreadCoverage::None;
    }
    if (FarthestDistance(worldBox, origin) <= radius - soft - margin) {
        return SpreadCoverage::Full;
    }
    return SpreadCoverage::Partial;
}

} // namespace rimshot
