#include "content/art/ArtSprites.h"
#include "content/art/ShapeRaster.h"
#include "content/art/Shapes.h"

namespace rimshot {

namespace {

// Drawn like the other icons (IconArt.cpp): within about ±0.85 of the square, one stroke weight.
constexpr float stroke = 0.18f;
constexpr float halfStroke = stroke * 0.5f;

// A little bird: a round body, a head with an eye, a beak and a tail.
float Bird(glm::vec2 p) {
    const float body = sdf::Circle(p, {-0.1f, -0.12f}, 0.46f);
    const float head = sdf::Circle(p, {0.34f, 0.3f}, 0.26f);
    const float beak = sdf::Triangle(p, {0.54f, 0.42f}, {0.86f, 0.34f}, {0.56f, 0.22f});
    const float tail = sdf::Triangle(p, {-0.42f, 0.02f}, {-0.86f, 0.36f}, {-0.6f, -0.26f});
    const float eye = sdf::Circle(p, {0.38f, 0.34f}, 0.07f);
    return sdf::Subtract(sdf::Union(sdf::Union(body, head), sdf::Union(beak, tail)), eye);
}

// A lower-case f in strokes.
float LetterF(glm::vec2 p) {
    const float stem = sdf::Capsule(p, {-0.05f, -0.78f}, {-0.05f, 0.36f}, halfStroke * 1.3f);
    const float hook = sdf::Arc(p, {0.25f, 0.36f}, 0.3f, 0.2f, 3.14159f, halfStroke * 1.3f);
    const float bar = sdf::Capsule(p, {-0.38f, 0.06f}, {0.32f, 0.06f}, halfStroke * 1.3f);
    return sdf::Union(sdf::Union(stem, hook), bar);
}

// A camera: a rounded square frame, a lens and a flash dot.
float Camera(glm::vec2 p) {
    const float frame = sdf::Outline(sdf::RoundedBox(p, {0.0f, 0.0f}, {0.7f, 0.7f}, 0.24f), stroke);
    const float lens = sdf::Ring(p, {0.0f, 0.0f}, 0.3f, stroke);
    const float flash = sdf::Circle(p, {0.4f, 0.4f}, 0.09f);
    return sdf::Union(sdf::Union(frame, lens), flash);
}

} // namespace

std::shared_ptr<Sprite> MakeTwitterIcon() {
    return IconSprite("iconTwitter", Bird);
}

std::shared_ptr<Sprite> MakeFacebookIcon() {
    return IconSprite("iconFacebook", LetterF);
}

std::shared_ptr<Sprite> MakeInstagramIcon() {
    return IconSprite("iconInstagram", Camera);
}

} // namespace rimshot
