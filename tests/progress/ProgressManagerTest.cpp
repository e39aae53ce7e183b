// The progress record's operations in a small scene: the progress and difficulty managers with the
// spawners they call, on a data folder of their own. What reaches the save file is read back from it.

#include "progress/ProgressManager.h"

#include "field/HorizontalLineSpawner.h"
#include "field/PlatformSpawner.h"
#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "progress/ComboManager.h"
#include "progress/DifficultyManager.h"
#include "progress/SaveRecords.h"
#include "progress/StateSerializer.h"
#include "support/Harness.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <optional>

namespace rimshot {
namespace {

using namespace std::chrono_literals;

// The length of one frame in seconds, at 60 frames per second.
constexpr float kFrame = 1.0f / 60.0f;
constexpr std::string_view kProgressFile = "ProgressData.sav";

// The progress manager is created first so that its record is loaded before the difficulty manager
// starts and applies the day rule to it. The spawners come before the managers because the
// difficulty manager is given references to them.
void BuildManagers(Scene& built, bool withProgressManager) {
    if (withProgressManager) {
        built.CreateObject("Progress Manager").AddComponent<ProgressManager>();
    }
    SceneObject& spawners = built.CreateObject("Spawners");
    PlatformSpawner& platforms = spawners.AddComponent<PlatformSpawner>();
    HorizontalLineSpawner& lines = spawners.AddComponent<HorizontalLineSpawner>();
    lines.platformSpawner = platforms;
    SceneObject& managers = built.CreateObject("Managers");
    managers.AddComponent<ComboManager>();
    DifficultyManager& difficulty = managers.AddComponent<DifficultyManager>();
    difficulty.horizontalLineSpawner = lines;
    difficulty.platformSpawner = platforms;
}

// The progress record and the difficulty manager are reached through statics, so loading a scene
// is what sets them up. A test calls Load first, then acts through Live and Difficulty, and reads
// the outcome with Stored or FileExists.
class Progress : public ::testing::Test {
protected:
    // The folder is set before anything loads, so the saves of a test go to its own temporary
    // folder.
    Progress() { scene.storage.SetDataFolder(folder.Path()); }

    // Loads the scene, on the stored progress record when one is given.
    void Load(const std::optional<ProgressData>& stored = std::nullopt) {
        // The record is saved before the scene loads, so the manager finds it when it is created.
        if (stored) {
            StateSerializer::SaveData(*stored, ProgressManager::saveFileName);
        }
        scene.Load([](Scene& built) { BuildManagers(built, true); });
    }
    // A reload is carried out by the next frame, so one frame has to run before the new scene can
    // be checked.
    void Reload() {
        scene.RequestReload();
        RunFrame(scene, kFrame);
    }

    static ProgressData& Live() { return ProgressManager::ProgressData(); }
    // Looked up at each call because a reload creates a new manager. A reference kept across
    // Reload would point to the old one.
    DifficultyManager& Difficulty() { return *DifficultyManager::instance; }

    // The record in the save file; fails the test when there is none.
    ProgressData Stored() {
        StateSerializer::WaitForPendingWrites();
        const std::optional<std::string> bytes = scene.storage.Read(kProgressFile);
        // A plain expectation, because a fatal assertion cannot be used in a function that returns
        // a value. The default record lets the test go on.
        EXPECT_TRUE(bytes) << "no " << kProgressFile;
        return bytes ? std::get<ProgressData>(SaveRecords::Decode(*bytes)) : ProgressData{};
    }
    // Removes the save file, so that whether the next step saves shows in whether it comes back.
    void RemoveFile() {
        // A save still pending could otherwise write the file again after its removal and look
        // like a new save.
        StateSerializer::WaitForPendingWrites();
        ASSERT_TRUE(scene.storage.Remove(kProgressFile));
    }
    bool FileExists() {
        // After this wait, a missing file means that no save was made, not that one is still on
        // its way.
        StateSerializer::WaitForPendingWrites();
        return scene.storage.Exists(kProgressFile);
    }

    // The scene's helpers log what this small scene lacks (a camera, sorting layers).
    testing::LogCapture log;
    testing::TempFolder folder;
    // Declared after the folder, so the scene is destroyed before the folder is removed.
    Scene scene;
};

// Each AddScore adds 3 here, so from a stored best of 6 the second call equals it and the third
// beats it.
TEST_F(Progress, ANewBestScoreIsSavedAtEachRiseAndEquallingItWritesNothing) {
    ProgressData stored;
    stored.MaxScore = 6;
    Load(stored);
    EXPECT_EQ(ProgressManager::LastMaxScore, 6);

    // The file exists after the load, so it has to go before its absence can show that nothing was
    // saved.
    RemoveFile();
    Difficulty().AddScore(); // 3
    Difficulty().AddScore(); // 6, the best equalled
    EXPECT_FALSE(FileExists()) << "nothing new to save";
    EXPECT_EQ(Live().MaxScore, 6);

    Difficulty().AddScore(); // 9
    EXPECT_EQ(Live().MaxScore, 9);
    // The file that was removed is back, which shows that this rise was saved at once.
    EXPECT_EQ(Stored().MaxScore, 9);
    Difficulty().AddScore(); // 12
    EXPECT_EQ(Stored().MaxScore, 12);
    EXPECT_EQ(ProgressManager::LastMaxScore, 6) << "the best as the scene was loaded, for the end screen";

    // The reload reads the record again, so the best of 12 now becomes LastMaxScore while the
    // current score starts from 0.
    Reload();
    EXPECT_EQ(ProgressManager::LastMaxScore, 12);
    EXPECT_EQ(Difficulty().CurrentScore(), 0);
    RemoveFile();
    // The score is now 3, well below 12.
    Difficulty().AddScore();
    EXPECT_FALSE(FileExists()) << "a lower score of the next run leaves the best alone";
}

TEST_F(Progress, MaxLevelIsZeroUntilTheFirstLevelUpThenTheLevelReachedAndNeverLowered) {
    Load();
    EXPECT_EQ(Live().MaxLevel, 0);
    EXPECT_EQ(Stored().MaxLevel, 0);
    // The first level-up goes from level 1 to 2, so the stored best jumps from 0 to 2 and does not
    // take the value 1.
    Difficulty().LevelUp();
    EXPECT_EQ(Stored().MaxLevel, 2);
    Difficulty().LevelUp();
    EXPECT_EQ(Stored().MaxLevel, 3);

    // Back at level 1, the best level stays.
    Difficulty().ResetPlayerData();
    // The scene is loaded again so that play starts from the reset player data; the assertion
    // below confirms level 1.
    Reload();
    ASSERT_EQ(Difficulty().CurrentLevel(), 1);
    // This reaches level 2, below the best of 3, which must stay.
    Difficulty().LevelUp();
    EXPECT_EQ(Stored().MaxLevel, 3);
}

TEST_F(Progress, EachCountGrowsByOneAndIsSavedAtOnce) {
    // Each operation is paired with a pointer to the field it should change, so one loop can check
    // all three.
    const struct {
        const char* name;
        std::function<void()> operation;
        int32_t ProgressData::*count;
    } cases[] = {
        {"wires", ProgressManager::IncrementWires, &ProgressData::AccumulativeWires},
        {"game starts", ProgressManager::IncrementGameStart, &ProgressData::AccumulativeGameStarts},
        {"resets", ProgressManager::IncrementResetCount, &ProgressData::ResetCount},
    };
    ProgressData stored;
    stored.AccumulativeWires = 41;
    stored.AccumulativeGameStarts = 7;
    stored.ResetCount = 2;
    Load(stored);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t before = Live().*c.count;
        c.operation();
        EXPECT_EQ(Live().*c.count, before + 1);
        EXPECT_EQ(Stored().*c.count, before + 1);
    }
    // All three ran once on the same record, so 41, 7 and 2 must be 42, 8 and 3. An operation that
    // touched another count would leave one of them off.
    const ProgressData after = Stored();
    EXPECT_EQ(after.AccumulativeWires, 42) << "each operation changes its own count only";
    EXPECT_EQ(after.AccumulativeGameStarts, 8);
    EXPECT_EQ(after.ResetCount, 3);
}

// Adding one to the int32_t maximum would overflow, which is undefined for signed integers, so the
// count has to stop at 2147483647.
TEST_F(Progress, ACountAlreadyAtTheTopOfItsRangeStaysThere) {
    ProgressData stored;
    stored.AccumulativeWires = std::numeric_limits<int32_t>::max();
    Load(stored);
    ProgressManager::IncrementWires();
    EXPECT_EQ(Stored().AccumulativeWires, std::numeric_limits<int32_t>::max());
}

TEST_F(Progress, TheRateUsMomentMovesToNowAndIsSaved) {
    ProgressData stored;
    // Thirty days back is far outside the one-minute limit below, so an unchanged date cannot
    // pass.
    stored.LastRateUsShowDateTime = std::chrono::system_clock::now() - 24h * 30;
    Load(stored);
    ProgressManager::UpdateLastRateUsShow();
    const auto sinceShown = std::chrono::system_clock::now() - Stored().LastRateUsShowDateTime;
    // The small negative margin allows for a slight step back of the clock between the two
    // readings.
    EXPECT_GE(sinceShown, -1ms);
    EXPECT_LT(sinceShown, 1min);
}

TEST_F(Progress, TheBestStreakFollowsTheDayRuleAndABrokenStreakLeavesIt) {
    Load();
    const auto now = PlayerData::Clock::now();
    // A reference to the manager's live record, so the streak and date set here are the ones the
    // day rule sees.
    PlayerData& record = Difficulty().playerData;
    record.consecutiveDays = 4;
    record.lastPlayDateTime = now - 30h;
    // With 30 hours since the last play, the streak goes from 4 to 5 and becomes the stored best.
    Difficulty().CheckConsecutiveDays(now);
    EXPECT_EQ(Stored().MaxConsecutivePlayDays, 5);

    // Sixty hours after the previous check is too long a gap, so the streak falls to 0 while the
    // best stays at 5.
    Difficulty().CheckConsecutiveDays(now + 60h); // the streak is broken
    ASSERT_EQ(Difficulty().ConsecutivePlayDays(), 0);
    EXPECT_EQ(Stored().MaxConsecutivePlayDays, 5);
}

// The level depends on the stored count: none needs level 30, one needs 40 and nine need 150. Ten
// gives 0, and a negative count is treated like none.
TEST_F(Progress, TheNextResetNeedsTheLevelOfTheStoredResetCount) {
    const struct {
        int32_t resets;
        int level;
    } cases[] = {{0, 30}, {1, 40}, {9, 150}, {10, 0}, {-4, 30}};
    for (const auto& c : cases) {
        ProgressData stored;
        stored.ResetCount = c.resets;
        StateSerializer::SaveData(stored, ProgressManager::saveFileName);
        // The first case loads the scene and the later ones reload it, so each record saved above
        // is read by a new manager.
        if (scene.LoadCount() == 0) {
            Load();
        } else {
            Reload();
        }
        EXPECT_EQ(Difficulty().GetLevelForNextReset(), c.level) << c.resets << " resets";
    }
}

// The operations are static and can be called with no manager in the scene. They must then leave
// the record at its defaults and write nothing.
TEST(ProgressWithoutManager, OperationsChangeNothingAndWriteNoFile) {
    testing::LogCapture log;
    testing::TempFolder folder;
    {
        // A scene that had a manager leaves no figures behind for the next.
        Scene earlier;
        earlier.storage.SetDataFolder(folder.Path());
        earlier.Load([](Scene& built) { BuildManagers(built, true); });
        // Leaves a count of 1 in the shared record, which would still be there below if ending the
        // scene did not clear it.
        ProgressManager::IncrementResetCount();
        ASSERT_EQ(ProgressManager::ProgressData().ResetCount, 1);
    }
    // The first scene's saves are finished before the second folder comes into use.
    StateSerializer::WaitForPendingWrites();
    // A fresh folder, so the file saved by the first scene cannot be mistaken for one written
    // here.
    testing::TempFolder otherFolder;
    Scene scene;
    scene.storage.SetDataFolder(otherFolder.Path());
    scene.Load([](Scene& built) { BuildManagers(built, false); });
    EXPECT_EQ(ProgressManager::ProgressData().ResetCount, 0);

    // The score and the level-up reach the progress record through the difficulty manager, the
    // operations after them directly.
    DifficultyManager::instance->AddScore();
    DifficultyManager::instance->LevelUp();
    ProgressManager::IncrementWires();
    ProgressManager::IncrementGameStart();
    ProgressManager::IncrementResetCount();
    ProgressManager::UpdateLastRateUsShow();
    ProgressManager::Save();
    // A save made by mistake would be on disk after this, so the check for the file cannot miss
    // it.
    StateSerializer::WaitForPendingWrites();

    const ProgressData& record = ProgressManager::ProgressData();
    EXPECT_EQ(record.MaxScore, 0);
    EXPECT_EQ(record.MaxLevel, 0);
    EXPECT_EQ(record.AccumulativeWires, 0);
    EXPECT_EQ(record.AccumulativeGameStarts, 0);
    EXPECT_EQ(record.ResetCount, 0);
    EXPECT_FALSE(scene.storage.Exists(kProgressFile));
    // Level 30 is the answer for no resets, so the count of 1 from the first scene does not affect
    // the difficulty manager either.
    EXPECT_EQ(DifficultyManager::instance->GetLevelForNextReset(), 30);
}

} // namespace
} // namespace rimshot
