#pragma once

#include "platform/render/DrawList.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace rimshot {

// The running spread over a flat fill, as geometry in place of a distance test in every pixel: a disc
// that lies wholly within the soft edge's inner circle (every pixel in it shows "_ColorExpand"), and a
// band from that disc out to a polygon around the edge's outer circle, which the spread's own shader
// draws. Past the band every pixel shows "_Color", the frame's clear. World units.
struct SpreadDiscMesh {
    std::vector<DrawVertex> vertices; // triangles: the disc's first, then the band's
    uint32_t discVertices = 0;

    uint32_t BandVertices() const { return static_cast<uint32_t>(vertices.size()) - discVertices; }
};

// Makes the mesh of a spread of `radius` about `origin` with a soft edge `edge` wide on each side of the
// rim; `pixel` is the width of a screen pixel in world units: the polygons keep within half a pixel of
// their circles. Every vertex carries `color`. Keeps the mesh's buffer.
void MakeSpreadDisc(glm::vec2 origin, float radius, float edge, float pixel, glm::vec4 color,
                    SpreadDiscMesh& mesh);

} // namespace rimshot
