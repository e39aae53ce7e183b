#pragma once

#include "platform/anim/SkeletonLook.h"

#include <glm/vec3.hpp>

namespace rimshot {

// Makes whole looks from a few colors, deriving the shades in between (belly, outline, tips) so that
// every skin and set of colors reads as one family. Returns plain values.
class SkeletonLooks {
public:
    static SkeletonLook Character(glm::vec3 body, Accessory accessory = Accessory::None,
                                  EyeStyle eyes = EyeStyle::Round,
                                  glm::vec3 accessoryColor = {0.9f, 0.3f, 0.35f});
    static SkeletonLook Grass(glm::vec3 blade, int bladeCount = 6);
    static SkeletonLook Title(glm::vec3 plaque, glm::vec3 accent);
    static SkeletonLook Badge(glm::vec3 medal, glm::vec3 ribbon);
    static SkeletonLook Shadow(float opacity = 0.25f);
};

} // namespace rimshot
