/*
 * Turns shapes written as distance functions into the interface's square icon sprites. Each maker
 * passes a function to IconSprite, which has RenderShape sample it at the pixel centres and wraps
 * the image as a sprite. The helpers return distances in the same centred square, negative inside,
 * so their results combine by union, subtraction or overlay before anything is drawn. Apart from
 * constant corner tables nothing is kept between calls, so the makers can run in any order.
 */
#include "content/art/ArtSprites.h"
#include "content/art/ShapeRaster.h"
#include "content/art/Shapes.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace rimshot {

namespace {

// Icons are drawn in a square from −1 to 1 (64 px a unit on a 128 px image), kept within about ±0.85 so
// that they look one size, with one stroke weight for every line.
constexpr float stroke = 0.18f;
// Capsules take a radius while arcs and outlines take a full thickness; passing the wrong one
// doubles or halves a line's weight.
constexpr float halfStroke = stroke * 0.5f;

float Degrees(float degrees) {
    return glm::radians(degrees);
}

glm::vec2 OnCircle(float radius, float radians) {
    return radius * glm::vec2(std::cos(radians), std::sin(radians));
}

// A rounded triangular head at `base`, pointing along `direction`.
float ArrowHead(glm::vec2 p, glm::vec2 base, glm::vec2 direction) {
    // The direction may have any length but not zero, which cannot be normalised.
    const glm::vec2 along = glm::normalize(direction);
    const glm::vec2 across(-along.y, along.x);
    // The head starts 0.04 behind the stroke's end, so the two overlap and the union shows no
    // seam.
    const glm::vec2 back = base - along * 0.04f;
    return sdf::Round(sdf::Triangle(p, base + along * 0.22f, back + across * 0.2f, back - across * 0.2f),
                      0.03f);
}

// A stroke along a circle from `start` counterclockwise to `end` (degrees), with a head at `end` (or, when
// `clockwise`, at `start`) pointing the way round it turns.
float CircleArrow(glm::vec2 p, float radius, float start, float end, bool clockwise) {
    // The arc itself runs counterclockwise even for a clockwise arrow; the flag just moves the
    // head to the other end and turns it.
    const float arc = sdf::Arc(p, {0.0f, 0.0f}, radius, Degrees(start), Degrees(end), stroke);
    const float headAngle = Degrees(clockwise ? start : end);
    // The counterclockwise tangent at angle a is (−sin a, cos a), and the clockwise one is its
    // negative. At 80° clockwise that is about (0.98, −0.17): to the right and slightly down.
    const glm::vec2 tangent = clockwise ? glm::vec2(std::sin(headAngle), -std::cos(headAngle))
                                        : glm::vec2(-std::sin(headAngle), std::cos(headAngle));
    return sdf::Union(arc, ArrowHead(p, OnCircle(radius, headAngle), tangent));
}

float Speaker(glm::vec2 p) {
    // The cone's narrow side at x = −0.46 lies inside the body, which ends at −0.42, so the two
    // join without a gap.
    const glm::vec2 cone[] = {{-0.46f, 0.18f}, {-0.14f, 0.48f}, {-0.14f, -0.48f}, {-0.46f, -0.18f}};
    const float body = sdf::RoundedBox(p, {-0.56f, 0.0f}, {0.14f, 0.19f}, 0.05f);
    return sdf::Union(body, sdf::Round(sdf::Polygon(p, cone), 0.04f));
}

float Phone(glm::vec2 p) {
    // The outline straddles the box's edge, so the phone reaches 0.3 + 0.09 = 0.39 to each side,
    // more than the box's own half width.
    const float frame = sdf::Outline(sdf::RoundedBox(p, {0.0f, 0.0f}, {0.3f, 0.55f}, 0.14f), stroke);
    return sdf::Union(frame, sdf::Capsule(p, {-0.08f, -0.34f}, {0.08f, -0.34f}, halfStroke * 0.7f));
}

float Cross(glm::vec2 p, glm::vec2 center, float reach) {
    return sdf::Union(
        sdf::Capsule(p, center - reach, center + reach, halfStroke),
        sdf::Capsule(p, center + glm::vec2(-reach, reach), center + glm::vec2(reach, -reach), halfStroke));
}

// A head over rounded shoulders, standing on `floor`.
float Person(glm::vec2 p, glm::vec2 head, float scale, float floor) {
    const float headShape = sdf::Circle(p, head, 0.22f * scale);
    const float shoulders = head.y - 0.34f * scale;
    // The body hangs 1.2 below the shoulder line whatever the scale, and the cut at `floor`
    // removes its rounded bottom. At scale 1 with the head at 0.22 it spans −0.12 to −1.32, well
    // past a floor of −0.74; a floor set too low would let the bottom corners show.
    const float body = sdf::RoundedBox(p, {head.x, shoulders - 0.6f}, {0.42f * scale, 0.6f}, 0.34f * scale);
    return sdf::Union(headShape, sdf::Intersect(body, floor - p.y));
}

float FilledStar(glm::vec2 p) {
    // Built once, because this function runs for each pixel. The centre sits 0.06 low since a
    // five-pointed star reaches 0.76 up but just 0.61 down.
    static const std::vector<glm::vec2> corners = sdf::StarCorners({0.0f, -0.06f}, 0.76f, 0.34f, 5);
    return sdf::Round(sdf::Polygon(p, corners), 0.07f);
}

} // namespace

std::shared_ptr<Sprite> IconSprite(std::string name, const DistanceFunction& shape) {
    ShapeRenderOptions options;
    // With the origin in the middle and half the image as one unit, −1 and 1 fall on the image's
    // edges at whatever size kIconPixels has.
    options.origin = glm::vec2(kIconPixels * 0.5f);
    options.pixelsPerUnit = kIconPixels * 0.5f;
    return SpriteFromImage(std::move(name), RenderShape(kIconPixels, kIconPixels, shape, options),
                           interfacePixelsPerUnit);
}

std::shared_ptr<Sprite> MakePlayIcon() {
    return IconSprite("iconPlay", [](glm::vec2 p) {
        // The corners' x values average about 0, so the triangle looks balanced although it
        // reaches further right than left.
        return sdf::Round(sdf::Triangle(p, {-0.3f, -0.52f}, {-0.3f, 0.52f}, {0.58f, 0.0f}), 0.1f);
    });
}

std::shared_ptr<Sprite> MakeRestartIcon() {
    // The end is written as 380° rather than 20° to stay above the start. The 300° stroke leaves a
    // gap from 20° to 80°, into which the head at 80° points.
    return IconSprite("iconRestart", [](glm::vec2 p) { return CircleArrow(p, 0.56f, 80.0f, 380.0f, true); });
}

std::shared_ptr<Sprite> MakeResetIcon() {
    return IconSprite("iconReset", [](glm::vec2 p) {
        // Two 130° strokes half a turn apart leave 50° gaps, room for the heads at 150° and 330°.
        return sdf::Union(CircleArrow(p, 0.56f, 20.0f, 150.0f, false),
                          CircleArrow(p, 0.56f, 200.0f, 330.0f, false));
    });
}

std::shared_ptr<Sprite> MakeSoundOnIcon() {
    return IconSprite("iconSoundOn", [](glm::vec2 p) {
        // Subtracting from the point moves the drawing right. Speaker and waves span −0.70 to
        // 0.57, so a shift of 0.06 centres them at −0.64 to 0.63.
        const glm::vec2 q = p - glm::vec2(0.06f, 0.0f);
        const float waves =
            sdf::Union(sdf::Arc(q, {-0.12f, 0.0f}, 0.32f, Degrees(-50.0f), Degrees(50.0f), stroke),
                       sdf::Arc(q, {-0.12f, 0.0f}, 0.6f, Degrees(-50.0f), Degrees(50.0f), stroke));
        return sdf::Union(Speaker(q), waves);
    });
}

std::shared_ptr<Sprite> MakeSoundOffIcon() {
    return IconSprite("iconSoundOff", [](glm::vec2 p) {
        const glm::vec2 q = p - glm::vec2(0.04f, 0.0f);
        return sdf::Union(Speaker(q), Cross(q, {0.38f, 0.0f}, 0.18f));
    });
}

std::shared_ptr<Sprite> MakeVibrationOnIcon() {
    return IconSprite("iconVibrationOn", [](glm::vec2 p) {
        float shape = Phone(p);
        for (float side : {-1.0f, 1.0f}) {
            // The phone ends at 0.39 and this line starts at 0.53 − 0.09 = 0.44; the next covers
            // 0.65 to 0.83. Thicker strokes would soon close these gaps.
            shape =
                sdf::Union(shape, sdf::Capsule(p, {0.53f * side, -0.24f}, {0.53f * side, 0.24f}, halfStroke));
            shape =
                sdf::Union(shape, sdf::Capsule(p, {0.74f * side, -0.13f}, {0.74f * side, 0.13f}, halfStroke));
        }
        return shape;
    });
}

std::shared_ptr<Sprite> MakeVibrationOffIcon() {
    return IconSprite("iconVibrationOff", [](glm::vec2 p) {
        const float slash = sdf::Capsule(p, {-0.62f, 0.62f}, {0.62f, -0.62f}, halfStroke);
        // The icon has one color, so a plain union would lose the slash in the phone; the overlay
        // clears 0.08 around it.
        return sdf::Overlay(Phone(p), slash, 0.08f);
    });
}

std::shared_ptr<Sprite> MakeSettingsIcon() {
    return IconSprite("iconSettings", [](glm::vec2 p) {
        // One tooth on the +x axis becomes eight, 45° apart. It starts at 0.66 − 0.17 = 0.49,
        // inside the wheel's radius of 0.56, so it stays attached.
        const float tooth =
            sdf::RoundedBox(sdf::RepeatAroundOrigin(p, 8), {0.66f, 0.0f}, {0.17f, 0.14f}, 0.05f);
        const float wheel = sdf::Union(sdf::Circle(p, {0.0f, 0.0f}, 0.56f), tooth);
        return sdf::Subtract(wheel, sdf::Circle(p, {0.0f, 0.0f}, 0.22f));
    });
}

std::shared_ptr<Sprite> MakeSocialIcon() {
    return IconSprite("iconSocial", [](glm::vec2 p) {
        constexpr float floor = -0.74f;
        const float back = Person(p, {-0.3f, 0.36f}, 0.8f, floor);
        const float front = Person(p, {0.14f, 0.22f}, 1.0f, floor);
        return sdf::Overlay(back, front, 0.08f);
    });
}

std::shared_ptr<Sprite> MakeSkinsIcon() {
    return IconSprite("iconSkins", [](glm::vec2 p) {
        static const glm::vec2 shirt[] = {{-0.22f, 0.6f},  {-0.46f, 0.54f},  {-0.74f, 0.24f}, {-0.58f, 0.04f},
                                          {-0.42f, 0.14f}, {-0.42f, -0.62f}, {0.42f, -0.62f}, {0.42f, 0.14f},
                                          {0.58f, 0.04f},  {0.74f, 0.24f},   {0.46f, 0.54f},  {0.22f, 0.6f}};
        const float body = sdf::Round(sdf::Polygon(p, shirt), 0.05f);
        // The neckline is cut after the rounding, so it keeps its own radius of 0.24.
        return sdf::Subtract(body, sdf::Circle(p, {0.0f, 0.7f}, 0.24f));
    });
}

std::shared_ptr<Sprite> MakeLeaderboardIcon() {
    return IconSprite("iconLeaderboard", [](glm::vec2 p) {
        constexpr float bottom = -0.6f;
        // Larger than any distance in the icon, so the first union yields the first bar.
        float shape = 1e9f;
        for (glm::vec2 bar : {glm::vec2(-0.5f, 0.72f), glm::vec2(0.0f, 1.18f), glm::vec2(0.5f, 0.5f)}) {
            // Each pair is a bar's x and its height. Raising the centre by half the height stands
            // the bars on one line: the middle one has its centre at −0.01 and its top at 0.58.
            const float halfHeight = bar.y * 0.5f;
            shape = sdf::Union(shape,
                               sdf::RoundedBox(p, {bar.x, bottom + halfHeight}, {0.18f, halfHeight}, 0.06f));
        }
        return shape;
    });
}

std::shared_ptr<Sprite> MakeRateIcon() {
    // The stroke lies inside the edge, so this star has the same extent as the filled one.
    return IconSprite("iconRate", [](glm::vec2 p) { return sdf::InnerOutline(FilledStar(p), stroke); });
}

std::shared_ptr<Sprite> MakeStarIcon() {
    return IconSprite("iconStar", FilledStar);
}

std::shared_ptr<Sprite> MakeLockIcon() {
    return IconSprite("iconLock", [](glm::vec2 p) {
        const glm::vec2 q = p - glm::vec2(0.0f, 0.06f);
        float shackle = sdf::Arc(q, {0.0f, 0.2f}, 0.3f, 0.0f, glm::pi<float>(), stroke);
        for (float side : {-0.3f, 0.3f}) {
            // The legs run down to −0.1, below the body's top at 0.02, so shackle and body join.
            shackle = sdf::Union(shackle, sdf::Capsule(q, {side, 0.2f}, {side, -0.1f}, halfStroke));
        }
        const float body = sdf::RoundedBox(q, {0.0f, -0.36f}, {0.48f, 0.38f}, 0.12f);
        const float keyhole = sdf::Union(sdf::Circle(q, {0.0f, -0.3f}, 0.1f),
                                         sdf::Capsule(q, {0.0f, -0.3f}, {0.0f, -0.5f}, 0.05f));
        // The keyhole is cut last, from the joined shape, and stays a transparent hole.
        return sdf::Subtract(sdf::Union(shackle, body), keyhole);
    });
}

std::shared_ptr<Sprite> MakeBackIcon() {
    return IconSprite("iconBack", [](glm::vec2 p) {
        const glm::vec2 tip{-0.58f, 0.0f};
        const float shaft = sdf::Capsule(p, tip, {0.6f, 0.0f}, halfStroke);
        const float head = sdf::Union(sdf::Capsule(p, tip, {-0.14f, 0.44f}, halfStroke),
                                      sdf::Capsule(p, tip, {-0.14f, -0.44f}, halfStroke));
        return sdf::Union(shaft, head);
    });
}

std::shared_ptr<Sprite> MakeVideoIcon() {
    return IconSprite("iconVideo", [](glm::vec2 p) {
        const float screen = sdf::RoundedBox(p, {0.0f, 0.0f}, {0.76f, 0.56f}, 0.18f);
        const float play =
            sdf::Round(sdf::Triangle(p, {-0.16f, -0.24f}, {-0.16f, 0.24f}, {0.26f, 0.0f}), 0.05f);
        return sdf::Subtract(screen, play);
    });
}

std::shared_ptr<Sprite> MakeCloseIcon() {
    return IconSprite("iconClose", [](glm::vec2 p) { return Cross(p, {0.0f, 0.0f}, 0.54f); });
}

std::shared_ptr<Sprite> MakeHeartIcon() {
    // The size reaches just to the notch. The lobes rise to about 1.104 × 1.34 = 1.48 above the
    // tip, so starting at −0.74 centres the heart.
    return IconSprite("iconHeart", [](glm::vec2 p) { return sdf::Heart(p, {0.0f, -0.74f}, 1.34f); });
}

} // namespace rimshot
