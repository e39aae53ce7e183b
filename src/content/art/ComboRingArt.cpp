#include "content/art/ArtSprites.h"
#include "content/art/ShapeRaster.h"
#include "content/art/Shapes.h"

#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>
#include <string>

namespace rimshot {

namespace {

// The combo rings: the plain ring's band around the multiplier written as "2×" to "5×", as the combo
// labels write it. The figures are strokes in glyph units (a figure is 1 high, its foot at y = 0), laid
// out in pixels.
constexpr float ringRadius = 119.0f;
constexpr float ringThickness = 14.0f;
constexpr float glyphHeight = 104.0f; // pixels
constexpr float stroke = 0.085f;      // glyph units: half the stroke's width
constexpr float figureWidth = 0.62f;  // glyph units
constexpr float timesWidth = 0.44f;   // the "×", centred on the figures' middle height
constexpr float letterGap = 0.2f;     // between the figure and "×"
constexpr float pi = glm::pi<float>();

// The point at an angle (radians) on a circle.
glm::vec2 OnCircle(glm::vec2 center, float radius, float angle) {
    return center + radius * glm::vec2(std::cos(angle), std::sin(angle));
}

// A bow over the top, then a straight fall to the foot's left end and the foot.
float Figure2(glm::vec2 p) {
    constexpr glm::vec2 center{0.31f, 0.69f};
    constexpr float radius = 0.23f;
    constexpr float bowEnd = -0.28f * pi;
    const float bow = sdf::Arc(p, center, radius, bowEnd, 0.95f * pi, stroke * 2.0f);
    const std::array<glm::vec2, 3> rest{{OnCircle(center, radius, bowEnd), {0.06f, 0.0f}, {0.62f, 0.0f}}};
    return sdf::Union(bow, sdf::Polyline(p, rest, stroke));
}

// Two bows open to the left, meeting in the middle.
float Figure3(glm::vec2 p) {
    const float top = sdf::Arc(p, {0.3f, 0.74f}, 0.2f, -0.5f * pi, 0.85f * pi, stroke * 2.0f);
    const float bottom = sdf::Arc(p, {0.3f, 0.27f}, 0.25f, -0.85f * pi, 0.5f * pi, stroke * 2.0f);
    return sdf::Union(top, bottom);
}

// A slant down to the crossbar, and the stem.
float Figure4(glm::vec2 p) {
    const std::array<glm::vec2, 3> slant{{{0.44f, 1.0f}, {0.02f, 0.32f}, {0.62f, 0.32f}}};
    return sdf::Union(sdf::Polyline(p, slant, stroke), sdf::Capsule(p, {0.44f, 1.0f}, {0.44f, 0.0f}, stroke));
}

// The flag and the stem, which runs into the top of the bowl.
float Figure5(glm::vec2 p) {
    constexpr glm::vec2 center{0.3f, 0.31f};
    constexpr float radius = 0.27f;
    constexpr float bowlTop = 0.7f * pi;
    const std::array<glm::vec2, 3> flagAndStem{
        {{0.58f, 1.0f}, {0.1f, 1.0f}, OnCircle(center, radius, bowlTop)}};
    const float bowl = sdf::Arc(p, center, radius, -0.85f * pi, bowlTop, stroke * 2.0f);
    return sdf::Union(sdf::Polyline(p, flagAndStem, stroke), bowl);
}

float FigureOf(int multiplier, glm::vec2 p) {
    switch (multiplier) {
    case 2:
        return Figure2(p);
    case 3:
        return Figure3(p);
    case 4:
        return Figure4(p);
    default:
        return Figure5(p);
    }
}

float Times(glm::vec2 p) {
    const glm::vec2 low{0.0f, 0.5f - timesWidth * 0.5f};
    const glm::vec2 high{timesWidth, 0.5f + timesWidth * 0.5f};
    return sdf::Union(sdf::Capsule(p, low, high, stroke * 0.85f),
                      sdf::Capsule(p, {low.x, high.y}, {high.x, low.y}, stroke * 0.85f));
}

// "m×" centred on `center` (pixels).
float Label(glm::vec2 p, glm::vec2 center, int multiplier) {
    const float width = figureWidth + letterGap + timesWidth;
    const glm::vec2 glyph = (p - center) / glyphHeight + glm::vec2(width * 0.5f, 0.5f);
    const float figure = FigureOf(multiplier, glyph);
    const float times = Times(glyph - glm::vec2(figureWidth + letterGap, 0.0f));
    return sdf::Union(times, figure) * glyphHeight;
}

} // namespace

std::shared_ptr<Sprite> MakeComboRingSprite(int multiplier) {
    constexpr glm::vec2 center{128.0f, 128.0f};
    Image image = RenderShape(256, 256, [=](glm::vec2 p) {
        return sdf::Union(sdf::Ring(p, center, ringRadius, ringThickness), Label(p, center, multiplier));
    });
    return SpriteFromImage("comboRing" + std::to_string(multiplier), std::move(image), worldPixelsPerUnit);
}

} // namespace rimshot
