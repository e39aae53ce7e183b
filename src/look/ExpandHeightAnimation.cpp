#include "look/ExpandHeightAnimation.h"

namespace rimshot {

void ExpandHeightAnimation::OnCreate() {}

void ExpandHeightAnimation::Animate() {}

void ExpandHeightAnimation::AnimateBackwards() {}

} // namespace rimshot
