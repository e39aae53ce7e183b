#include "content/GameDecor.h"

#include "content/art/ArtLibrary.h"
#include "look/GrassSpawner.h"
#include "look/MaterialManager.h"
#include "look/SpriteShadow.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonLooks.h"
#include "platform/core/Scene.h"

#include <memory>
#include <string>

namespace rimshot {

namespace {

// One kind of tuft. Its blades are drawn in greys, so that the grass material's color shows through
// in light and dark shades of itself.
struct GrassKind {
    float grey;
    int bladeCount;
    float swaySeconds;
};
constexpr GrassKind kGrassKinds[] = {{1.0f, 6, 2.4f}, {0.9f, 4, 2.0f}, {0.8f, 8, 2.8f}};

constexpr const char* kSwayAnimation = "animation";

// A new grass material in the current set's grass color, registered with the manager so that every
// change of set recolors it.
std::shared_ptr<Material> MakeGrassMaterial(MaterialManager& materials, int number) {
    auto material = std::make_shared<Material>("Spread", "Grass " + std::to_string(number));
    const auto& sets = materials.colorSetScriptableObjects;
    const auto current = static_cast<size_t>(materials.ColorSetIndex());
    if (current < sets.size()) {
        material->SetColor(sets[current].grassColor);
    }
    materials.grassMats.push_back(material);
    return material;
}

std::shared_ptr<SkeletonData> MakeGrassData(const GrassKind& kind, int number, MaterialManager& materials) {
    auto data = std::make_shared<SkeletonData>("grass " + std::to_string(number),
                                               SkeletonLooks::Grass(glm::vec3(kind.grey), kind.bladeCount));
    data->AddAnimation(kSwayAnimation, kind.swaySeconds);
    data->material = MakeGrassMaterial(materials, number);
    return data;
}

} // namespace

GrassSpawner& BuildGrassSpawner(Scene& scene, MaterialManager& materials) {
    auto& spawner = scene.CreateObject("Grass Spawner").AddComponent<GrassSpawner>();
    spawner.grassSprites = {ArtLibrary::Get().Sprite("grass")};
    int number = 1;
    for (const GrassKind& kind : kGrassKinds) {
        spawner.grassAnimations.push_back(MakeGrassData(kind, number++, materials));
    }
    return spawner;
}

SpriteShadow& AddSpriteShadow(SceneObject& owner, float scaleMultiplier, glm::vec4 color) {
    auto& shadow = owner.AddComponent<SpriteShadow>();
    shadow.scaleMultiplier = scaleMultiplier;
    shadow.shadowColor = color;
    return shadow;
}

} // namespace rimshot
