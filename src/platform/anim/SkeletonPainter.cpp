/*
 * Turns a look and a pose into colored triangles on a DrawList. Paint fixes the transform in
 * PlaceWithPose, then hands over to the painter for the look's kind, which builds its figure back
 * to front from a few simple shapes, so the order of calls is part of the drawing. Every shape
 * ends in Emit, where Vertex applies the two pieces of shared state, placement and tint; both must
 * be set before a shape is drawn. Coordinates stay in look units until that last step.
 */
#include "platform/anim/SkeletonPainter.h"

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace rimshot {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTau = 2.0f * kPi;
constexpr glm::vec4 kWhite{1.0f};

// Figures stand on their feet at the bottom of a 1-unit box.
constexpr float kFloor = -0.5f;
// Body and feet take 0.77 of the unit box, which leaves 0.23 above the head for hats, crowns and
// the like.
constexpr float kBodyHeight = 0.72f;
constexpr float kFootHeight = 0.05f;
constexpr float kOutline = 0.03f;
constexpr float kStroke = 0.022f;

// A few blades of differing heights, so neighbouring tufts do not look stamped.
constexpr float kBladeHeights[] = {0.72f, 0.95f, 0.62f, 1.0f, 0.78f, 0.9f, 0.66f, 0.86f, 0.7f};

glm::vec4 Shade(glm::vec4 color, float factor) {
    return {glm::vec3(color) * factor, color.a};
}

// Multiplies the alpha already there instead of replacing it: a color with alpha 0.5 and a factor
// of 0.7 ends at 0.35.
glm::vec4 WithAlpha(glm::vec4 color, float alpha) {
    return {glm::vec3(color), color.a * alpha};
}

// The point that scaling and tilting leave in place. With the floor as pivot, a squash lowers the
// head while the feet stay on the ground; plaques and medals turn about their middle.
glm::vec2 Pivot(SkeletonKind kind) {
    const bool standsOnFeet =
        kind == SkeletonKind::Character || kind == SkeletonKind::Grass || kind == SkeletonKind::Shadow;
    return standsOnFeet ? glm::vec2(0.0f, kFloor) : glm::vec2(0.0f);
}

// A point on a superellipse |x/a|^n + |y/b|^n = 1 (n = 2: an ellipse; larger n: squarer).
glm::vec2 SuperellipsePoint(float angle, glm::vec2 radii, float exponent) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The power is taken of the absolute value, since a negative base with a fractional exponent
    // gives NaN; copysign then puts the point back in its quadrant. At 45 degrees an exponent of 2
    // gives 0.71 of each radius and 5 gives 0.87, which pushes the corners out.
    const float power = 2.0f / exponent;
    return {radii.x * std::copysign(std::pow(std::abs(c), power), c),
            radii.y * std::copysign(std::pow(std::abs(s), power), s)};
}

// Positive angles turn counterclockwise with y up.
glm::vec2 Rotated(glm::vec2 v, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Roundness 1 draws an ellipse, 0 a soft square.
float BodyExponent(const SkeletonLook& look) {
    return 2.0f + 3.0f * (1.0f - std::clamp(look.roundness, 0.0f, 1.0f));
}

// Height is fixed and only the width follows heightRatio: a ratio of 1 gives 0.72, while 2 would
// give 0.36 and is held at 0.45. The floor of 0.1 under the ratio keeps a zero or negative one
// from breaking the division.
glm::vec2 BodyHalfSize(const SkeletonLook& look) {
    const float width = std::clamp(kBodyHeight / std::max(look.heightRatio, 0.1f), 0.45f, 0.9f);
    return {width * 0.5f, kBodyHeight * 0.5f};
}

} // namespace

// placement starts as plain toTarget, and PlaceWithPose rebuilds it from toTarget on each visible
// Paint, so poses do not pile up.
SkeletonPainter::SkeletonPainter(DrawList& list, const glm::mat4& toTarget, glm::vec4 tint)
    : list(list), toTarget(toTarget), placement(toTarget), tint(tint) {}

Bounds SkeletonPainter::RestBox(SkeletonKind kind) {
    // Matches the half size of the outline that PaintTitle draws, 0.5 by 0.2.
    if (kind == SkeletonKind::Title) {
        return {{-0.5f, -0.2f}, {0.5f, 0.2f}};
    }
    return {{-0.5f, -0.5f}, {0.5f, 0.5f}};
}

Bounds SkeletonPainter::ReachBox(SkeletonKind kind) {
    switch (kind) {
    case SkeletonKind::Character:
        // The extra room above is for the hop. At its peak the offset is 0.3 and the vertical
        // scale 1.07, which carries the top of a hat from 0.46 to about 0.83.
        return {{-0.85f, -0.65f}, {0.85f, 0.95f}};
    case SkeletonKind::Grass:
        return {{-0.6f, -0.55f}, {0.6f, 0.5f}};
    case SkeletonKind::Title:
        return {{-0.65f, -0.35f}, {0.65f, 0.35f}};
    case SkeletonKind::Badge:
        return {{-0.7f, -0.7f}, {0.7f, 0.7f}};
    case SkeletonKind::Shadow:
        // Centred on the floor line at -0.5, where PaintShadow puts its ellipse.
        return {{-0.6f, -0.6f}, {0.6f, -0.4f}};
    }
    return RestBox(kind);
}

// The pose's alpha is folded into tint for the length of this call, because Vertex reads tint for
// every color. The old alpha is put back at the end so that a second Paint does not fade further.
// A fully transparent result adds nothing to the list.
void SkeletonPainter::Paint(const SkeletonLook& look, const SkeletonPose& pose) {
    const float alpha = tint.a;
    tint.a *= pose.alpha;
    if (tint.a > 0.0f) {
        PlaceWithPose(look, pose);
        switch (look.kind) {
        case SkeletonKind::Character:
            PaintCharacter(look, pose);
            break;
        case SkeletonKind::Grass:
            PaintGrass(look, pose);
            break;
        case SkeletonKind::Title:
            PaintTitle(look);
            break;
        case SkeletonKind::Badge:
            PaintBadge(look);
            break;
        case SkeletonKind::Shadow:
            PaintShadow(look, pose);
            break;
        }
    }
    tint.a = alpha;
}

// Scale and tilt about the pivot, then the offset. Grass bends its blades instead, and a shadow stays on
// the ground: it only follows the pose in its own size.
void SkeletonPainter::PlaceWithPose(const SkeletonLook& look, const SkeletonPose& pose) {
    if (look.kind == SkeletonKind::Grass || look.kind == SkeletonKind::Shadow) {
        // Set even though no pose is applied, so a transform left by an earlier Paint is not
        // reused.
        placement = toTarget;
        return;
    }
    const glm::vec2 pivot = Pivot(look.kind);
    // Each glm call multiplies on the right, so a point meets these steps in reverse: pivot to
    // origin, scale, tilt, then back to the pivot plus the offset. With a vertical scale of 0.5
    // about the floor, a point at y = 0.27 lands at -0.5 + 0.77 * 0.5 = -0.115. Scaling after the
    // tilt instead would skew the figure.
    glm::mat4 posed = glm::translate(glm::mat4(1.0f), glm::vec3(pivot + pose.offset, 0.0f));
    posed = glm::rotate(posed, pose.tilt, glm::vec3(0.0f, 0.0f, 1.0f));
    posed = glm::scale(posed, glm::vec3(pose.scale, 1.0f));
    posed = glm::translate(posed, glm::vec3(-pivot, 0.0f));
    placement = toTarget * posed;
}

// Back to front: ears, feet, outline, body, belly, cheeks, face, then what it wears.
void SkeletonPainter::PaintCharacter(const SkeletonLook& look, const SkeletonPose& pose) {
    const glm::vec2 half = BodyHalfSize(look);
    // The body rests on top of the foot height: with half.y = 0.36 the center is at y = -0.09 and
    // the top at 0.27.
    const glm::vec2 center{0.0f, kFloor + kFootHeight + half.y};
    const float top = center.y + half.y;
    const float exponent = BodyExponent(look);
    // Ears must come before the body, which then hides their lower part; the other accessories
    // wait until the face is done.
    if (look.accessory == Accessory::Ears) {
        PaintEarsBehind(look, half, top);
    }
    for (float side : {-1.0f, 1.0f}) {
        Blob({side * half.x * 0.5f, kFloor + 0.045f}, {0.085f, 0.045f}, look.outlineColor, 2.0f, 0.0f, 16);
    }
    // The outline is the same shape grown by kOutline and laid underneath, so only a rim of it
    // shows around the body.
    Blob(center, half + glm::vec2(kOutline), look.outlineColor, exponent, 0.0f, 32);
    Blob(center, half, look.bodyColor, exponent, 0.0f, 32);
    Blob({0.0f, center.y - half.y * 0.32f}, {half.x * 0.62f, half.y * 0.5f}, look.bellyColor, exponent);

    // Face parts are placed as fractions of the body's half size, so they move apart on a wide
    // body, but their own sizes are fixed.
    const float eyeY = center.y + half.y * 0.18f;
    const glm::vec2 leftEye{-half.x * 0.42f, eyeY};
    const glm::vec2 rightEye{half.x * 0.42f, eyeY};
    const glm::vec2 eyeRadii =
        look.eyes == EyeStyle::Big ? glm::vec2(0.066f, 0.078f) : glm::vec2(0.048f, 0.058f);
    for (float side : {-1.0f, 1.0f}) {
        Blob({side * half.x * 0.62f, eyeY - 0.075f}, {0.055f, 0.032f}, look.cheekColor, 2.0f, 0.0f, 16);
    }
    PaintEyes(look, pose, leftEye, rightEye, eyeRadii);
    Blob({0.0f, eyeY - 0.065f}, {0.026f, 0.015f}, look.eyeColor, 2.0f, 0.0f, 12);
    // The eye positions and radii go along so that glasses fit the eyes just drawn.
    PaintAccessory(look, half, top, leftEye, rightEye, eyeRadii);
}

// Combines the pose's eyes with the look's style. The pose wins: a Happy look replaces only Open
// eyes, so closed or crossed ones still show during a flinch or a collapse.
void SkeletonPainter::PaintEyes(const SkeletonLook& look, const SkeletonPose& pose, glm::vec2 left,
                                glm::vec2 right, glm::vec2 radii) {
    EyeShape shape = pose.eyes;
    float open = std::clamp(pose.eyeOpen, 0.0f, 1.0f);
    if (shape == EyeShape::Open && look.eyes == EyeStyle::Happy) {
        shape = EyeShape::Happy;
    }
    if (look.eyes == EyeStyle::Sleepy) {
        // Halves whatever the pose asks for, so a blink still runs all the way to shut.
        open *= 0.5f;
    }
    PaintEye(look, shape, left, radii, open);
    PaintEye(look, shape, right, radii, open);
}

void SkeletonPainter::PaintEye(const SkeletonLook& look, EyeShape shape, glm::vec2 c, glm::vec2 r,
                               float open) {
    // An ellipse this flat would be a sliver, so a line takes over. For the normal radius of 0.058
    // that happens below an opening of about 0.21, for the big 0.078 below about 0.15.
    if (shape == EyeShape::Open && r.y * open < 0.012f) {
        shape = EyeShape::Closed;
    }
    switch (shape) {
    case EyeShape::Open: {
        const glm::vec2 eye{r.x, r.y * open};
        Blob(c, eye, look.eyeColor, 2.0f, 0.0f, 16);
        // The highlight is placed and sized from the already narrowed eye, so it flattens with the
        // lid and stays inside.
        Blob(c + glm::vec2(-0.3f * eye.x, 0.35f * eye.y), eye * 0.36f, kWhite, 2.0f, 0.0f, 12);
        if (look.eyes == EyeStyle::Big) {
            Blob(c + glm::vec2(0.32f * eye.x, -0.3f * eye.y), eye * 0.18f, kWhite, 2.0f, 0.0f, 10);
        }
        break;
    }
    case EyeShape::Closed:
        Bar(c - glm::vec2(r.x, 0.0f), c + glm::vec2(r.x, 0.0f), kStroke, look.eyeColor);
        break;
    case EyeShape::Happy: {
        // Two strokes meet at a peak above the center, with their outer ends a little below it: an
        // upward arch.
        const glm::vec2 peak = c + glm::vec2(0.0f, 0.5f * r.y);
        Bar(c + glm::vec2(-r.x, -0.3f * r.y), peak, kStroke, look.eyeColor);
        Bar(peak, c + glm::vec2(r.x, -0.3f * r.y), kStroke, look.eyeColor);
        break;
    }
    case EyeShape::Crossed:
        // Uses r.x in both directions, so the strokes cross at right angles even though the eye is
        // taller than wide.
        Bar(c + glm::vec2(-r.x, -r.x), c + glm::vec2(r.x, r.x), kStroke, look.eyeColor);
        Bar(c + glm::vec2(-r.x, r.x), c + glm::vec2(r.x, -r.x), kStroke, look.eyeColor);
        break;
    }
}

void SkeletonPainter::PaintEarsBehind(const SkeletonLook& look, glm::vec2 bodyHalf, float top) {
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec2 center{side * bodyHalf.x * 0.62f, top - 0.04f};
        const glm::vec2 radii{0.075f, 0.1f};
        // Turns the right ear clockwise and the left one counterclockwise, so both tips lean
        // outward.
        const float angle = -side * 0.35f;
        Blob(center, radii + glm::vec2(kOutline), look.outlineColor, 2.0f, angle, 16);
        Blob(center, radii, look.bodyColor, 2.0f, angle, 16);
        Blob(center, radii * 0.5f, WithAlpha(look.cheekColor, 1.0f), 2.0f, angle, 12);
    }
}

void SkeletonPainter::PaintAccessory(const SkeletonLook& look, glm::vec2 bodyHalf, float top,
                                     glm::vec2 leftEye, glm::vec2 rightEye, glm::vec2 eyeRadii) {
    const glm::vec4 color = look.accessoryColor;
    switch (look.accessory) {
    case Accessory::None:
    // Already painted by PaintEarsBehind, before the body.
    case Accessory::Ears:
        break;
    case Accessory::Hat:
        Blob({0.0f, top + 0.09f}, {0.13f, 0.1f}, color, 4.0f);
        Bar({-0.13f, top + 0.03f}, {0.13f, top + 0.03f}, 0.035f, look.outlineColor);
        // Drawn last so that the brim laps over the lower edge of the band.
        Blob({0.0f, top - 0.005f}, {0.22f, 0.025f}, color, 4.0f);
        break;
    case Accessory::Bow: {
        const glm::vec2 c{bodyHalf.x * 0.45f, top - 0.03f};
        // Both wings have their point at c, and the darker knot then covers the place where they
        // meet.
        Triangle(c, c + glm::vec2(-0.11f, 0.065f), c + glm::vec2(-0.11f, -0.065f), color);
        Triangle(c, c + glm::vec2(0.11f, -0.065f), c + glm::vec2(0.11f, 0.065f), color);
        Blob(c, glm::vec2(0.03f), Shade(color, 0.8f), 2.0f, 0.0f, 12);
        break;
    }
    case Accessory::Crown:
        Blob({0.0f, top + 0.025f}, {0.15f, 0.035f}, color, 5.0f);
        for (int spike = 0; spike < 3; ++spike) {
            // Three spikes, each 0.1 wide, start at -0.15, -0.05 and 0.05 and so fill the band
            // exactly. Their bases at top + 0.05 lie just under its upper edge at top + 0.06,
            // which leaves no gap.
            const float x0 = -0.15f + 0.1f * static_cast<float>(spike);
            Triangle({x0, top + 0.05f}, {x0 + 0.1f, top + 0.05f}, {x0 + 0.05f, top + 0.17f}, color);
            Blob({x0 + 0.05f, top + 0.025f}, glm::vec2(0.018f), WithAlpha(look.cheekColor, 1.0f), 2.0f, 0.0f,
                 10);
        }
        break;
    case Accessory::Glasses: {
        // Sized from the full eye radii, not the current opening, so the lenses keep still during
        // a blink. Normal eyes give 0.058 * 1.45 + 0.01, about 0.094.
        const float radius = eyeRadii.y * 1.45f + 0.01f;
        Ring(leftEye, radius, 0.018f, color);
        Ring(rightEye, radius, 0.018f, color);
        Bar(leftEye + glm::vec2(radius, 0.0f), rightEye - glm::vec2(radius, 0.0f), 0.018f, color);
        break;
    }
    case Accessory::Antenna:
        Bar({0.0f, top - 0.02f}, {0.035f, top + 0.15f}, 0.018f, look.outlineColor);
        // The ball's center is just past the end of the stalk, so it hides the stalk's square tip.
        Blob({0.035f, top + 0.16f}, glm::vec2(0.04f), color, 2.0f, 0.0f, 16);
        Blob({0.022f, top + 0.175f}, glm::vec2(0.012f), kWhite, 2.0f, 0.0f, 8);
        break;
    case Accessory::Leaf:
        Bar({0.0f, top - 0.02f}, {0.01f, top + 0.05f}, 0.02f, look.outlineColor);
        Blob({0.07f, top + 0.08f}, {0.085f, 0.035f}, color, 2.0f, 0.55f, 20);
        Bar({0.015f, top + 0.05f}, {0.12f, top + 0.11f}, 0.008f, Shade(color, 0.7f));
        break;
    }
}

// Blades fan out from the base; their tips bend with the sway, each a little after its neighbour.
void SkeletonPainter::PaintGrass(const SkeletonLook& look, const SkeletonPose& pose) {
    const int count = std::clamp(look.bladeCount, 1, static_cast<int>(std::size(kBladeHeights)));
    for (int blade = 0; blade < count; ++blade) {
        const float lag = 0.17f * static_cast<float>(blade);
        // swayPhase counts whole turns, so 0 and 1 give the same bend and the loop closes without
        // a jump. The lag sets each blade 0.17 of a turn apart from the one before.
        PaintBlade(look, blade, pose.sway * std::sin(kTau * (pose.swayPhase + lag)));
    }
}

// Builds one blade as a strip of five levels, two vertices each, joined by four quads. The index
// must be below the clamped count, which also keeps it inside kBladeHeights.
void SkeletonPainter::PaintBlade(const SkeletonLook& look, int index, float bend) {
    constexpr int kLevels = 5;
    constexpr float kBaseHalfWidth = 0.045f;
    const int count = std::clamp(look.bladeCount, 1, static_cast<int>(std::size(kBladeHeights)));
    // Spreads the blades from -0.5 to 0.5; a single blade stands in the middle, which also avoids
    // dividing by zero. With six blades the first has baseX = -0.28.
    const float across = count == 1 ? 0.0f : static_cast<float>(index) / static_cast<float>(count - 1) - 0.5f;
    const float baseX = 0.56f * across;
    const float height = kBladeHeights[index];
    std::array<glm::vec2, kLevels * 2> points;
    std::array<glm::vec4, kLevels * 2> colors;
    for (int level = 0; level < kLevels; ++level) {
        const float t = static_cast<float>(level) / static_cast<float>(kLevels - 1);
        // The outward lean grows evenly with height, while the bend grows with its square: the
        // root stays put, the middle gets a quarter of the bend and the tip all of it. A root at
        // -0.28 has its tip at -0.42 before bending.
        const float x = baseX + 0.5f * baseX * t + bend * t * t;
        const float y = kFloor + height * t;
        // Narrows to a tenth of the base width, so the tip is thin but not a point.
        const float halfWidth = kBaseHalfWidth * (1.0f - 0.9f * t);
        const glm::vec4 color = glm::mix(look.bodyColor, look.bellyColor, t);
        points[static_cast<size_t>(level * 2)] = {x - halfWidth, y};
        points[static_cast<size_t>(level * 2 + 1)] = {x + halfWidth, y};
        colors[static_cast<size_t>(level * 2)] = color;
        colors[static_cast<size_t>(level * 2 + 1)] = color;
    }
    std::array<uint16_t, (kLevels - 1) * 6> indices;
    for (int level = 0; level < kLevels - 1; ++level) {
        // Vertices alternate left and right, so level n starts at 2n and the next level at 2n + 2.
        const auto base = static_cast<uint16_t>(level * 2);
        const uint16_t quad[] = {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 3),
                                 base, static_cast<uint16_t>(base + 3), static_cast<uint16_t>(base + 2)};
        std::copy(std::begin(quad), std::end(quad), indices.begin() + level * 6);
    }
    Emit(points.data(), colors.data(), kLevels * 2, indices.data(), static_cast<int>(indices.size()));
}

// A rounded plaque with a shine and two studs; the lettering is the interface's to put on it.
void SkeletonPainter::PaintTitle(const SkeletonLook& look) {
    Blob({0.0f, 0.0f}, {0.5f, 0.2f}, look.outlineColor, 6.0f, 0.0f, 32);
    // Smaller than the outline by 0.03 on each side, which is the rim that remains visible.
    Blob({0.0f, 0.0f}, {0.47f, 0.17f}, look.bodyColor, 6.0f, 0.0f, 32);
    Blob({0.0f, 0.07f}, {0.38f, 0.045f}, WithAlpha(look.bellyColor, 0.7f), 4.0f);
    for (float side : {-1.0f, 1.0f}) {
        Blob({side * 0.4f, 0.0f}, glm::vec2(0.04f), look.accessoryColor, 2.0f, 0.0f, 16);
    }
}

// A rosette: two ribbon tails, a rimmed medal, an inner ring and a star.
void SkeletonPainter::PaintBadge(const SkeletonLook& look) {
    const glm::vec2 center{0.0f, 0.1f};
    for (float side : {-1.0f, 1.0f}) {
        // The fourth point lies higher than its neighbours and cuts the notch into the tail. The
        // tops reach up to the medal's center, where the medal painted afterwards hides them.
        const glm::vec2 rim[] = {center + glm::vec2(side * 0.06f, 0.0f),
                                 center + glm::vec2(side * 0.2f, 0.0f),
                                 {side * 0.32f, -0.5f},
                                 {side * 0.2f, -0.42f},
                                 {side * 0.1f, -0.5f}};
        Fan(center + glm::vec2(side * 0.15f, -0.2f), rim, static_cast<int>(std::size(rim)),
            look.accessoryColor);
    }
    Blob(center, glm::vec2(0.4f), look.outlineColor, 2.0f, 0.0f, 32);
    Blob(center, glm::vec2(0.36f), look.bodyColor, 2.0f, 0.0f, 32);
    Ring(center, 0.28f, 0.025f, look.bellyColor, 32);
    std::array<glm::vec2, 10> star;
    for (size_t i = 0; i < star.size(); ++i) {
        // Even points are tips and odd ones the notches between them. Starting at a quarter turn
        // puts the first tip straight up, and the rest follow every 36 degrees.
        const float radius = i % 2 == 0 ? 0.18f : 0.08f;
        const float angle = kPi * 0.5f + kTau * static_cast<float>(i) / static_cast<float>(star.size());
        star[i] = center + radius * glm::vec2(std::cos(angle), std::sin(angle));
    }
    Fan(center, star.data(), static_cast<int>(star.size()), look.bellyColor);
}

// Lies flat under the feet, smaller and fainter the higher the figure hops.
void SkeletonPainter::PaintShadow(const SkeletonLook& look, const SkeletonPose& pose) {
    const float lift = std::max(0.0f, pose.offset.y);
    // At the top of a hop, with a lift of 0.3, this is 1 / 1.6 = 0.625, and it scales the width,
    // the height and the alpha alike. A downward offset counts as no lift.
    const float shrink = 1.0f / (1.0f + 2.0f * lift);
    const glm::vec2 radii{0.34f * std::max(pose.scale.x, 0.0f) * shrink, 0.07f * shrink};
    // Adds the sideways offset by hand, since PlaceWithPose leaves the pose out for shadows.
    Blob({pose.offset.x, kFloor}, radii, WithAlpha(look.bodyColor, shrink), 2.0f, 0.0f, 24);
}

void SkeletonPainter::Blob(glm::vec2 center, glm::vec2 radii, glm::vec4 color, float exponent, float angle,
                           int segments) {
    // One entry short of kMaxVertices, because Fan needs a vertex for the center.
    std::array<glm::vec2, kMaxVertices - 1> rim;
    const int count = std::clamp(segments, 3, static_cast<int>(rim.size()));
    for (int i = 0; i < count; ++i) {
        const float t = kTau * static_cast<float>(i) / static_cast<float>(count);
        rim[static_cast<size_t>(i)] = center + Rotated(SuperellipsePoint(t, radii, exponent), angle);
    }
    Fan(center, rim.data(), count, color);
}

void SkeletonPainter::Ring(glm::vec2 center, float radius, float width, glm::vec4 color, int segments) {
    std::array<glm::vec2, kMaxVertices> points;
    std::array<uint16_t, kMaxVertices * 3> indices;
    // Each segment takes two vertices, so at most 36 fit; that many also fill the index array
    // exactly, at 6 * 36 = 216.
    const int count = std::clamp(segments, 3, kMaxVertices / 2);
    const float inner = radius - width * 0.5f;
    const float outer = radius + width * 0.5f;
    for (int i = 0; i < count; ++i) {
        const float t = kTau * static_cast<float>(i) / static_cast<float>(count);
        const glm::vec2 direction{std::cos(t), std::sin(t)};
        points[static_cast<size_t>(i * 2)] = center + inner * direction;
        points[static_cast<size_t>(i * 2 + 1)] = center + outer * direction;
        const auto a = static_cast<uint16_t>(i * 2);
        // The modulo joins the last segment to the first and closes the ring.
        const auto b = static_cast<uint16_t>(((i + 1) % count) * 2);
        const uint16_t quad[] = {a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(b + 1),
                                 a, static_cast<uint16_t>(b + 1), b};
        std::copy(std::begin(quad), std::end(quad), indices.begin() + i * 6);
    }
    std::array<glm::vec4, kMaxVertices> colors;
    std::fill(colors.begin(), colors.begin() + count * 2, color);
    Emit(points.data(), colors.data(), count * 2, indices.data(), count * 6);
}

void SkeletonPainter::Bar(glm::vec2 from, glm::vec2 to, float width, glm::vec4 color) {
    const glm::vec2 along = to - from;
    const float length = std::sqrt(along.x * along.x + along.y * along.y);
    // A bar without length has no direction, and the division below would fail.
    if (length <= 0.0f) {
        return;
    }
    // The line's normal, scaled to half the width: from (0, 0) to (2, 0) with a width of 0.1 it is
    // (0, 0.05).
    const glm::vec2 across = glm::vec2(-along.y, along.x) * (width * 0.5f / length);
    const glm::vec2 points[] = {from - across, to - across, to + across, from + across};
    const glm::vec4 colors[] = {color, color, color, color};
    const uint16_t indices[] = {0, 1, 2, 0, 2, 3};
    Emit(points, colors, 4, indices, 6);
}

void SkeletonPainter::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) {
    const glm::vec2 points[] = {a, b, c};
    const glm::vec4 colors[] = {color, color, color};
    const uint16_t indices[] = {0, 1, 2};
    Emit(points, colors, 3, indices, 3);
}

// A closed fan around the centre; the rim is any shape that is star-shaped about it.
void SkeletonPainter::Fan(glm::vec2 center, const glm::vec2* rim, int count, glm::vec4 color) {
    std::array<glm::vec2, kMaxVertices> points;
    std::array<glm::vec4, kMaxVertices> colors;
    std::array<uint16_t, kMaxVertices * 3> indices;
    // A longer rim is cut to its first 71 points, and the fan still closes across the cut.
    count = std::min(count, kMaxVertices - 1);
    points[0] = center;
    std::copy(rim, rim + count, points.begin() + 1);
    std::fill(colors.begin(), colors.begin() + count + 1, color);
    for (int i = 0; i < count; ++i) {
        indices[static_cast<size_t>(i * 3)] = 0;
        indices[static_cast<size_t>(i * 3 + 1)] = static_cast<uint16_t>(i + 1);
        // Wraps within the rim and skips the center at 0: with five points the last triangle is 0,
        // 5, 1.
        indices[static_cast<size_t>(i * 3 + 2)] = static_cast<uint16_t>((i + 1) % count + 1);
    }
    Emit(points.data(), colors.data(), count + 1, indices.data(), count * 3);
}

// The one way out to the list. Indices count from this shape's first vertex, and callers must keep
// them below count, since only the vertices are capped here.
void SkeletonPainter::Emit(const glm::vec2* points, const glm::vec4* colors, int count,
                           const uint16_t* indices, int indexCount) {
    std::array<DrawVertex, kMaxVertices> vertices;
    count = std::min(count, kMaxVertices);
    for (int i = 0; i < count; ++i) {
        vertices[static_cast<size_t>(i)] = Vertex(points[i], colors[i]);
    }
    list.AddTriangles(vertices.data(), static_cast<uint32_t>(count), indices,
                      static_cast<uint32_t>(indexCount));
}

DrawVertex SkeletonPainter::Vertex(glm::vec2 local, glm::vec4 color) const {
    // Only x, y and z are kept, without a divide by w, so toTarget has to be an affine transform.
    const glm::vec4 placed = placement * glm::vec4(local, 0.0f, 1.0f);
    return {glm::vec3(placed), glm::vec2(0.5f), color * tint};
}

} // namespace rimshot
