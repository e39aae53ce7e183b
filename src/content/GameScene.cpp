#include "content/GameScene.h"

#include "content/DemoScene.h"
#include "content/FrameCounter.h"

namespace rimshot {

void BuildGameScene(Scene& scene) {
    SceneObject& counter = scene.CreateObject("Frame Counter");
    counter.AddComponent<FrameCounter>();
}

namespace {

void ReportGameState(const Scene& /*scene*/, nlohmann::ordered_json& state) {
    state["mode"] = nullptr; // the game mode's name, once the game has modes
}

} // namespace

GameDefinition MakeGameDefinition() {
    return {BuildGameScene, BuildDemoScene, ReportGameState};
}

} // namespace rimshot
