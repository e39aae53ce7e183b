#include "look/FadeInTextMeshUIAnimation.h"

namespace rimshot {

void FadeInTextMeshUIAnimation::OnCreate() {}

void FadeInTextMeshUIAnimation::Animate() {}

void FadeInTextMeshUIAnimation::AnimateBackwards() {}

} // namespace rimshot
