#pragma once

#include "progress/Saturating.h"
#include "progress/WallClock.h"

#include <chrono>
#include <cstdint>

namespace rimshot {

// The player's own record: the level being played, the losses since the last level-up, the best bar
// progress of a lost run at this level and the consecutive-days state. Saved as "PlayerData"; the
// fields stand in the order the save file keeps them.
struct PlayerData {
    using Clock = std::chrono::system_clock;

    int32_t currentLevel = 1;
    // Reference moment of the consecutive-days rule; the moment the record is made.
    Clock::time_point lastPlayDateTime = WallClockNow();
    int32_t consecutiveDays = 0;
    float maxLevelProgress = 0.0f;

    // Runs lost since the last level-up.
    int32_t LossCount() const { return lossCount; }
    void SetLossCount(int32_t value) { lossCount = value; }

    // A level was completed: the loss history of the level starts over.
    void Won() {
        maxLevelProgress = 0.0f;
        lossCount = 0;
    }
    // A run was lost.
    void Lost() { lossCount = PlusOneSaturated(lossCount); }

private:
    int32_t lossCount = 0;
};

} // namespace rimshot
