#pragma once

#include "look/AnimationBase.h"
#include "platform/core/Ref.h"

#include <glm/vec4.hpp>

namespace rimshot {

class UiText;

// Fades a text's color to colorTo and back to the color it had at creation.
class FadeInTextAnimation : public AnimationBase {
public:
    glm::vec4 colorTo{1.0f, 1.0f, 1.0f, 1.0f};
    Ref<UiText> text;
    // The color at creation: where AnimateBackwards leads.
    glm::vec4 cachedColor{1.0f};

    void Animate() override;
    void AnimateBackwards() override;
    // Takes the red, green and blue of both targets (colorTo and cachedColor) from the color, keeping
    // both alphas; the current color stays as it is.
    void SetColor(glm::vec4 newColor);

protected:
    bool CacheStart() override;
};

} // namespace rimshot
