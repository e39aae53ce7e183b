#pragma once

#include <nlohmann/json.hpp>

namespace rimshot {

class Scene;

// The game's keys of the state dump: "mode", "level", "score", "combo", "health", "queue", "landings",
// "failures", "runs", "tutorial", "ads" (the banner now, and the interstitials, paid-out videos and
// cross-promotions since the program started) and "playerData" (the player record field by field). Values the
// scene lacks (no such manager) are null.
void ReportGameState(const Scene& scene, nlohmann::ordered_json& state);

} // namespace rimshot
