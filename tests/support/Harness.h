#pragma once

#include "platform/app/GameDefinition.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Scene.h"
#include "platform/sdk/StandInSettings.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace rimshot::testing {

// A temporary folder, removed with everything in it when the test ends, once the save writer has written
// everything queued.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

// Builds a scene headless (by default the real game scene) on its own data folder and drives it:
// step frames, tap, read state. Its saves are all written when it goes. With stand-in settings it installs
// the SDKs' stand-ins for the scene (removed when it goes); without, the scene runs with no SDK at all.
class Harness {
public:
    explicit Harness(Scene::Builder builder = {}, uint64_t seed = 1,
                     std::optional<StandInSettings> standIns = std::nullopt);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Scene& GetScene() { return scene; }
    void Step(long frames = 1) { runner.RunFrames(frames); }
    void Tap() { runner.TapNextFrame(); }
    void TapAndStep() {
        Tap();
        Step();
    }
    // The back key released in the next frame, as the back flag does.
    void Back() { backQueued = true; }
    // The named control clicked before the next frame, as the press flag does.
    void Press(std::string control) { pressesQueued.push_back(std::move(control)); }
    void BackAndStep() {
        Back();
        Step();
    }
    void PressAndStep(std::string control) {
        Press(std::move(control));
        Step();
    }
    nlohmann::ordered_json State() const;
    const std::filesystem::path& DataFolder() const { return folder.Path(); }

private:
    // First, so that it goes last: after the scene, whose teardown may still save.
    TempFolder folder;
    GameDefinition game;
    Scene scene;
    HeadlessRunner runner{scene};
    bool backQueued = false;
    std::vector<std::string> pressesQueued;
};

} // namespace rimshot::testing
