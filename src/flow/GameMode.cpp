/*
 * Turns a mode into a string literal, so the returned view needs no owner and stays valid for the
 * program's lifetime.
 */
#include "flow/GameMode.h"

namespace rimshot {

std::string_view GameModeName(GameMode mode) {
    switch (mode) {
    case GameMode::Playing:
        return "Playing";
    case GameMode::Drawing:
        return "Drawing";
    case GameMode::Start:
        return "Start";
    case GameMode::Menu:
        return "Menu";
    case GameMode::End:
        return "End";
    case GameMode::LevelUp:
        return "LevelUp";
    }
    return "Unknown";
}

} // namespace rimshot
