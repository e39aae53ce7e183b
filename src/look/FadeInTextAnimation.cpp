#include "look/FadeInTextAnimation.h"

namespace rimshot {

void FadeInTextAnimation::OnCreate() {}

void FadeInTextAnimation::Animate() {}

void FadeInTextAnimation::AnimateBackwards() {}

void FadeInTextAnimation::SetColor(glm::vec4 newColor) {
    (void)newColor;
}

} // namespace rimshot
