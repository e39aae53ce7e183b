#pragma once

#include "platform/core/Scene.h"
#include "platform/sdk/StandInSettings.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rimshot {

class AudioDevice;

// How the bot plays: how often it times a tap well (1: always), and what seeds its own random stream.
struct BotSettings {
    float skill = 1.0f;
    uint64_t seed = 1;
};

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
    // Sets up the bot before the run; empty when the game has none.
    std::function<void(const BotSettings&)> configureBot;
    // Clicks the controls named in the frame's input.presses, each only if it is active and interactable;
    // called before every frame, after the bot. Empty when the game has no named controls.
    std::function<void(Scene&)> pressControls;
    // Every name a press may use (a press of any other name is refused at start).
    std::function<std::vector<std::string>()> controlNames;
    // The game's save files in the data folder (besides the preferences): a recording keeps them as the
    // run found them, and a replay lays them out again.
    std::vector<std::string> saveFiles;
    // Opens the game's sound output for the run (the null device when headless); the app holds it until
    // the run is over. Empty when the game makes no sound.
    std::function<std::unique_ptr<AudioDevice>(bool headless)> openAudio;
    // Called first of all: the game starts making what its scene needs on threads of their own, so that
    // the window opens meanwhile. Empty when there is nothing to start.
    std::function<void()> prepare;
    // Called once before the scene is first built (headless: true without a window) and once after the
    // run, before the program exits: the game sets up and finishes its saving there.
    std::function<void(bool headless)> beforeRun;
    std::function<void()> afterRun;
    // The settings of the SDKs' local stand-ins from the game's data (the command line may override
    // some); empty: the defaults.
    std::function<StandInSettings()> standInSettings;
};

} // namespace rimshot
