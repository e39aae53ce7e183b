#include "look/FadeInImageAnimation.h"

namespace rimshot {

void FadeInImageAnimation::OnCreate() {}

void FadeInImageAnimation::Animate() {}

void FadeInImageAnimation::AnimateBackwards() {}

void FadeInImageAnimation::SetColor(glm::vec4 newColor) {
    (void)newColor;
}

} // namespace rimshot
