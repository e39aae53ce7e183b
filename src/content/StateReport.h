#pragma once

#include <nlohmann/json.hpp>

namespace rimshot {

class Scene;

// The game's keys of the state dump: "mode", "level", "score", "combo", "health", "queue", "landings",
// "failures", "runs", "tutorial" and "playerData" (the player record field by field). Values the scene
// lacks (no such manager) are null.
void ReportGameState(const Scene& scene, nlohmann::ordered_json& state);

} // namespace rimshot
