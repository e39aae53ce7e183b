#pragma once

#include "platform/core/Ref.h"

#include <glm/vec3.hpp>

#include <memory>

namespace rimshot {

class Camera;
class ComboManager;
class DifficultyManager;
class GameManager;
class HorizontalLineSpawner;
class InputManager;
class MaterialManager;
class ParticleSystem;
class PlatformManager;
class PlatformSpawner;
class Player;
class Scene;
class SkeletonData;
class SkinManager;
class UIManager;
struct GameContent;
struct SkeletonLook;

// The character's own yellow; every set's platform color must stand apart from it.
inline constexpr glm::vec3 kCharacterColor{0.98f, 0.82f, 0.36f};

// The objects of the play field that the interface and the managers are wired to.
struct WorldParts {
    Ref<PlatformManager> platformManager;
    Ref<MaterialManager> materialManager;
    Ref<PlatformSpawner> spawner;
    Ref<Player> player;
    Ref<Camera> camera;
    Ref<ParticleSystem> levelUpParticles;
    Ref<ParticleSystem> lostHeartParticles;
    Ref<SkinManager> skinManager;
};

// The game's sorting layers, back to front.
void SetGameSortingLayers();

// The character's skeleton data in a look: its motions once for every color set, named "<set> idle" and
// so on (sets counted from 1).
std::shared_ptr<SkeletonData> CharacterData(const char* name, const SkeletonLook& look, int colorSets);

// Builds the play field: the view anchor with the camera and the kill zone, the spawner and its platform
// template, the character, the effects around a landing and the material manager.
WorldParts BuildWorld(Scene& scene, const GameContent& content);

} // namespace rimshot
