#pragma once

namespace rimshot {

class GameManager;
class Scene;
class UIManager;
struct WorldParts;

// Builds every screen (content/interface/: title, menu with its panels and reset popup, skins screen,
// in-game display, end screen with its popup, level-up screen, rate-us panel) and hands each element to
// the interface manager, the game manager and the material manager.
void BuildInterface(Scene& scene, UIManager& ui, GameManager& game, const WorldParts& world);

} // namespace rimshot
