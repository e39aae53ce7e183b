#include "platform/render/SpreadDisc.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace rimshot {

namespace {

// How far a polygon's sides may stray from their circle, in screen pixels.
constexpr float kSideTolerancePixels = 0.5f;
constexpr int kMinimumSides = 16;
constexpr int kMaximumSides = 1024;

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

void MakeSpreadDisc(glm::vec2 origin, float radius, float edge, float pixel, glm::vec4 color,
                    SpreadDiscMesh& mesh) {
    mesh.vertices.clear();
    mesh.discVertices = 0;
    if (radius < 0.0f || pixel <= 0.0f) {
        return;
    }
    const float soft = std::abs(edge);
    const float outer = radius + soft;
    const int sides = SidesFor(outer / pixel);
    const float step = glm::two_pi<float>() / static_cast<float>(sides);
    // The disc's corners lie on the inner circle, so its sides run inside it; the band's outer corners
    // lie so far out that its sides touch the outer circle from outside.
    const float inner = std::max(radius - soft, 0.0f);
    const float around = outer / std::cos(step * 0.5f);
    const auto corner = [&](int i, float distance) {
        const float angle = step * static_cast<float>(i % sides);
        return origin + distance * glm::vec2(std::cos(angle), std::sin(angle));
    };
    if (inner > 0.0f) {
        for (int i = 0; i < sides; ++i) {
            mesh.vertices.push_back(At(origin, color));
            mesh.vertices.push_back(At(corner(i, inner), color));
            mesh.vertices.push_back(At(corner(i + 1, inner), color));
        }
        mesh.discVertices = static_cast<uint32_t>(mesh.vertices.size());
    }
    for (int i = 0; i < sides; ++i) {
        const DrawVertex in0 = At(corner(i, inner), color);
        const DrawVertex in1 = At(corner(i + 1, inner), color);
        const DrawVertex out0 = At(corner(i, around), color);
        const DrawVertex out1 = At(corner(i + 1, around), color);
        mesh.vertices.insert(mesh.vertices.end(), {in0, out0, out1, in0, out1, in1});
    }
}

} // namespace rimshot
