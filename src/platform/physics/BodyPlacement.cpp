#include "platform/physics/BodyPlacement.h"

#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace rimshot {

BodyPlacement PlacementOf(const Transform& transform) {
    const glm::mat4 world = transform.LocalToWorld();
    const glm::vec2 xAxis(world[0]);
    const glm::vec2 yAxis(world[1]);
    const float angle = std::atan2(xAxis.y, xAxis.x);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const glm::mat2 unturn(c, -s, s, c); // columns of the turn by -angle
    return {{glm::vec2(world[3]), angle}, unturn * glm::mat2(xAxis, yAxis)};
}

bool ShapeMapChanged(const glm::mat2& a, const glm::mat2& b) {
    // Turning an object leaves rounding noise in its shape map; only a real change of scale counts.
    constexpr float kTolerance = 1e-5f;
    if (a == b) {
        return false; // the common case: nothing touched the transform
    }
    float largest = 1.0f;
    float difference = 0.0f;
    for (int column = 0; column < 2; ++column) {
        for (int row = 0; row < 2; ++row) {
            largest = std::max({largest, std::abs(a[column][row]), std::abs(b[column][row])});
            difference = std::max(difference, std::abs(a[column][row] - b[column][row]));
        }
    }
    return difference > kTolerance * largest;
}

float LargestAxisScale(const glm::mat2& toBody) {
    return std::max(std::hypot(toBody[0].x, toBody[0].y), std::hypot(toBody[1].x, toBody[1].y));
}

} // namespace rimshot
