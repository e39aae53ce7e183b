#include "look/MoveInFromOutside.h"

namespace rimshot {

void MoveInFromOutside::OnCreate() {}

void MoveInFromOutside::Animate() {}

void MoveInFromOutside::AnimateBackwards() {}

} // namespace rimshot
