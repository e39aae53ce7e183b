/*
 * Measures the meshes made for a spreading disc by geometry instead of by fixed vertex lists.
 * MakeSpreadDisc writes into a mesh that is reused from case to case: the first fillVertices
 * vertices are the flat fill, a disc or an outside ring, and the rest are the band over the soft
 * edge. ReachOf reduces a run of quads to four distances from the origin, which are then compared
 * with the radius plus and minus the edge. SpreadCoversMost is tested apart from the mesh, on a
 * screen of known area.
 */
#include "platform/render/SpreadDisc.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace rimshot {
namespace {

const glm::vec4 kTint{0.5f, 0.25f, 1.0f, 1.0f};

struct DiscCase {
    std::string name;
    SpreadShape shape;
    float outsideTo; // 0: the disc is the flat fill
};

// Distance from `p` to the segment from a to b.
float ToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    // The ends must differ, since equal ones would divide zero by zero. Clamping t keeps the
    // nearest point on the segment: for p (3, 0) and a segment from (0, 0) to (2, 0), t is 1.5,
    // becomes 1, and the distance is 1.
    const glm::vec2 ab = b - a;
    const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(a + t * ab - p);
}

// A ring of quads, each two triangles (in0, out0, out1) and (in0, out1, in1): the nearest and farthest
// that its inner and outer sides come to `origin`, and the farthest an outer corner lies.
struct RingReach {
    // The nearest distances start huge and the farthest at zero, so the first quad replaces them.
    // An empty range leaves these values as they are.
    float innerSideNearest = 1e30f;
    float innerSideFarthest = 0.0f;
    float outerSideNearest = 1e30f;
    float outerCornerFarthest = 0.0f;
};

// Reads [first, end) six vertices at a time, so the range must hold whole quads. Vertices i + 3
// and i + 4 repeat in0 and out1 and are skipped. Measuring out0 alone is enough for the corners,
// as in a closed ring each out1 is the next quad's out0.
RingReach ReachOf(const std::vector<DrawVertex>& vertices, uint32_t first, uint32_t end, glm::vec2 origin) {
    RingReach reach;
    for (uint32_t i = first; i < end; i += 6) {
        const glm::vec2 in0(vertices[i].position);
        const glm::vec2 out0(vertices[i + 1].position);
        const glm::vec2 out1(vertices[i + 2].position);
        const glm::vec2 in1(vertices[i + 5].position);
        // Where the band starts at the origin itself, the inner side shrinks to a point, and
        // ToSegment would divide by zero.
        const float inner = in0 == in1 ? glm::length(in0 - origin) : ToSegment(origin, in0, in1);
        reach.innerSideNearest = std::min(reach.innerSideNearest, inner);
        reach.innerSideFarthest = std::max(reach.innerSideFarthest, inner);
        reach.outerSideNearest = std::min(reach.outerSideNearest, ToSegment(origin, out0, out1));
        reach.outerCornerFarthest = std::max(reach.outerCornerFarthest, glm::length(out0 - origin));
    }
    return reach;
}

// Straight sides cannot follow a circle exactly: the middle of a side lies nearer the origin than
// its ends. Inner sides may therefore dip up to half a pixel inwards, and outer corners may stick
// out by as much so that the outer sides do not cut the edge.
TEST(SpreadDisc, TheBandCoversTheSoftEdgeWithinHalfAPixelAndTheFillMeetsIt) {
    const std::vector<DiscCase> cases{
        {"a small spread at the world's origin", {{0, 0}, 1.0f, 0.06f, 0.04f}, 0.0f},
        {"across a phone's screen", {{2.5f, -3.0f}, 18.0f, 0.011f, 0.0074f}, 0.0f},
        {"high up the field", {{1.0f, 4000.0f}, 9.0f, 0.011f, 0.0074f}, 0.0f},
        {"a radius under the edge: only the band, from the origin", {{0, 0}, 0.01f, 0.05f, 0.04f}, 0.0f},
        {"over most of the screen: the ring outside", {{2.5f, -3.0f}, 6.0f, 0.011f, 0.0074f}, 11.0f},
    };
    SpreadDiscMesh mesh;
    for (const DiscCase& c : cases) {
        const SpreadShape& s = c.shape;
        MakeSpreadDisc(s, c.outsideTo, kTint, mesh);
        const float inner = s.radius - s.edge;
        const float outer = s.radius + s.edge;
        // Float positions round by about a millionth of their size.
        const float rounding = (glm::length(s.origin) + s.radius + c.outsideTo) * 1e-6f;
        // For the origin 4000 units up, rounding alone comes to about 0.004 units, too much to
        // leave out of the allowance.
        const float halfPixel = s.pixel * 0.5f + rounding;
        // These are fatal because ReachOf reads up to i + 5 and, given no vertices, would return
        // its starting values.
        ASSERT_EQ(mesh.fillVertices % 3, 0u) << c.name;
        ASSERT_EQ(mesh.BandVertices() % 6, 0u) << c.name;
        ASSERT_GT(mesh.BandVertices(), 0u) << c.name;

        const RingReach band = ReachOf(mesh.vertices, mesh.fillVertices, mesh.vertices.size(), s.origin);
        // With a radius under the edge, inner is negative, and the limit becomes the origin.
        EXPECT_LE(band.innerSideFarthest, std::max(inner, 0.0f) + rounding)
            << c.name << ": into the soft edge";
        EXPECT_GE(band.innerSideNearest, inner - halfPixel) << c.name << ": the band's inside strays";
        EXPECT_GE(band.outerSideNearest, outer - rounding)
            << c.name << ": the band's outer side cuts the edge";
        EXPECT_LE(band.outerCornerFarthest, outer + halfPixel) << c.name << ": the band reaches too far";
        if (c.outsideTo > 0.0f) {
            const RingReach ring = ReachOf(mesh.vertices, 0, mesh.fillVertices, s.origin);
            EXPECT_GE(ring.innerSideNearest, outer - rounding) << c.name << ": the ring cuts into the edge";
            // The ring has to begin no farther out than the band's outermost corner, or a strip
            // between them would stay unpainted.
            EXPECT_LE(ring.innerSideFarthest, band.outerCornerFarthest)
                << c.name << ": a gap before the ring";
            EXPECT_GE(ring.outerSideNearest, c.outsideTo - rounding) << c.name << ": the ring stops short";
        } else {
            // The flat disc is missing exactly when the soft edge reaches the origin.
            EXPECT_EQ(mesh.fillVertices == 0, inner <= 0.0f) << c.name;
            for (uint32_t i = 0; i < mesh.fillVertices; ++i) {
                const glm::vec2 p(mesh.vertices[i].position);
                EXPECT_LE(glm::length(p - s.origin), inner + rounding) << c.name << ": disc vertex " << i;
            }
        }
        for (const DrawVertex& vertex : mesh.vertices) {
            ASSERT_EQ(vertex.color, kTint) << c.name;
        }
    }
}

TEST(SpreadDisc, NoSpreadRunningMakesNoMeshAndCoversNothing) {
    const Bounds screen{{-5, -10}, {5, 10}};
    SpreadDiscMesh mesh;
    MakeSpreadDisc({{0, 0}, 2.0f, 0.1f, 0.05f}, 0.0f, kTint, mesh);
    // The mesh is filled first, so the next call, with a negative radius, shows that old vertices
    // are cleared.
    ASSERT_FALSE(mesh.vertices.empty());
    MakeSpreadDisc({{0, 0}, -1.0f, 0.1f, 0.05f}, 0.0f, kTint, mesh);
    EXPECT_TRUE(mesh.vertices.empty());
    EXPECT_FALSE(SpreadCoversMost({{0, 0}, -1.0f, 0.1f, 0.05f}, screen));
}

struct MostCase {
    glm::vec2 origin;
    float radius;
    bool most;
};

// The two discs at the bottom edge put about 85 and 137 square units on the screen, on either side
// of half of the 200. The disc of radius 9 in the middle has an area of 254, but the screen's
// sides cut it to about 170.
TEST(SpreadDisc, CoversMostOfTheScreenByTheShareOfItInsideTheDisc) {
    // A 10 × 20 screen: 200 square units.
    const Bounds screen{{-5, -10}, {5, 10}};
    const std::vector<MostCase> cases{
        {{0, 0}, 5.0f, false},   // about 80 of the 200
        {{0, 0}, 9.0f, true},    // about 170
        {{0, -10}, 9.0f, false}, // from the bottom edge: only half of the disc is on the screen
        {{0, -10}, 14.0f, true},
    };
    for (const MostCase& c : cases) {
        EXPECT_EQ(SpreadCoversMost({c.origin, c.radius, 0.01f, 0.01f}, screen), c.most)
            << "origin (" << c.origin.x << ", " << c.origin.y << "), radius " << c.radius;
    }
}

} // namespace
} // namespace rimshot
