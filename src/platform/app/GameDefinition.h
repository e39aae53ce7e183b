#pragma once

#include "platform/core/Scene.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

namespace rimshot {

class AudioDevice;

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
    // Opens the game's sound output for the run (the null device when headless); the app holds it until
    // the run is over. Empty when the game makes no sound.
    std::function<std::unique_ptr<AudioDevice>(bool headless)> openAudio;
    // Called once before the scene is first built (headless: true without a window) and once after the
    // run, before the program exits: the game sets up and finishes its saving there.
    std::function<void(bool headless)> beforeRun;
    std::function<void()> afterRun;
};

} // namespace rimshot
