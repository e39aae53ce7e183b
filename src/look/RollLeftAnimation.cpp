#include "look/RollLeftAnimation.h"

namespace rimshot {

void RollLeftAnimation::Animate() {}

} // namespace rimshot
