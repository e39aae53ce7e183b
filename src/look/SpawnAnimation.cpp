#include "look/SpawnAnimation.h"

namespace rimshot {

void SpawnAnimation::OnCreate() {}

void SpawnAnimation::Animate() {}

void SpawnAnimation::AnimateBackwards() {}

} // namespace rimshot
