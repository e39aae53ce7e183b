// The two save files of the real game scene across program runs: made at the first launch, read again
// at the next, and what happens to a file that is damaged or holds the other record.

#include "content/Bot.h"
#include "content/GameScene.h"
#include "platform/core/Scene.h"
#include "progress/ProgressManager.h"
#include "progress/SaveRecords.h"
#include "progress/StateSerializer.h"
#include "support/Harness.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace rimshot {
namespace {

using namespace std::chrono_literals;
using testing::Harness;
using testing::LogCapture;
using testing::TempFolder;

// Both names are relative to the data folder. A damaged file is kept beside them under the same
// name with ".corrupt" added.
constexpr const char* kProgressFile = "ProgressData.sav";
constexpr const char* kPlayerFile = "PlayerData.sav";

// The game as one program run on the given data folder, as --data-dir gives it. The storage can be prepared
// before anything is read.
std::unique_ptr<Harness> LaunchOn(const std::filesystem::path& folder,
                                  const std::function<void(Storage&)>& prepare = {}) {
    // Folder and preparation are captured by value because the builder outlives this call and can
    // run again when the scene reloads. The folder check keeps the setup to the first build. Its
    // order matters: folder, then preparation, then prefs, and only then the game scene, so that
    // nothing is read from elsewhere or before the preparation.
    return std::make_unique<Harness>([folder, prepare](Scene& scene) {
        if (scene.storage.DataFolder() != folder) {
            scene.storage.SetDataFolder(folder);
            if (prepare) {
                prepare(scene.storage);
            }
            scene.prefs.Open(&scene.storage);
        }
        BuildGameScene(scene);
    });
}

// Ends the program run.
void Quit(std::unique_ptr<Harness>& run) {
    // Destroys the harness and leaves the pointer null, so anything needed from the run's state
    // must be taken before.
    run.reset();
}

// What another program would read from the file now.
std::optional<std::string> ReadFileAsIs(const std::filesystem::path& folder, const std::string& name) {
    // A Storage of its own sees only what is on disk, and read failures injected into a run's
    // storage do not affect it. The result is empty when there is no such file.
    Storage storage;
    storage.SetDataFolder(folder);
    return storage.Read(name);
}

// The file once every save asked for so far is on disk.
std::optional<std::string> ReadFile(const std::filesystem::path& folder, const std::string& name) {
    // Saves may still be under way when the game has asked for them; without the wait a test could
    // read the previous contents or no file.
    StateSerializer::WaitForPendingWrites();
    return ReadFileAsIs(folder, name);
}

void WriteFile(const std::filesystem::path& folder, const std::string& name, const std::string& bytes) {
    Storage storage;
    storage.SetDataFolder(folder);
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with the
    // failure recorded.
    ASSERT_TRUE(storage.WriteAtomically(name, bytes));
}

std::string Encoded(const SaveRecords::Record& record) {
    std::string bytes;
    SaveRecords::Encode(record, bytes);
    return bytes;
}

// A missing file is reported as a failure and yields a default record, so the caller's checks
// still run. A file that holds the other kind of record makes std::get throw, which also fails the
// test.
template <class Record>
Record StoredRecord(const std::filesystem::path& folder, const std::string& name) {
    const std::optional<std::string> bytes = ReadFile(folder, name);
    if (!bytes) {
        ADD_FAILURE() << "no " << name;
        return {};
    }
    return std::get<Record>(SaveRecords::Decode(*bytes));
}

bool IsRecent(std::chrono::system_clock::time_point moment) {
    const auto age = std::chrono::system_clock::now() - moment;
    // The exact moment a record was made is unknown to the tests, so a window stands in for it:
    // less than five minutes old, or less than one second ahead of the clock.
    return age > -1s && age < 5min;
}

// Holds after a launch and also after idle frames: starting the program does not count as a game
// start, and without taps no figure rises.
void ExpectNewProgressRecord(const ProgressData& record) {
    EXPECT_EQ(record.MaxScore, 0);
    EXPECT_EQ(record.MaxLevel, 0);
    EXPECT_EQ(record.AccumulativeWires, 0);
    EXPECT_EQ(record.AccumulativeGameStarts, 0);
    EXPECT_EQ(record.MaxConsecutivePlayDays, 0);
    EXPECT_EQ(record.ResetCount, 0);
    EXPECT_TRUE(IsRecent(record.LastRateUsShowDateTime));
    EXPECT_TRUE(record.skinVideosWatched.empty());
    EXPECT_TRUE(record.skinNotifications.empty());
}

// The day count of a new record is 0 and its last play moment is the present, so the day rule has
// nothing to add at the first launch.
void ExpectNewPlayerRecord(const PlayerData& record) {
    EXPECT_EQ(record.currentLevel, 1);
    EXPECT_TRUE(IsRecent(record.lastPlayDateTime));
    EXPECT_EQ(record.consecutiveDays, 0);
    EXPECT_EQ(record.maxLevelProgress, 0.0f);
    EXPECT_EQ(record.LossCount(), 0);
}

// The bot plays as --bot does: it looks before every frame, taps through the runner and has the controls
// it presses clicked.
void PlayWithBot(Harness& run, long frames) {
    Bot bot;
    const GameDefinition game = MakeGameDefinition();
    Input& input = run.GetScene().input;
    for (long frame = 0; frame < frames; ++frame) {
        // Cleared before the bot looks, so that a set flag afterwards means a tap asked for in
        // this frame.
        input.touchBegan = false;
        bot.BeforeFrame(run.GetScene());
        game.pressControls(run.GetScene());
        if (input.touchBegan) {
            // The flag is only the request. It is taken back and passed on as run.Tap(), so the
            // touch reaches the game once and by the runner's own path.
            input.touchBegan = false;
            run.Tap();
        }
        run.Step();
    }
}

TEST(FirstLaunch, WritesBothSaveFilesWithTheDefaultsOfTheirRecords) {
    TempFolder folder;
    auto run = LaunchOn(folder.Path());
    // The files are read while the run is still going, so they have to be written at launch and
    // not only on quitting.
    ExpectNewProgressRecord(StoredRecord<ProgressData>(folder.Path(), kProgressFile));
    ExpectNewPlayerRecord(StoredRecord<PlayerData>(folder.Path(), kPlayerFile));

    const nlohmann::ordered_json progress = run->State()["progressData"];
    EXPECT_EQ(progress["MaxScore"], 0);
    EXPECT_EQ(progress["ResetCount"], 0);
    EXPECT_EQ(progress["skinVideosWatched"], nlohmann::ordered_json::object());
    EXPECT_EQ(progress["skinNotifications"], nlohmann::ordered_json::object());
}

TEST(Relaunch, TheNextProgramRunStartsFromTheFiguresTheLastOneLeft) {
    TempFolder folder;
    auto first = LaunchOn(folder.Path());
    PlayWithBot(*first, 1500);
    const nlohmann::ordered_json before = first->State();
    // These guards keep the comparison below meaningful: two runs with default figures would agree
    // even if nothing had been saved. A MaxLevel of 2 means the bot got past the first level.
    ASSERT_GT(before["progressData"]["AccumulativeWires"], 0);
    ASSERT_GT(before["progressData"]["AccumulativeGameStarts"], 0);
    ASSERT_GT(before["progressData"]["MaxScore"], 0);
    ASSERT_GE(before["progressData"]["MaxLevel"], 2);
    Quit(first);
    // Quitting leaves every save on disk, for whichever program reads the folder next.
    const std::optional<std::string> left = ReadFileAsIs(folder.Path(), kProgressFile);
    // Read without waiting for pending writes, since a wait here would hide a quit that left a
    // save unfinished.
    ASSERT_TRUE(left);
    EXPECT_EQ(std::get<ProgressData>(SaveRecords::Decode(*left)).MaxScore,
              before["progressData"]["MaxScore"]);

    auto second = LaunchOn(folder.Path());
    const nlohmann::ordered_json after = second->State();
    EXPECT_EQ(after["progressData"], before["progressData"]);
    EXPECT_EQ(after["level"], before["level"]);
    EXPECT_EQ(after["playerData"]["LossCount"], before["playerData"]["LossCount"]);
    EXPECT_EQ(ProgressManager::LastMaxScore, before["progressData"]["MaxScore"]);
}

// The day rule runs as the difficulty manager is created; the progress record must be loaded by then.
TEST(Launch, ADayOfPlayCountedAtStartRaisesTheBestStreakOfTheLoadedRecord) {
    TempFolder folder;
    ProgressData progress;
    progress.MaxScore = 12;
    progress.MaxConsecutivePlayDays = 2;
    PlayerData player;
    player.consecutiveDays = 2;
    // Thirty hours is more than a day and less than two, so the streak goes from 2 to 3 and passes
    // the stored best of 2.
    player.lastPlayDateTime = std::chrono::system_clock::now() - 30h;
    WriteFile(folder.Path(), kProgressFile, Encoded(progress));
    WriteFile(folder.Path(), kPlayerFile, Encoded(player));

    auto run = LaunchOn(folder.Path());
    EXPECT_EQ(run->State()["playerData"]["consecutiveDays"], 3);
    const ProgressData stored = StoredRecord<ProgressData>(folder.Path(), kProgressFile);
    EXPECT_EQ(stored.MaxConsecutivePlayDays, 3);
    // The old score shows that the streak was raised in the loaded record; a new record saved in
    // its place would hold 0 here.
    EXPECT_EQ(stored.MaxScore, 12);
}

// In every case one file is damaged and the other sound, so the test also shows that the loss of
// one record does not spread to the other. The damage ranges from plain text to a record that
// lacks only its last byte.
TEST(DamagedSave, IsKeptAsideAndTheGameGoesOnWithANewRecordOfThatKind) {
    ProgressData progress;
    progress.MaxScore = 77;
    progress.ResetCount = 1;
    PlayerData player;
    player.currentLevel = 9;
    const std::string progressBytes = Encoded(progress);
    const std::string playerBytes = Encoded(player);
    const struct {
        const char* damagedFile;
        std::string damage;
    } cases[] = {
        {kProgressFile, "not a save file"},
        {kProgressFile, progressBytes.substr(0, progressBytes.size() / 2)},
        {kPlayerFile, std::string(40, '\0')},
        {kPlayerFile, playerBytes.substr(0, playerBytes.size() - 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.damagedFile << ", " << c.damage.size() << " bytes");
        const bool progressDamaged = std::string(c.damagedFile) == kProgressFile;
        TempFolder folder;
        WriteFile(folder.Path(), kProgressFile, progressDamaged ? c.damage : progressBytes);
        WriteFile(folder.Path(), kPlayerFile, progressDamaged ? playerBytes : c.damage);

        // Capturing starts before the launch because the message comes while the files are loaded.
        LogCapture log;
        auto run = LaunchOn(folder.Path());
        run->Step(60);
        EXPECT_TRUE(log.Contains(std::string(c.damagedFile) + " could not be loaded"));
        // The copy set aside must match the damaged bytes exactly, although a new record has since
        // been written under the original name.
        EXPECT_EQ(ReadFile(folder.Path(), std::string(c.damagedFile) + ".corrupt"), c.damage);

        const ProgressData storedProgress = StoredRecord<ProgressData>(folder.Path(), kProgressFile);
        const PlayerData storedPlayer = StoredRecord<PlayerData>(folder.Path(), kPlayerFile);
        if (progressDamaged) {
            ExpectNewProgressRecord(storedProgress);
            EXPECT_EQ(storedPlayer.currentLevel, 9) << "the sound record is kept";
            // Health is 2 with the new record's ResetCount of 0; in the other branch the kept
            // ResetCount of 1 goes with a health of 3.
            EXPECT_EQ(run->State()["health"], 2);
        } else {
            ExpectNewPlayerRecord(storedPlayer);
            EXPECT_EQ(storedProgress.MaxScore, 77) << "the sound record is kept";
            EXPECT_EQ(run->State()["health"], 3);
        }
        EXPECT_EQ(run->State()["level"], progressDamaged ? 9 : 1);
        Quit(run);
    }
}

// A save file the game may not read is no damaged file: a whole played run leaves it as it was, and the
// next run that can read it goes on from it. Root reads any file, so the refused read is injected.
TEST(UnreadableSave, IsLeftThroughAPlayedRunAndLoadsInTheNextThatCanReadIt) {
    ProgressData progress;
    progress.MaxScore = 77;
    progress.AccumulativeGameStarts = 40;
    PlayerData player;
    player.currentLevel = 9;
    const struct {
        const char* file;
        std::string bytes;
    } cases[] = {{kProgressFile, Encoded(progress)}, {kPlayerFile, Encoded(player)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempFolder folder;
        WriteFile(folder.Path(), c.file, c.bytes);
        const bool progressUnread = std::string(c.file) == kProgressFile;

        LogCapture log;
        // The failure is set up in the preparation step, before the first read, and belongs to
        // this run's storage alone. EACCES is the error whose text, "Permission denied", the log
        // check below expects.
        auto run = LaunchOn(folder.Path(), [&](Storage& storage) { storage.FailReadsOf(c.file, EACCES); });
        // The run plays on a new record of that kind.
        if (progressUnread) {
            EXPECT_EQ(run->State()["progressData"]["MaxScore"], 0);
        } else {
            EXPECT_EQ(run->State()["level"], 1);
        }
        // Enough play to start games and give the run figures to save, so an unchanged file means
        // that saving was held back and not that there was nothing to save.
        PlayWithBot(*run, 900);
        EXPECT_GT(run->State()["progressData"]["AccumulativeGameStarts"], 0);
        Quit(run);
        EXPECT_EQ(ReadFileAsIs(folder.Path(), c.file), c.bytes);
        const char* other = progressUnread ? kPlayerFile : kProgressFile;
        // This file did not exist before the launch, so its presence shows that the run still
        // saved the record it could read.
        EXPECT_TRUE(ReadFileAsIs(folder.Path(), other)) << "the other file is saved as ever";
        EXPECT_FALSE(ReadFileAsIs(folder.Path(), std::string(c.file) + ".corrupt"));
        // The refused read has to be logged, but not as an error.
        EXPECT_TRUE(log.Errors().empty());
        EXPECT_TRUE(log.Contains(std::string(c.file) + "\" cannot be read (Permission denied)"));

        // Launched without the preparation, so the file can be read again. The count of exactly 40
        // game starts shows that none of the bot's starts got into it.
        auto next = LaunchOn(folder.Path());
        if (progressUnread) {
            EXPECT_EQ(next->State()["progressData"]["MaxScore"], 77);
            EXPECT_EQ(next->State()["progressData"]["AccumulativeGameStarts"], 40);
        } else {
            EXPECT_EQ(next->State()["level"], 9);
        }
        Quit(next);
    }
}

TEST(SaveOfTheOtherKind, IsReplacedByANewRecordAndNotKeptAside) {
    TempFolder folder;
    PlayerData player;
    player.currentLevel = 5;
    ProgressData progress;
    progress.MaxScore = 30;
    // Each file holds the other's record.
    WriteFile(folder.Path(), kProgressFile, Encoded(player));
    // Both files decode properly and only the kind is wrong, which sets this case apart from
    // damage. Level 5 and score 30 differ from the defaults, so a value carried over would show in
    // the checks for new records.
    WriteFile(folder.Path(), kPlayerFile, Encoded(progress));

    LogCapture log;
    auto run = LaunchOn(folder.Path());
    EXPECT_TRUE(log.Contains("ProgressData.sav holds another kind of record"));
    EXPECT_TRUE(log.Contains("PlayerData.sav holds another kind of record"));
    ExpectNewProgressRecord(StoredRecord<ProgressData>(folder.Path(), kProgressFile));
    ExpectNewPlayerRecord(StoredRecord<PlayerData>(folder.Path(), kPlayerFile));
    EXPECT_FALSE(ReadFile(folder.Path(), std::string(kProgressFile) + ".corrupt"));
    EXPECT_FALSE(ReadFile(folder.Path(), std::string(kPlayerFile) + ".corrupt"));
}

} // namespace
} // namespace rimshot
