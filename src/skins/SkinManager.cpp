#include "skins/SkinManager.h"

namespace rimshot {

void SkinManager::ToggleSelection(bool /*show*/) {}

} // namespace rimshot
