#pragma once

#include <glm/vec4.hpp>

namespace rimshot {

class GrassSpawner;
class MaterialManager;
class Scene;
class SceneObject;
class SpriteShadow;

// Builds the grass spawner with the game's tufts: a few kinds of swaying grass, each drawn in its own
// grass material, which the material manager colors with the grass color of the current set. Call it
// while the scene is being built, so that the manager colors the materials when it is created.
GrassSpawner& BuildGrassSpawner(Scene& scene, MaterialManager& materials);

// Gives the object's sprite a drop shadow, 1 + scaleMultiplier times its size.
SpriteShadow& AddSpriteShadow(SceneObject& owner, float scaleMultiplier,
                              glm::vec4 color = {0.0f, 0.0f, 0.0f, 1.0f});

} // namespace rimshot
