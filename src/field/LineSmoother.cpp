#include "field/LineSmoother.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace rimshot {

namespace {

// More inner points than this between two input points would only exhaust memory.
constexpr float kMostSegments = 100000.0f;

// The slope of the curve at key k: the mean of its two segments inside, the one segment at the ends.
glm::vec3 TangentAt(std::span<const glm::vec3> points, size_t k) {
    const size_t last = points.size() - 1;
    if (k == 0) {
        return points[1] - points[0];
    }
    if (k == last) {
        return points[last] - points[last - 1];
    }
    return (points[k + 1] - points[k - 1]) / 2.0f;
}

// The cubic Hermite segment from key k to key k + 1 (time step 1) at t in [0, 1].
glm::vec3 Hermite(glm::vec3 v0, glm::vec3 m0, glm::vec3 v1, glm::vec3 m1, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (2 * t3 - 3 * t2 + 1) * v0 + (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) * v1 + (t3 - t2) * m1;
}

// How many pieces the stretch between two points is cut into: whole segments, cut toward zero.
int SegmentCount(glm::vec3 a, glm::vec3 b, float segmentSize) {
    if (!(segmentSize > 0.0f)) {
        return 0;
    }
    const float count = glm::distance(a, b) / segmentSize;
    return std::isfinite(count) ? static_cast<int>(std::min(count, kMostSegments)) : 0;
}

} // namespace

std::vector<glm::vec3> LineSmoother::SmoothLine(std::span<const glm::vec3> inputPoints, float segmentSize) {
    std::vector<glm::vec3> out;
    SmoothLine(inputPoints, segmentSize, out);
    return out;
}

void LineSmoother::SmoothLine(std::span<const glm::vec3> inputPoints, float segmentSize,
                              std::vector<glm::vec3>& out) {
    out.clear();
    const size_t n = inputPoints.size();
    for (size_t k = 0; k < n; ++k) {
        out.push_back(inputPoints[k]);
        if (k + 1 >= n) {
            break;
        }
        const int c = SegmentCount(inputPoints[k], inputPoints[k + 1], segmentSize);
        if (c < 2) {
            continue;
        }
        const glm::vec3 m0 = TangentAt(inputPoints, k);
        const glm::vec3 m1 = TangentAt(inputPoints, k + 1);
        for (int j = 1; j < c; ++j) {
            const float t = static_cast<float>(j) / static_cast<float>(c);
            out.push_back(Hermite(inputPoints[k], m0, inputPoints[k + 1], m1, t));
        }
    }
}

} // namespace rimshot
