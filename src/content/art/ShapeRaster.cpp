/*
 * Samples a shape once at each pixel's centre and stores the result as alpha over one constant
 * colour. RenderShape turns a distance into coverage through EdgeCoverage, and RenderCoverage does
 * the pixel loop for both kinds of function.
 */
#include "content/art/ShapeRaster.h"

#include <algorithm>
#include <cmath>

namespace rimshot {

float EdgeCoverage(float distance, float edgeWidth) {
    // The lower bound keeps a zero or negative width from breaking the division; it gives a
    // practically hard edge.
    const float width = std::max(edgeWidth, 1e-3f);
    // With a width of 1, a distance of −0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
    return std::clamp(0.5f - distance / width, 0.0f, 1.0f);
}

Image RenderCoverage(int width, int height, const CoverageFunction& coverage,
                     const ShapeRenderOptions& options) {
    Image image(std::max(width, 0), std::max(height, 0));
    const auto toByte = [](float channel) {
        return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    };
    const uint8_t red = toByte(options.color.r);
    const uint8_t green = toByte(options.color.g);
    const uint8_t blue = toByte(options.color.b);
    uint8_t* pixel = image.pixels.data();
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x, pixel += 4) {
            const glm::vec2 centre(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            pixel[0] = red;
            pixel[1] = green;
            pixel[2] = blue;
            pixel[3] = toByte(coverage((centre - options.origin) / options.pixelsPerUnit));
        }
    }
    return image;
}

Image RenderShape(int width, int height, const DistanceFunction& distance,
                  const ShapeRenderOptions& options) {
    const float scale = options.pixelsPerUnit;
    const float edgeWidth = options.edgeWidth;
    // Distances come back in shape units; scaling makes them pixels, so the edge is equally soft
    // at any pixelsPerUnit.
    return RenderCoverage(
        width, height, [&](glm::vec2 p) { return EdgeCoverage(distance(p) * scale, edgeWidth); }, options);
}

} // namespace rimshot
