// The progress record in play: what a run adds to it, what the player reset keeps, and the lives it gives.

#include "Scenario.h"
#include "content/ContentFiles.h"

#include "platform/core/Scene.h"
#include "progress/DifficultyManager.h"
#include "progress/ProgressManager.h"
#include "progress/SaveRecords.h"
#include "progress/StateSerializer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <map>

#include <optional>
#include <string>

namespace rimshot::testing {
namespace {

// The record in the scene's save file, or nothing.
template <class Record>
std::optional<Record> Stored(Scenario& run, const char* fileName) {
    // A save may still be on its way to storage; without this wait the read could return the
    // previous bytes or none.
    StateSerializer::WaitForPendingWrites();
    const std::optional<std::string> bytes = run.GetScene().storage.Read(fileName);
    if (!bytes) {
        return std::nullopt;
    }
    // The decoded value is a variant, so a file that holds another kind of record makes std::get
    // throw and the test fail.
    return std::get<Record>(SaveRecords::Decode(*bytes));
}

// Stores the records, then loads the scene again as a restart of the game does.
void RestartWith(Scenario& run, const ProgressData& progress, const std::optional<PlayerData>& player = {}) {
    // Both saves come before the reload, because the new scene takes its records from them.
    // Without a player argument that file stays as the scene left it.
    StateSerializer::SaveData(progress, ProgressManager::saveFileName);
    if (player) {
        StateSerializer::SaveData(*player, DifficultyManager::saveFileName);
    }
    // The count before the request proves that the step really loaded the scene. A failed
    // assertion here ends only this helper; the calling test goes on.
    const int loads = run.GetScene().LoadCount();
    run.GetScene().RequestReload();
    run.Step();
    ASSERT_EQ(run.GetScene().LoadCount(), loads + 1);
    run.Step(); // the new scene's components start
}

TEST(ProgressDuringPlay, RunsAndWiresAreCountedAndTheBestScoreFollowsTheLevelScore) {
    Scenario run;
    // Dumps the state anew at each call, so every check sees the figures of that moment.
    const auto progress = [&run](const char* figure) { return run.State()["progressData"][figure]; };
    run.StartRun();
    EXPECT_EQ(progress("AccumulativeGameStarts"), 1);
    // Taken after the start of the run, so the checks below count the landings alone: from a
    // baseline of 5 they expect 6, 7 and 8.
    const int wires = progress("AccumulativeWires");

    for (int landing = 1; landing <= 3; ++landing) {
        run.Land();
        EXPECT_EQ(progress("AccumulativeWires"), wires + landing);
    }
    const int score = run.State()["score"];
    ASSERT_GT(score, 0);
    EXPECT_EQ(progress("MaxScore"), score);
    // The best score is already in the file in the middle of the run, before any end screen.
    EXPECT_EQ(Stored<ProgressData>(run, "ProgressData.sav")->MaxScore, score);
    EXPECT_EQ(ProgressManager::LastMaxScore, 0) << "the end screen compares with the best before the run";

    // A record without resets gives two lives: after the first failure play resumes within 120
    // steps, and the second ends the run.
    run.Fail();
    ASSERT_TRUE(run.StepUntil([&] { return run.Mode() == GameMode::Playing; }, 120));
    run.Fail();
    ASSERT_EQ(run.Mode(), GameMode::End);
    ASSERT_TRUE(run.Press("Restart Button"));
    run.Step();
    EXPECT_EQ(ProgressManager::LastMaxScore, score);

    run.StartRun();
    EXPECT_EQ(progress("AccumulativeGameStarts"), 2);
    run.Land();
    // One landing has to score less than the three before it, otherwise the next check would prove
    // nothing.
    ASSERT_LT(run.State()["score"], score);
    EXPECT_EQ(progress("MaxScore"), score) << "a lower score leaves the best";
}

TEST(PlayerReset, KeepsTheProgressRecordRaisesResetCountByOneAndStartsOverWithOneMoreLife) {
    Scenario run;
    ProgressData progress;
    // The figures are all nonzero, so a reset that cleared one of them would show. ResetCount
    // stays at its default and is expected to become 1.
    progress.MaxScore = 50;
    progress.MaxLevel = 31;
    progress.AccumulativeWires = 400;
    progress.AccumulativeGameStarts = 20;
    progress.MaxConsecutivePlayDays = 3;
    progress.skinVideosWatched = {{1, 2}, {4, 0}};
    progress.skinNotifications = {{1, false}, {4, true}};
    PlayerData player;
    // Level 30 is enough for the first reset to be on offer; after it the next one waits for level
    // 40.
    player.currentLevel = 30;
    RestartWith(run, progress, player);
    ASSERT_EQ(run.State()["level"], 30);
    ASSERT_TRUE(DifficultyManager::instance->CheckForResetAvailability());
    // Copied after the reload, so it already holds whatever loading added to the record, and the
    // reset may change nothing but ResetCount.
    nlohmann::ordered_json expected = run.State()["progressData"];
    EXPECT_EQ(run.State()["health"], 2);

    LogCapture log;
    const int loads = run.GetScene().LoadCount();
    DifficultyManager::instance->ResetPlayerData();
    // Has to be checked before the next step, since the reloaded scene writes a new player file at
    // once.
    EXPECT_FALSE(Stored<PlayerData>(run, "PlayerData.sav")) << "removed before the scene is loaded again";
    EXPECT_TRUE(log.Contains("Saved files removed."));
    run.Step(2);
    ASSERT_EQ(run.GetScene().LoadCount(), loads + 1);

    expected["ResetCount"] = 1;
    EXPECT_EQ(run.State()["progressData"], expected);
    const std::optional<ProgressData> stored = Stored<ProgressData>(run, "ProgressData.sav");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->ResetCount, 1);
    EXPECT_EQ(stored->MaxScore, 50);
    EXPECT_EQ(stored->AccumulativeWires, 400);
    // The grid gave every other skin of the catalogue its entries.
    std::map<int32_t, int32_t> videos = progress.skinVideosWatched;
    std::map<int32_t, bool> notifications = progress.skinNotifications;
    for (const SkinScriptableObject& skin : GameContent::Get().skins) {
        // try_emplace leaves existing entries alone: skin 1 keeps its 2 videos and skin 4 its 0,
        // while the other skins get 0.
        videos.try_emplace(skin.id, 0);
        notifications.try_emplace(skin.id, true);
    }
    EXPECT_EQ(stored->skinVideosWatched, videos);
    // For notifications the two seeded values and the number of entries are compared, not the
    // values the other skins were given.
    for (const auto& [id, shown] : progress.skinNotifications) {
        EXPECT_EQ(stored->skinNotifications.at(id), shown) << id;
    }
    EXPECT_EQ(stored->skinNotifications.size(), notifications.size());

    const std::optional<PlayerData> restarted = Stored<PlayerData>(run, "PlayerData.sav");
    ASSERT_TRUE(restarted) << "the new player record is saved at once";
    EXPECT_EQ(restarted->currentLevel, 1);
    EXPECT_EQ(run.State()["level"], 1);
    EXPECT_EQ(run.State()["health"], 3);
    EXPECT_EQ(DifficultyManager::instance->GetLevelForNextReset(), 40);
}

TEST(StartingLives, AreTheStoredResetCountPlusTwo) {
    const struct {
        int32_t resets;
        // Four resets give 4 + 2 = 6 lives; a negative count is taken as zero, so -3 gives 2 and
        // not -1.
        int lives;
    } cases[] = {{0, 2}, {1, 3}, {4, 6}, {-3, 2}}; // the last from an edited file
    Scenario run;
    for (const auto& c : cases) {
        ProgressData progress;
        progress.ResetCount = c.resets;
        RestartWith(run, progress);
        EXPECT_EQ(run.State()["health"], c.lives) << c.resets << " resets";
    }
}

} // namespace
} // namespace rimshot::testing
