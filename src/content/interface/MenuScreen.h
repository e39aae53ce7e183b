#pragma once

namespace rimshot {

class GameManager;
class Scene;
class UIManager;

// The menu: a play panel that takes a tap anywhere on the field, the best score with its badge, the
// leaderboard, rate-us, skins and reset buttons, and the settings and social fans.
void BuildMenuScreen(Scene& scene, UIManager& ui, GameManager& game);

} // namespace rimshot
