#pragma once

namespace rimshot {

class Scene;
class UIManager;

// The animated logo over the menu and the skins screen.
void BuildTitleScreen(Scene& scene, UIManager& ui);

} // namespace rimshot
