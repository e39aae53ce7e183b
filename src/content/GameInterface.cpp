/*
 * Assembles the interface by running one builder per screen against the same scene and UIManager,
 * then hands that manager the world objects it works with. The play field must exist first,
 * because its parts are read here.
 */
#include "content/GameInterface.h"

#include "content/GameWorld.h"
#include "content/interface/EndScreen.h"
#include "content/interface/InGameScreen.h"
#include "content/interface/LevelUpScreen.h"
#include "content/interface/MenuScreen.h"
#include "content/interface/RateUsPanel.h"
#include "content/interface/SkinsScreen.h"
#include "content/interface/TitleScreen.h"
#include "look/MaterialManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/EventSystem.h"
#include "screens/UIManager.h"

namespace rimshot {

void BuildInterface(Scene& scene, UIManager& ui, GameManager& game, const WorldParts& world) {
    EventSystem::Ensure(scene);
    // Dereferenced at once, so BuildWorld must have filled in the material manager by now.
    MaterialManager& materials = *world.materialManager;
    BuildTitleScreen(scene, ui);
    BuildMenuScreen(scene, ui, game);
    BuildSkinsScreen(scene, ui, world);
    BuildInGameScreen(scene, ui, materials);
    BuildEndScreen(scene, ui, game, materials, SkinShadow(world));
    BuildLevelUpScreen(scene, ui);
    BuildRateUsPanel(scene, ui);
    ui.player = world.player;
    ui.platformManager = world.platformManager;
    ui.lostHeartParticleSystem = world.lostHeartParticles;
}

} // namespace rimshot
