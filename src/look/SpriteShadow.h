#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace rimshot {

class SpriteRenderer;

// A drop shadow under its object's sprite: a child "Shadow" a little down and to the left, larger by
// scaleMultiplier, in one flat color. Made once before the first frame; it then follows its owner, but a
// later change of the owner's sprite is not copied.
class SpriteShadow : public Component {
public:
    Ref<SceneObject> shadowGO;          // made before the first frame
    Ref<SpriteRenderer> spriteRenderer; // the shadow's renderer
    float scaleMultiplier = 0.0f;       // the shadow is 1 + scaleMultiplier times its owner's size
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec3 shadowOffset{0.1f, 0.1f, 0.0f}; // taken from the shadow's world position

    void OnStart() override;

private:
    SceneObject& MakeShadowObject();
    void DressShadow(SceneObject& shadow);
};

} // namespace rimshot
