#pragma once

#include "platform/core/Component.h"

namespace rimshot {

// The all-time progress record and its save file; a scene component whose state is all static, so
// every part of the game reaches it without a reference. For now the operations do nothing: the
// record and its file come later.
class ProgressManager : public Component {
public:
    // Best score of the progress record as it stood when the scene was loaded.
    static inline int LastMaxScore = 0;

    static void Save();
    static void UpdateScoreProgress();
    static void UpdateLevelProgress();
    static void UpdateConsecutivePlayDays();
    static void IncrementWires();
    static void IncrementGameStart();
    static void IncrementResetCount();
    static void UpdateLastRateUsShow();
};

} // namespace rimshot
