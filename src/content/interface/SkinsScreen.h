#pragma once

namespace rimshot {

class Scene;
class UIManager;

// The skins screen: the grid the skin manager fills, the back button, the challenge panel; and the unlock
// popup that slides in over any screen. Plain places for the skins' own looks.
void BuildSkinsScreen(Scene& scene, UIManager& ui);

} // namespace rimshot
