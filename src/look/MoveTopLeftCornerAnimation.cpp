#include "look/MoveTopLeftCornerAnimation.h"

namespace rimshot {

void MoveTopLeftCornerAnimation::OnCreate() {}

void MoveTopLeftCornerAnimation::Animate() {}

void MoveTopLeftCornerAnimation::AnimateBackwards() {}

} // namespace rimshot
