#include "platform/render/SpreadDisc.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rimshot {
namespace {

const glm::vec4 kTint{0.5f, 0.25f, 1.0f, 1.0f};

struct DiscCase {
    std::string name;
    glm::vec2 origin;
    float radius;
    float edge;
    float pixel; // world units a pixel
};

// Distance from `p` to the segment from a to b.
float ToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(a + t * ab - p);
}

TEST(SpreadDisc, TheDiscLiesInsideTheSoftEdgeAndTheBandReachesPastItWithinHalfAPixel) {
    const std::vector<DiscCase> cases{
        {"a small spread at the world's origin", {0, 0}, 1.0f, 0.06f, 0.04f},
        {"across a phone's screen", {2.5f, -3.0f}, 18.0f, 0.011f, 0.0074f},
        {"high up the field", {1.0f, 4000.0f}, 9.0f, 0.011f, 0.0074f},
        {"a radius under the edge: only the band, from the origin", {0, 0}, 0.01f, 0.05f, 0.04f},
    };
    SpreadDiscMesh mesh;
    for (const DiscCase& c : cases) {
        MakeSpreadDisc(c.origin, c.radius, c.edge, c.pixel, kTint, mesh);
        const float inner = c.radius - c.edge;
        const float outer = c.radius + c.edge;
        // Float positions round by about a millionth of their size.
        const float rounding = (glm::length(c.origin) + c.radius) * 1e-6f;
        const float tolerance = c.pixel * 0.5f + rounding;
        ASSERT_EQ(mesh.vertices.size() % 3, 0u) << c.name;
        ASSERT_EQ(mesh.discVertices % 3, 0u) << c.name;
        EXPECT_EQ(mesh.discVertices == 0, inner <= 0.0f) << c.name;
        ASSERT_GT(mesh.BandVertices(), 0u) << c.name;

        for (uint32_t i = 0; i < mesh.discVertices; ++i) {
            const glm::vec2 p(mesh.vertices[i].position);
            EXPECT_LE(glm::length(p - c.origin), inner + rounding) << c.name << ": disc vertex " << i;
        }
        // Each band quad: two triangles (in0, out0, out1) and (in0, out1, in1).
        float farthestInnerSide = 0.0f;
        for (uint32_t i = mesh.discVertices; i < mesh.vertices.size(); i += 6) {
            const glm::vec2 in0(mesh.vertices[i].position);
            const glm::vec2 out0(mesh.vertices[i + 1].position);
            const glm::vec2 out1(mesh.vertices[i + 2].position);
            const glm::vec2 in1(mesh.vertices[i + 5].position);
            const float outerSide = ToSegment(c.origin, out0, out1);
            EXPECT_GE(outerSide, outer - rounding) << c.name << ": the band's outer side cuts the edge";
            EXPECT_LE(glm::length(out0 - c.origin) - outer, tolerance)
                << c.name << ": the band reaches too far";
            if (inner > 0.0f) {
                farthestInnerSide = std::max(farthestInnerSide, inner - ToSegment(c.origin, in0, in1));
            }
        }
        EXPECT_LE(farthestInnerSide, tolerance) << c.name << ": the disc's sides stray from the edge";
        for (const DrawVertex& vertex : mesh.vertices) {
            ASSERT_EQ(vertex.color, kTint) << c.name;
        }
    }
}

TEST(SpreadDisc, NoSpreadRunningMakesNoMesh) {
    SpreadDiscMesh mesh;
    MakeSpreadDisc({0, 0}, 2.0f, 0.1f, 0.05f, kTint, mesh);
    ASSERT_FALSE(mesh.vertices.empty());
    MakeSpreadDisc({0, 0}, -1.0f, 0.1f, 0.05f, kTint, mesh);
    EXPECT_TRUE(mesh.vertices.empty());
    EXPECT_EQ(mesh.discVertices, 0u);
}

} // namespace
} // namespace rimshot
