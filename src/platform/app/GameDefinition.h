#pragma once

#include "platform/core/Scene.h"

#include <nlohmann/json.hpp>

#include <functional>

namespace rimshot {

// What the game hands to the app: how to build its scene and what to report in the state dump.
struct GameDefinition {
    Scene::Builder build;
    // The feature demo (--demo); empty when the game has none.
    Scene::Builder demo;
    // Adds the game's own keys to the state dump.
    std::function<void(const Scene&, nlohmann::ordered_json&)> report;
    // Plays by itself (--bot): called before every frame, after the frame's input was recorded; it may
    // add a tap to that input or press controls. Empty when the game has none.
    std::function<void(Scene&)> bot;
};

} // namespace rimshot
