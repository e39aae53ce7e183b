#pragma once

#include <glm/vec4.hpp>

#include <string>

namespace rimshot {

// One color set of the world: the thirteen colors (RGBA, 0 to 1) that the shared materials and the
// level texts take while it is current.
struct ColorSetScriptableObject {
    std::string name;
    glm::vec4 playerColor{1.0f};
    glm::vec4 dangerousColor{1.0f};
    glm::vec4 backgroundColor{1.0f};
    glm::vec4 ringColor{1.0f};
    glm::vec4 shadowColor{1.0f};
    glm::vec4 lowerBlurColor{1.0f};
    glm::vec4 upperBlurColor{1.0f};
    glm::vec4 dangerousLowerBlurColor{1.0f};
    glm::vec4 dangerousUpperBlurColor{1.0f};
    glm::vec4 grassColor{1.0f};
    glm::vec4 scoreShadowColor{1.0f};
    glm::vec4 diagonalOverlayColor{1.0f};
    glm::vec4 levelTextColor{1.0f};
};

} // namespace rimshot
