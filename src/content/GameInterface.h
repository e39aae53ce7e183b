#pragma once

namespace rimshot {

class GameManager;
class Scene;
class UIManager;
struct WorldParts;

// Builds the screens of the core loop (title, menu with its start control, the in-game score, level bar
// and hearts, the level-up screen with its resume control, the end screen with its restart control) and
// hands every element to the interface manager and the material manager.
void BuildInterface(Scene& scene, UIManager& ui, GameManager& game, const WorldParts& world);

} // namespace rimshot
