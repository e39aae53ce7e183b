#include "platform/render/SpreadDisc.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace rimshot {

namespace {

// How far a polygon's sides may stray from their circle, in screen pixels.
constexpr float kSideTolerancePixels = 0.5f;
constexpr int kMinimumSides = 16;
constexpr int kMaximumSides = 1024;
// Points across and up the box that judge how much of it the spread covers.
constexpr int kCoverageGrid = 8;

// Enough sides that a side's middle lies within the tolerance of a circle of this many pixels.
int SidesFor(float radiusPixels) {
    const float sides =
        glm::pi<float>() * std::sqrt(std::max(radiusPixels, 0.0f) / (2.0f * kSideTolerancePixels));
    return std::clamp(static_cast<int>(std::ceil(sides)), kMinimumSides, kMaximumSides);
}

DrawVertex At(glm::vec2 point, glm::vec4 color) {
    return {{point.x, point.y, 0.0f}, {0.0f, 0.0f}, color};
}

} // namespace

void MakeSpreadDisc(const SpreadShape& shape, float outsideTo, glm::vec4 color, SpreadDiscMesh& mesh) {
    mesh.vertices.clear();
    mesh.fillVertices = 0;
    if (shape.radius < 0.0f || shape.pixel <= 0.0f) {
        return;
    }
    const float soft = std::abs(shape.edge);
    const float outer = shape.radius + soft;
    const int sides = SidesFor(outer / shape.pixel);
    const float step = glm::two_pi<float>() / static_cast<float>(sides);
    // Inner corners lie on their circle, so the sides run inside it; outer corners lie so far out that
    // the sides touch their circle from outside.
    const float inner = std::max(shape.radius - soft, 0.0f);
    const float widen = 1.0f / std::cos(step * 0.5f);
    const float around = outer * widen;
    const auto corner = [&](int i, float distance) {
        const float angle = step * static_cast<float>(i % sides);
        return At(shape.origin + distance * glm::vec2(std::cos(angle), std::sin(angle)), color);
    };
    const auto ring = [&](float from, float to) {
        for (int i = 0; i < sides; ++i) {
            const DrawVertex in0 = corner(i, from);
            const DrawVertex out1 = corner(i + 1, to);
            mesh.vertices.insert(mesh.vertices.end(),
                                 {in0, corner(i, to), out1, in0, out1, corner(i + 1, from)});
        }
    };
    if (outsideTo > 0.0f) {
        ring(around, std::max(outsideTo, outer) * widen);
    } else if (inner > 0.0f) {
        for (int i = 0; i < sides; ++i) {
            mesh.vertices.insert(mesh.vertices.end(),
                                 {At(shape.origin, color), corner(i, inner), corner(i + 1, inner)});
        }
    }
    mesh.fillVertices = static_cast<uint32_t>(mesh.vertices.size());
    ring(inner, around);
}

bool SpreadCoversMost(const SpreadShape& shape, const Bounds& box) {
    if (shape.radius < 0.0f) {
        return false;
    }
    int inside = 0;
    const glm::vec2 cell = box.Size() / static_cast<float>(kCoverageGrid);
    for (int y = 0; y < kCoverageGrid; ++y) {
        for (int x = 0; x < kCoverageGrid; ++x) {
            const glm::vec2 point =
                box.min + cell * glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            inside += glm::length(point - shape.origin) < shape.radius ? 1 : 0;
        }
    }
    return 2 * inside > kCoverageGrid * kCoverageGrid;
}

} // namespace rimshot
