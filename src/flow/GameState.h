#pragma once

#include "flow/GameMode.h"

namespace rimshot {

// The game's one global state: the current mode. Plain static data, read and written directly.
class GameState {
public:
    GameState() = delete;

    // Menu when the program starts; not saved. Keeps its value across scene reloads.
    static inline GameMode Mode = GameMode::Menu;
};

} // namespace rimshot
