#pragma once

#include "look/AnimationBase.h"
#include "platform/core/Ref.h"

#include <glm/vec4.hpp>

namespace rimshot {

class UiText;

// Fades a text's color to colorTo and back to the color it had at creation.
class FadeInTextMeshUIAnimation : public AnimationBase {
public:
    glm::vec4 colorTo{1.0f, 1.0f, 1.0f, 1.0f};
    Ref<UiText> textMesh;
    // The color at creation: where AnimateBackwards leads.
    glm::vec4 cachedColor{1.0f};

    void Animate() override;
    void AnimateBackwards() override;

protected:
    bool CacheStart() override;
};

} // namespace rimshot
