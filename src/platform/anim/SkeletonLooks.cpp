/*
 * Builds complete looks from one or two base colors by mixing lighter and darker shades of them.
 * Each builder starts from a default SkeletonLook and sets only what its kind needs; the other
 * fields keep their defaults, such as a character's cheek and eye colors.
 */
#include "platform/anim/SkeletonLooks.h"

#include <glm/common.hpp>

#include <algorithm>

namespace rimshot {

namespace {

constexpr glm::vec3 kWhite{1.0f};
// Shades are mixed towards this and not pure black, which keeps dark outlines slightly warm.
constexpr glm::vec3 kWarmBlack{0.12f, 0.08f, 0.1f};

glm::vec4 Opaque(glm::vec3 color) {
    return {color, 1.0f};
}

glm::vec4 Lighter(glm::vec3 color, float amount) {
    return Opaque(glm::mix(color, kWhite, amount));
}

glm::vec4 Darker(glm::vec3 color, float amount) {
    return Opaque(glm::mix(color, kWarmBlack, amount));
}

} // namespace

SkeletonLook SkeletonLooks::Character(glm::vec3 body, Accessory accessory, EyeStyle eyes,
                                      glm::vec3 accessoryColor) {
    SkeletonLook look;
    look.kind = SkeletonKind::Character;
    look.bodyColor = Opaque(body);
    look.bellyColor = Lighter(body, 0.55f);
    look.outlineColor = Darker(body, 0.65f);
    look.accessoryColor = Opaque(accessoryColor);
    look.accessory = accessory;
    look.eyes = eyes;
    return look;
}

SkeletonLook SkeletonLooks::Grass(glm::vec3 blade, int bladeCount) {
    SkeletonLook look;
    look.kind = SkeletonKind::Grass;
    // Unlike in the other colored looks, the given color is not used as it is: the body is darker
    // and the tips lighter, so it lies between them.
    look.bodyColor = Darker(blade, 0.2f);
    look.bellyColor = Lighter(blade, 0.35f);
    look.outlineColor = Darker(blade, 0.5f);
    // Held to 1 to 9 blades: 0 becomes 1 and 12 becomes 9.
    look.bladeCount = std::clamp(bladeCount, 1, 9);
    return look;
}

SkeletonLook SkeletonLooks::Title(glm::vec3 plaque, glm::vec3 accent) {
    SkeletonLook look;
    look.kind = SkeletonKind::Title;
    look.bodyColor = Opaque(plaque);
    look.bellyColor = Lighter(plaque, 0.5f);
    look.outlineColor = Darker(plaque, 0.6f);
    look.accessoryColor = Opaque(accent);
    return look;
}

SkeletonLook SkeletonLooks::Badge(glm::vec3 medal, glm::vec3 ribbon) {
    SkeletonLook look;
    look.kind = SkeletonKind::Badge;
    look.bodyColor = Opaque(medal);
    look.bellyColor = Lighter(medal, 0.6f);
    look.outlineColor = Darker(medal, 0.55f);
    look.accessoryColor = Opaque(ribbon);
    return look;
}

SkeletonLook SkeletonLooks::Shadow(float opacity) {
    SkeletonLook look;
    look.kind = SkeletonKind::Shadow;
    // The opacity goes into the alpha of the black body color, clamped so that it stays a valid
    // alpha.
    look.bodyColor = {0.0f, 0.0f, 0.0f, std::clamp(opacity, 0.0f, 1.0f)};
    return look;
}

} // namespace rimshot
