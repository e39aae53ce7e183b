#pragma once

#include <glm/vec4.hpp>

#include <cstdint>

namespace rimshot {

// What a skeleton shows: a figure that plays the character's motions, a tuft of grass, the title plaque,
// a score badge, or the soft shadow under a figure.
enum class SkeletonKind : uint8_t { Character, Grass, Title, Badge, Shadow };

// The small thing a character wears.
enum class Accessory : uint8_t { None, Hat, Bow, Crown, Glasses, Antenna, Leaf, Ears };

// How a character's eyes look at rest (motions can still close or cross them).
enum class EyeStyle : uint8_t { Round, Big, Sleepy, Happy };

// How a skeleton is drawn: plain values, copied freely. Colors are straight RGBA.
struct SkeletonLook {
    SkeletonKind kind = SkeletonKind::Character;
    glm::vec4 bodyColor{0.98f, 0.78f, 0.36f, 1.0f};
    glm::vec4 bellyColor{1.0f, 0.93f, 0.75f, 1.0f}; // grass: the color of the blade tips
    glm::vec4 outlineColor{0.36f, 0.24f, 0.14f, 1.0f};
    glm::vec4 cheekColor{1.0f, 0.52f, 0.56f, 0.6f};
    glm::vec4 accessoryColor{0.9f, 0.3f, 0.35f, 1.0f};
    glm::vec4 eyeColor{0.13f, 0.1f, 0.14f, 1.0f};
    float roundness = 1.0f;   // 1: an ellipse; 0: a soft square
    float heightRatio = 1.1f; // body height over body width
    Accessory accessory = Accessory::None;
    EyeStyle eyes = EyeStyle::Round;
    int bladeCount = 6; // grass: blades in the tuft
};

} // namespace rimshot
