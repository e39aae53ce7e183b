#include "progress/ProgressManager.h"

namespace rimshot {

void ProgressManager::Save() {}

void ProgressManager::UpdateScoreProgress() {}

void ProgressManager::UpdateLevelProgress() {}

void ProgressManager::UpdateConsecutivePlayDays() {}

void ProgressManager::IncrementWires() {}

void ProgressManager::IncrementGameStart() {}

void ProgressManager::IncrementResetCount() {}

void ProgressManager::UpdateLastRateUsShow() {}

} // namespace rimshot
