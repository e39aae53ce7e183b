#pragma once

#include <cstdint>
#include <string_view>

namespace rimshot {

// What the game is doing right now; gameplay components consult it to scroll, turn or accept a tap.
enum class GameMode : int32_t {
    Playing = 0,
    Drawing = 1,
    Start = 2,
    Menu = 3,
    End = 4,
    LevelUp = 5,
};

// The mode's name as the state dump prints it ("Playing", ...); "Unknown" for a value outside the list.
std::string_view GameModeName(GameMode mode);

} // namespace rimshot
