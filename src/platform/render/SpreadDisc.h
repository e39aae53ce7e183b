#pragma once

#include "platform/render/Bounds.h"
#include "platform/render/DrawList.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace rimshot {

// The running spread over a flat fill, as geometry in place of a distance test in every pixel: a band
// from a polygon within the soft edge's inner circle out to one around its outer circle, which the
// spread's own shader draws, and on one side of it a flat fill drawn over the frame's clear: the disc
// inside the band (every pixel in it shows "_ColorExpand"; the clear shows "_Color"), or, once the spread
// covers most of the screen, the ring from the band out past the screen's farthest corner (showing
// "_Color" over a clear of "_ColorExpand"), so that the flat fill is the smaller part. World units.
struct SpreadDiscMesh {
    std::vector<DrawVertex> vertices; // triangles: the flat fill's first, then the band's
    uint32_t fillVertices = 0;

    uint32_t BandVertices() const { return static_cast<uint32_t>(vertices.size()) - fillVertices; }
};

// Where a spread stands: `radius` about `origin`, its soft edge `edge` wide on each side of the rim, and
// a screen pixel `pixel` wide (the polygons keep within half a pixel of their circles).
struct SpreadShape {
    glm::vec2 origin{0.0f};
    float radius = -1.0f; // negative: no spread running
    float edge = 0.0f;
    float pixel = 0.0f;
};

// Makes the mesh with the disc as its fill, or with the ring out to `outsideTo` (world units from the
// origin) when that is above 0. Every vertex carries `color`. Keeps the mesh's buffer.
void MakeSpreadDisc(const SpreadShape& shape, float outsideTo, glm::vec4 color, SpreadDiscMesh& mesh);

// Whether the spread's disc covers most of the box (judged on a grid of points in it).
bool SpreadCoversMost(const SpreadShape& shape, const Bounds& box);

} // namespace rimshot
