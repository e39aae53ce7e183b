#pragma once

#include "platform/render/Image.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>

namespace rimshot {

// A signed distance (negative inside) or a coverage (0..1) at a point of a shape's own units.
using DistanceFunction = std::function<float(glm::vec2)>;
using CoverageFunction = std::function<float(glm::vec2)>;

// How a shape lands on the image: the image point of its origin and its scale, its color and edge.
struct ShapeRenderOptions {
    glm::vec2 origin{0.0f};     // pixels from the image's bottom left
    float pixelsPerUnit = 1.0f; // 1: the shape is written in pixels
    glm::vec3 color{1.0f};      // every pixel's RGB, covered or not, so that smooth filtering shows no fringe
    float edgeWidth = 1.0f;     // pixels over which the edge fades out; 1 is a crisp anti-aliased edge
};

// How much of a pixel a shape covers, from the distance (in pixels) of the pixel's centre: exact for a
// straight edge when edgeWidth is 1, a softer ramp when wider.
float EdgeCoverage(float distance, float edgeWidth);

// Draws a shape into a new image: alpha is its coverage, evaluated at each pixel's centre.
Image RenderShape(int width, int height, const DistanceFunction& distance,
                  const ShapeRenderOptions& options = {});
// Draws any alpha field (glows, gradients) the same way: alpha is the coverage at each pixel's centre.
Image RenderCoverage(int width, int height, const CoverageFunction& coverage,
                     const ShapeRenderOptions& options = {});

} // namespace rimshot
