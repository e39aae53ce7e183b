#include "content/art/ArtSprites.h"
#include "content/art/ShapeRaster.h"
#include "content/art/Shapes.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <array>

namespace rimshot {

namespace {

ShapeRenderOptions InPixels() {
    return {};
}

// The heart of the heart sprites: its tip and notch height in pixels, centred on a 256 px canvas.
constexpr int heartCanvas = 256;
constexpr float heartSize = 206.0f;
constexpr glm::vec2 heartTip{128.0f, (heartCanvas - 1.104f * heartSize) * 0.5f};

// The crack, top to bottom, in heart sizes from the tip: through the notch between the lobes at (0, 1),
// zigzagging down to the tip.
constexpr std::array<glm::vec2, 9> crack{{{0.0f, 1.2f},
                                          {0.0f, 1.0f},
                                          {0.1f, 0.8f},
                                          {-0.07f, 0.62f},
                                          {0.07f, 0.44f},
                                          {-0.05f, 0.27f},
                                          {0.03f, 0.12f},
                                          {0.0f, 0.0f},
                                          {0.0f, -0.2f}}};

float HeartShape(glm::vec2 p) {
    return sdf::Heart(p, heartTip, heartSize);
}

// The side of the crack towards `side` (−1 left, +1 right), in pixels.
std::vector<glm::vec2> CrackSide(float side) {
    std::vector<glm::vec2> corners;
    for (glm::vec2 point : crack) {
        corners.push_back(heartTip + point * heartSize);
    }
    corners.push_back(heartTip + glm::vec2(2.0f * side, -0.2f) * heartSize);
    corners.push_back(heartTip + glm::vec2(2.0f * side, 1.2f) * heartSize);
    return corners;
}

// Each piece reaches half a pixel past the crack, so that the two pieces drawn together leave no seam.
Image DrawHeartPiece(float side) {
    const std::vector<glm::vec2> region = CrackSide(side);
    return RenderShape(
        heartCanvas, heartCanvas,
        [&](glm::vec2 p) { return sdf::Intersect(HeartShape(p), sdf::Round(sdf::Polygon(p, region), 0.5f)); },
        InPixels());
}

// A smooth bump, 1 at the centre and flat 0 from the rim on: (1 − t²)³ looks like a gaussian but ends.
float GlowFalloff(glm::vec2 p) {
    const float t = glm::length(p);
    return t >= 1.0f ? 0.0f : std::pow(1.0f - t * t, 3.0f);
}

// The hand, in its own frame: the fingertip's centre at the origin, the finger pointing up. The thumb
// grows out of the palm; the curled fingers and the index finger lie over them, parted by thin gaps.
float HandShape(glm::vec2 p) {
    constexpr float gap = 0.035f;
    const float palm = sdf::RoundedBox(p, {0.14f, -1.0f}, {0.34f, 0.36f}, 0.2f);
    float hand = sdf::Union(palm, sdf::Capsule(p, {0.02f, -1.05f}, {-0.3f, -0.7f}, 0.12f));
    for (float y : {-0.56f, -0.79f, -1.02f}) {
        hand = sdf::Overlay(hand, sdf::Capsule(p, {0.18f, y}, {0.44f, y}, 0.11f), gap);
    }
    hand = sdf::Overlay(hand, sdf::Capsule(p, {0.0f, 0.0f}, {0.0f, -0.74f}, 0.14f), gap);
    // The wrist ends in a straight cut.
    return sdf::Intersect(hand, -1.4f - p.y);
}

} // namespace

std::shared_ptr<Sprite> SpriteFromImage(std::string name, Image image, float pixelsPerUnit, glm::vec2 pivot,
                                        glm::vec4 border) {
    auto sprite =
        Sprite::FromTexture(std::make_shared<Texture>(std::move(image), true), pixelsPerUnit, pivot, border);
    sprite->name = std::move(name);
    return sprite;
}

std::shared_ptr<Sprite> MakeCircleSprite() {
    Image image = RenderShape(
        256, 256,
        [](glm::vec2 p) {
            return sdf::Circle(p, {128.0f, 128.0f}, 126.0f);
        },
        InPixels());
    return SpriteFromImage("circle", std::move(image), worldPixelsPerUnit);
}

// Drawn at half the circle's resolution: it has no edge to keep sharp.
std::shared_ptr<Sprite> MakeBlurSprite() {
    ShapeRenderOptions options;
    options.origin = {64.0f, 64.0f};
    options.pixelsPerUnit = 64.0f;
    return SpriteFromImage("blur", RenderCoverage(128, 128, GlowFalloff, options), worldPixelsPerUnit / 2.0f);
}

std::shared_ptr<Sprite> MakeRingSprite() {
    Image image = RenderShape(
        256, 256,
        [](glm::vec2 p) {
            return sdf::Ring(p, {128.0f, 128.0f}, 119.0f, 14.0f);
        },
        InPixels());
    return SpriteFromImage("ring", std::move(image), worldPixelsPerUnit);
}

// The base runs past the image's bottom, so the bottom row is solid from corner to corner.
std::shared_ptr<Sprite> MakeSpikeSprite() {
    Image image = RenderShape(
        128, 128,
        [](glm::vec2 p) {
            return sdf::Round(sdf::Triangle(p, {7.0f, -10.0f}, {121.0f, -10.0f}, {64.0f, 121.0f}), 3.0f);
        },
        InPixels());
    return SpriteFromImage("spike", std::move(image), worldPixelsPerUnit, {0.5f, 0.0f});
}

std::shared_ptr<Sprite> MakeHeartSprite() {
    return SpriteFromImage("heart", RenderShape(heartCanvas, heartCanvas, HeartShape, InPixels()),
                           worldPixelsPerUnit);
}

std::shared_ptr<Sprite> MakeHeartLeftSprite() {
    return SpriteFromImage("heartLeft", DrawHeartPiece(-1.0f), worldPixelsPerUnit);
}

std::shared_ptr<Sprite> MakeHeartRightSprite() {
    return SpriteFromImage("heartRight", DrawHeartPiece(1.0f), worldPixelsPerUnit);
}

std::shared_ptr<Sprite> MakeLineFragmentSprite() {
    Image image = RenderShape(
        128, 64,
        [](glm::vec2 p) {
            return sdf::Capsule(p, {32.0f, 32.0f}, {96.0f, 32.0f}, 26.0f);
        },
        InPixels());
    return SpriteFromImage("lineFragment", std::move(image), worldPixelsPerUnit);
}

// Six blades fanning out from a short base, as the swaying grass stands at rest: each a tapering
// quadrilateral from its foot to its tip, in grass units (one unit high at most) above the pivot.
std::shared_ptr<Sprite> MakeGrassSprite() {
    constexpr std::array<float, 6> heights{0.72f, 0.95f, 0.62f, 1.0f, 0.78f, 0.9f};
    constexpr float baseHalfWidth = 0.045f;
    constexpr float tipHalfWidth = 0.006f;
    std::array<std::array<glm::vec2, 4>, heights.size()> blades{};
    for (size_t i = 0; i < heights.size(); ++i) {
        const float across = static_cast<float>(i) / static_cast<float>(heights.size() - 1) - 0.5f;
        const float footX = 0.56f * across;
        const float tipX = 1.5f * footX;
        blades[i] = {{{footX - baseHalfWidth, 0.0f},
                      {footX + baseHalfWidth, 0.0f},
                      {tipX + tipHalfWidth, heights[i]},
                      {tipX - tipHalfWidth, heights[i]}}};
    }
    const auto shape = [&](glm::vec2 p) {
        float tuft = 1e9f;
        for (const auto& blade : blades) {
            tuft = sdf::Union(tuft, sdf::Polygon(p, blade));
        }
        return sdf::Round(tuft, 0.004f);
    };
    // The tuft stands a few pixels above the image's bottom, so its edge stays inside the image.
    ShapeRenderOptions options;
    options.origin = {128.0f, 5.0f};
    options.pixelsPerUnit = 240.0f;
    return SpriteFromImage("grass", RenderShape(256, 256, shape, options), worldPixelsPerUnit, {0.5f, 0.0f});
}

// The corners' curves (and their soft edge) lie wholly inside the border, so a stretched draw only
// repeats straight edges.
std::shared_ptr<Sprite> MakeRoundedBarSprite() {
    constexpr float cornerRadius = 48.0f;
    constexpr float border = cornerRadius + 2.0f;
    Image image = RenderShape(
        128, 128,
        [=](glm::vec2 p) {
            return sdf::RoundedBox(p, {64.0f, 64.0f}, {63.0f, 63.0f}, cornerRadius);
        },
        InPixels());
    return SpriteFromImage("roundedBar", std::move(image), interfacePixelsPerUnit, glm::vec2(0.5f),
                           glm::vec4(border));
}

std::shared_ptr<Sprite> MakeSelectionFrameSprite() {
    constexpr float canvas = 256.0f;
    constexpr float halfSize = canvas * selectionFrameShare * 0.5f;
    constexpr float cornerRadius = 38.0f;
    constexpr float thickness = 10.0f;
    Image image = RenderShape(
        256, 256,
        [=](glm::vec2 p) {
            const float box = sdf::RoundedBox(p, glm::vec2(canvas * 0.5f), glm::vec2(halfSize), cornerRadius);
            return sdf::InnerOutline(box, thickness);
        },
        InPixels());
    return SpriteFromImage("selectionFrame", std::move(image), interfacePixelsPerUnit);
}

// A hand leaning right, its index finger on the middle of two tap rings; the pivot is that fingertip, so
// the sprite placed at a point taps it.
std::shared_ptr<Sprite> MakeTutorialHandSprite() {
    constexpr glm::vec2 fingertip{-0.16f, 0.5f};
    constexpr float lean = -0.26f;
    const auto shape = [=](glm::vec2 p) {
        const float taps =
            sdf::Union(sdf::Ring(p, fingertip, 0.3f, 0.06f), sdf::Ring(p, fingertip, 0.45f, 0.045f));
        const float hand = HandShape(sdf::Rotate(p - fingertip, -lean));
        return sdf::Overlay(taps, hand, 0.06f);
    };
    ShapeRenderOptions options;
    options.origin = {128.0f, 128.0f};
    options.pixelsPerUnit = 128.0f;
    const glm::vec2 pivot = (fingertip + 1.0f) * 0.5f;
    return SpriteFromImage("tutorialHand", RenderShape(256, 256, shape, options), interfacePixelsPerUnit,
                           pivot);
}

} // namespace rimshot
