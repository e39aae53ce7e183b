#include "look/FadeInTextOutline.h"

namespace rimshot {

void FadeInTextOutline::OnCreate() {}

void FadeInTextOutline::Animate() {}

void FadeInTextOutline::AnimateBackwards() {}

} // namespace rimshot
