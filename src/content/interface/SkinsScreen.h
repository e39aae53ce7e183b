#pragma once

#include <memory>

namespace rimshot {

class Scene;
class SkeletonData;
class UIManager;
struct WorldParts;

// The skins screen: the grid the skin manager fills, its cell templates, the selection highlight and the
// shadow under the skins' pictures (all handed to the world's skin manager), the back button and the
// challenge panel; and the unlock popup that slides in over any screen.
void BuildSkinsScreen(Scene& scene, UIManager& ui, const WorldParts& world);

// The soft shadow the skins' pictures stand on: the character's own, which plays the same idle animations.
std::shared_ptr<SkeletonData> SkinShadow(const WorldParts& world);

} // namespace rimshot
