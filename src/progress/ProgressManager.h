#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "progress/ProgressData.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace rimshot {

class SkinManager;

// The player's all-time figures (bests, totals, resets), the rate-us timing and the per-skin counters,
// saved as "ProgressData" after every change. A scene component whose state is all static, so every
// part of the game reaches it without a reference.
//
// The record belongs to the scene that loaded it: it is read from the file when the manager is
// created, at every scene load. While no manager is live (between scenes, or in a scene built without
// one) the record holds the defaults and the operations change nothing, so no other folder's file is
// ever written with it.
class ProgressManager : public Component {
public:
    static Ref<ProgressManager> instance;
    static constexpr std::string_view saveFileName = "ProgressData";

    // MaxScore as it stood when the scene was loaded: the end screen announces a new best against it.
    static inline int LastMaxScore = 0;
    // The scene's skin manager, which re-checks the skin challenges after each change of a figure; it
    // links itself at its creation. Empty in a scene without skins.
    static inline Ref<SkinManager> skinManager;

    // The live record. Changes made through it directly (the skin maps) reach the file with the next
    // Save, and are lost if the scene is loaded again before it.
    static rimshot::ProgressData& ProgressData() { return record; }

    // Loads the record, or starts and saves a new one. Comes before any other component's creation
    // that touches the record.
    void OnCreate() override;
    // Waits until every save asked for is on disk, then lets the record go.
    void OnDestroy() override;

    static void Save();
    // A scoring success: a new best in-level score is saved and sent to the leaderboard.
    static void UpdateScoreProgress();
    // A level-up: a new best level is saved.
    static void UpdateLevelProgress();
    // The day rule changed the streak: a new best streak is saved.
    static void UpdateConsecutivePlayDays();
    // A successful wire, before its success handlers run.
    static void IncrementWires();
    // The start of each run.
    static void IncrementGameStart();
    static void IncrementResetCount();
    // The menu showed the rate-us panel.
    static void UpdateLastRateUsShow();

private:
    static bool IsLoaded();
    static void LoadRecord();
    // Sets the best to the figure reached and saves, when the figure is higher; true when it was.
    static bool RaiseBest(int32_t& best, std::optional<int32_t> reached);
    // Adds one to the figure, saves and re-checks the challenges; false when no record is loaded.
    static bool AddOne(int32_t& figure);
    static void RecheckChallenges();

    static inline rimshot::ProgressData record;
};

} // namespace rimshot
