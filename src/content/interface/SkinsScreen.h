#pragma once

namespace rimshot {

class Scene;
class UIManager;
struct WorldParts;

// The skins screen: the grid the skin manager fills, its cell templates, the selection highlight and the
// shadow under the skins' pictures (all handed to the world's skin manager), the back button and the
// challenge panel; and the unlock popup that slides in over any screen.
void BuildSkinsScreen(Scene& scene, UIManager& ui, const WorldParts& world);

} // namespace rimshot
