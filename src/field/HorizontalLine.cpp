#include "field/HorizontalLine.h"

#include "field/PlatformManager.h"
#include "flow/ScreenManager.h"
#include "look/MaterialManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/PostEffects.h"
#include "platform/render/SpriteRenderer.h"

#include <string>

namespace rimshot {

void HorizontalLine::OnCreate() {
    SceneObject& self = Owner();
    self.SetLayer("Horizontal Line");

    SpriteRenderer& bar = self.AddComponent<SpriteRenderer>();
    bar.SetSortingLayer("Horizontal Line");
    bar.drawMode = SpriteDrawMode::Sliced;
    spriteRenderer = bar;

    Scene& scene = GetScene();
    platformManager = scene.FindObjectOfType<PlatformManager>();
    postProcessVolume = scene.FindObjectOfType<PostProcessVolume>();
    postProcessLayer = scene.FindObjectOfType<PostProcessLayer>();
}

void HorizontalLine::SetupLine(float posY, Ref<MaterialManager> materials, Template emitterPrefab,
                               std::shared_ptr<Sprite> sprite, Template breakPrefab) {
    emitterOnDestroyPrefab = std::move(emitterPrefab);
    lineBreakPrefab = std::move(breakPrefab);
    materialManager = materials;
    GetTransform().SetPosition({0.0f, posY, 0.0f});

    // Twice the view's width, so that the bar still spans the field when the view shakes.
    const float width =
        2.0f * (ScreenManager::RightBorder(GetScene()) - ScreenManager::LeftBorder(GetScene()));
    if (SpriteRenderer* bar = spriteRenderer.Get()) {
        bar->sprite = std::move(sprite);
        bar->size = {width, kBarHeight};
        // The line wears the color the world takes when it breaks.
        if (MaterialManager* manager = materialManager.Get()) {
            bar->SetSharedMaterial(manager->GetNextMat());
        }
    }

    // The wire's ray finds the line through this collider.
    BoxCollider& collider = Owner().AddComponent<BoxCollider>(glm::vec2(width, kColliderHeight));
    collider.isTrigger = true;
}

void HorizontalLine::Trigger(glm::vec2 point) {
    Log::Info("HorizontalLine: \"" + Owner().name + "\" broken at (" + std::to_string(point.x) + ", " +
              std::to_string(point.y) + ")");
    SpawnLines(point);
    // A line breaks once: it leaves the scene at the end of this frame.
    GetScene().Destroy(Owner());
}

void HorizontalLine::SpawnLines(glm::vec2 /*point*/) {}

} // namespace rimshot
