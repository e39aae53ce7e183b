#pragma once

#include "content/interface/InterfaceKit.h"

#include <glm/vec2.hpp>

namespace rimshot::kit {

// The menu's bottom row: the settings fan from the bottom left corner, the skins button from the bottom
// centre and the social fan from the bottom right corner. The fans open upwards; their outer buttons need
// the room of a fan's radius from the screen's sides.
inline constexpr float kMenuRowHeight = 270.0f;
inline constexpr glm::vec2 kSettingsButtonPlace{220.0f, kMenuRowHeight};
inline constexpr glm::vec2 kSkinsButtonPlace{0.0f, kMenuRowHeight};
inline constexpr glm::vec2 kSocialButtonPlace{-220.0f, kMenuRowHeight};
// The top corners' buttons, from their corner.
inline constexpr float kCornerInset = 110.0f;
inline constexpr float kSubButtonSize = 130.0f;

} // namespace rimshot::kit
