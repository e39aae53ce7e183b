#pragma once

#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace rimshot {

// Cuts a path of points into a smooth one: each coordinate follows a cubic Hermite curve through the
// input points, sampled about segmentSize apart. The input points are all kept.
class LineSmoother {
public:
    LineSmoother() = delete;

    // A new array of the smoothed points.
    static std::vector<glm::vec3> SmoothLine(std::span<const glm::vec3> inputPoints, float segmentSize);
    // The same into `out` (cleared first), so that a caller can reuse its storage.
    static void SmoothLine(std::span<const glm::vec3> inputPoints, float segmentSize,
                           std::vector<glm::vec3>& out);
};

} // namespace rimshot
