/*
 * Raises the multiplier by one per CheckForCombo, and OnUpdate drops it to 1 once the window since
 * that call has elapsed.
 */
#include "progress/ComboManager.h"

#include "platform/core/Scene.h"

#include <algorithm>

namespace rimshot {

Ref<ComboManager> ComboManager::instance;

void ComboManager::OnCreate() {
    instance = this;
    comboMultiplier = 1;
}

void ComboManager::OnUpdate() {
    if (GetScene().time.time - lastComboTime >= timeDeltaForCombo) {
        comboMultiplier = 1;
    }
}

void ComboManager::CheckForCombo() {
    lastComboTime = GetScene().time.time;
    comboMultiplier = std::min(comboMultiplier + 1, MaxComboMultiplier);
}

void ComboManager::ResetCombo() {
    comboMultiplier = 1;
}

void ComboManager::SetCombo(int number) {
    // Not limited by MaxComboMultiplier, and leaves the timer as it was.
    comboMultiplier = number;
}

} // namespace rimshot
