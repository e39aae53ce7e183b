/*
 * Builds the shadow once at start: a child object is placed and scaled first, then given a
 * renderer with the owner's sprite but its own color and sorting layer.
 */
#include "look/SpriteShadow.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"

namespace rimshot {

void SpriteShadow::OnStart() {
    SceneObject& shadow = MakeShadowObject();
    DressShadow(shadow);
    shadowGO = &shadow;
}

SceneObject& SpriteShadow::MakeShadowObject() {
    SceneObject& shadow = GetScene().CreateObject("Shadow", &GetTransform());
    // The offset is in world units, whatever the owner's turn or scale: (2, 3, 0) becomes (1.9,
    // 2.9, 0) with the default.
    shadow.transform.SetPosition(shadow.transform.Position() - shadowOffset);
    // Relative to the parent, so a scaleMultiplier of 0.1 makes the shadow 1.1 times the owner's
    // size.
    shadow.transform.SetLocalScale(glm::vec3(1.0f + scaleMultiplier));
    return shadow;
}

void SpriteShadow::DressShadow(SceneObject& shadow) {
    auto& renderer = shadow.AddComponent<SpriteRenderer>();
    if (const SpriteRenderer* own = GetComponent<SpriteRenderer>()) {
        renderer.sprite = own->sprite;
    } else {
        Log::Error("SpriteShadow on \"" + Owner().name +
                   "\": the object has no sprite renderer to copy, so "
                   "its shadow shows nothing");
    }
    renderer.color = shadowColor;
    renderer.SetSortingLayer("Shadow");
    spriteRenderer = &renderer;
}

} // namespace rimshot
