#pragma once

#include "platform/app/GameDefinition.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Scene.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace rimshot::testing {

// A temporary folder, removed with everything in it when the test ends.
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
// step frames, tap, read state.
class Harness {
public:
    explicit Harness(Scene::Builder builder = {}, uint64_t seed = 1);

    Scene& GetScene() { return scene; }
    void Step(long frames = 1) { runner.RunFrames(frames); }
    void Tap() { runner.TapNextFrame(); }
    void TapAndStep() {
        Tap();
        Step();
    }
    nlohmann::ordered_json State() const;
    const std::filesystem::path& DataFolder() const { return folder.Path(); }

private:
    TempFolder folder;
    GameDefinition game;
    Scene scene;
    HeadlessRunner runner{scene};
};

} // namespace rimshot::testing
