#include "look/DespawnAnimation.h"

namespace rimshot {

void DespawnAnimation::OnCreate() {}

void DespawnAnimation::Animate() {}

} // namespace rimshot
