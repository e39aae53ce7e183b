#pragma once

namespace rimshot {

class MaterialManager;
class Scene;
class UIManager;

// The in-game display: the score with its shadow, the level bar with its numbers and best-progress flag,
// and the row of hearts. Inactive until a run starts.
void BuildInGameScreen(Scene& scene, UIManager& ui, MaterialManager& materials);

} // namespace rimshot
