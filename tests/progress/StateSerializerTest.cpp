/*
 * Saves, loads and removes records through the static StateSerializer in a real temporary folder,
 * then checks the files' bytes, the loaded values and what was logged. The fixture gives each test
 * a fresh folder, storage and log capture, and hands the storage to the serializer, whose settings
 * outlive a single test and are put back at the end. Saves are asynchronous unless a test switches
 * that off. A test that looks at the folder after an asynchronous save or removal therefore calls
 * WaitForPendingWrites first, while LoadData needs no such wait. Helpers build records from one
 * number, so an expected file is found by encoding the same record again.
 */
#include "progress/StateSerializer.h"

#include "platform/core/Scene.h"
#include "platform/core/Storage.h"
#include "progress/SaveRecords.h"
#include "progress/peer/SaveFileFixtures.h"
#include "support/AllocationCounter.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>

namespace rimshot {
namespace {

namespace fs = std::filesystem;

// Goes through the encoder the saves are compared with, so a file check covers the whole file and
// not just a few fields. A PlayerData or a ProgressData can be passed directly, as either converts
// to the SavedRecord variant.
std::string Encoded(const SavedRecord& record) {
    std::string bytes;
    SaveRecords::Encode(record, bytes);
    return bytes;
}

// Fixed moments, so that the same record always has the same bytes.
const auto kMoment = std::chrono::system_clock::from_time_t(1'700'000'000);

// The score goes into MaxScore and into the count of entry 0, so records built from two scores
// differ in more than one field.
ProgressData ProgressWithScore(int32_t score) {
    ProgressData data;
    data.MaxScore = score;
    data.LastRateUsShowDateTime = kMoment;
    data.skinVideosWatched = {{0, score}, {1, 2}};
    data.skinNotifications = {{0, true}, {1, false}};
    return data;
}

// The loss count is half the level, rounded down: level 7 gives 3, which the round trip test
// expects by number.
PlayerData PlayerAtLevel(int32_t level) {
    PlayerData data;
    data.currentLevel = level;
    data.lastPlayDateTime = kMoment;
    data.SetLossCount(level / 2);
    return data;
}

class StateSerializerTest : public ::testing::Test {
protected:
    void SetUp() override {
        storage.SetDataFolder(folder.Path());
        StateSerializer::UseStorage(&storage);
        StateSerializer::SetSynchronous(false);
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so writes still pending finish
        // while the storage and its folder exist. Only then is the serializer detached from the
        // storage.
        StateSerializer::WaitForPendingWrites();
        StateSerializer::SetSynchronous(false);
        StateSerializer::UseStorage(nullptr);
    }

    fs::path PathOf(const std::string& name) const { return folder.Path() / name; }
    bool Exists(const std::string& name) const { return fs::exists(PathOf(name)); }
    std::string Contents(const std::string& name) const { return Contents(folder.Path(), name); }
    static std::string Contents(const fs::path& where, const std::string& name) {
        // A missing file reads as an empty string, the same as an empty file. Where the difference
        // matters, a test asks Exists as well.
        std::ifstream in(where / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void Put(const std::string& name, const std::string& bytes) const {
        // The unnamed stream closes at the end of the statement, so the bytes are in the file
        // before the next call looks at it. An existing file is replaced, not appended to.
        std::ofstream(PathOf(name), std::ios::binary) << bytes;
    }
    int CountOf(const std::string& message) const {
        // Counts only notes equal to the whole message; a note that merely contains it does not
        // count.
        return static_cast<int>(std::count(log.Notes().begin(), log.Notes().end(), message));
    }

    // Members are destroyed in reverse order: the storage goes before the folder it points to, and
    // the log capture outlasts both.
    testing::LogCapture log;
    testing::TemporaryFolder folder;
    Storage storage;
};

TEST_F(StateSerializerTest, RecordsAreSavedAsNamedFilesAndLoadedBack) {
    for (const bool synchronous : {false, true}) {
        StateSerializer::SetSynchronous(synchronous);
        StateSerializer::SaveData(PlayerAtLevel(7), "PlayerData");
        StateSerializer::SaveData(ProgressWithScore(31), "ProgressData");

        // Nothing waits for the writer here, so in the asynchronous round the load itself has to
        // see the save made just before.
        const auto player = StateSerializer::LoadData("PlayerData");
        const auto progress = StateSerializer::LoadData("ProgressData");
        ASSERT_TRUE(player && std::holds_alternative<PlayerData>(*player));
        ASSERT_TRUE(progress && std::holds_alternative<ProgressData>(*progress));
        EXPECT_EQ(std::get<PlayerData>(*player).currentLevel, 7);
        EXPECT_EQ(std::get<PlayerData>(*player).LossCount(), 3);
        EXPECT_EQ(std::get<ProgressData>(*progress).skinVideosWatched,
                  ProgressWithScore(31).skinVideosWatched);
        // Encoding the loaded record again must give the file byte for byte. This also covers
        // encoded fields that are not compared one by one above.
        EXPECT_EQ(Contents("ProgressData.sav"), Encoded(*progress));
    }
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(StateSerializerTest, AFileHoldingTheOtherKindYieldsThatKind) {
    // The name only picks the file; which kind comes back is decided by the bytes in it. Here a
    // ProgressData is stored under the player's name, and std::get would throw if a PlayerData
    // came back.
    StateSerializer::SaveData(ProgressWithScore(4), "PlayerData");
    const auto loaded = StateSerializer::LoadData("PlayerData");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(std::get<ProgressData>(*loaded).MaxScore, 4);
}

TEST_F(StateSerializerTest, NoFileGivesNothingAndSaysNothing) {
    EXPECT_FALSE(StateSerializer::LoadData("PlayerData"));
    StateSerializer::RemoveSavedData("PlayerData");
    // The removal may be carried out later by the writer, so the log is judged only once it has
    // run. Having no file is the normal state of a first start and must not be logged.
    StateSerializer::WaitForPendingWrites();
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(log.Notes().empty());
}

TEST_F(StateSerializerTest, ADamagedFileIsKeptAsideAndAFreshRecordCanStart) {
    const std::string valid = Encoded(PlayerAtLevel(12));
    // Four kinds of damage: no bytes at all, foreign text, a record cut in half, and a whole
    // record with extra bytes after it. The last shows that a readable beginning is not enough.
    const std::string damaged[] = {"", "not a save file", valid.substr(0, valid.size() / 2), valid + "junk"};
    // The first copy gets no number and the next ones count from 1, so the damage at index 0 ends
    // in .corrupt and the one at index 3 in .corrupt.3.
    const std::string kept[] = {"PlayerData.sav.corrupt", "PlayerData.sav.corrupt.1",
                                "PlayerData.sav.corrupt.2", "PlayerData.sav.corrupt.3"};
    for (size_t i = 0; i < std::size(damaged); ++i) {
        Put("PlayerData.sav", damaged[i]);
        EXPECT_FALSE(StateSerializer::LoadData("PlayerData"));
        // The load moves the damaged file away, which leaves its name free for the next save.
        EXPECT_FALSE(Exists("PlayerData.sav"));
        EXPECT_TRUE(log.Contains("kept as " + kept[i]));
    }
    // A later damage never replaces the copy an earlier one left.
    for (size_t i = 0; i < std::size(damaged); ++i) {
        EXPECT_EQ(Contents(kept[i]), damaged[i]) << kept[i];
    }
    EXPECT_EQ(log.Errors().size(), std::size(damaged));
    EXPECT_TRUE(log.Contains("PlayerData.sav could not be loaded"));

    // With the damaged file out of the way, saving under the same name works again in the same
    // run.
    StateSerializer::SaveData(PlayerAtLevel(1), "PlayerData");
    const auto fresh = StateSerializer::LoadData("PlayerData");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(std::get<PlayerData>(*fresh).currentLevel, 1);
}

// What cannot be read for a reason other than its contents may hold the player's progress: it is left as it
// is, said once, and neither saves nor a removal touch it for the run. A folder and a pipe (which a read
// would wait on for ever) are in the way whoever runs the test; a refused read is injected, as root reads any
// file.
TEST_F(StateSerializerTest, WhatCannotBeReadIsLeftAsItIsAndNeverWrittenOver) {
    const std::string progress = Encoded(PlayerAtLevel(40));
    // Each case puts something at the save file's path and names the words the single note must
    // contain.
    struct Case {
        const char* what;
        std::function<void(const fs::path&, Storage&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& path, Storage&) { fs::create_directories(path / "inside"); },
         "it is a folder"},
        {"a named pipe", [](const fs::path& path, Storage&) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "it is a named pipe"},
        {"a link to a device", [](const fs::path& path, Storage&) { fs::create_symlink("/dev/zero", path); },
         "it is a device"},
        {"a file it may not read",
         [&](const fs::path& path, Storage& storage) {
             std::ofstream(path, std::ios::binary) << progress;
             // The file holds a valid record, so a save or a removal that got through would show
             // as changed contents. The injected EACCES is what the note reports as "Permission
             // denied".
             storage.FailReadsOf("PlayerData.sav", EACCES);
         },
         "Permission denied"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        testing::TemporaryFolder caseFolder;
        // Declared after the folder, so it is destroyed first. WaitForPendingWrites in the loop
        // below makes sure no write is left for it by then.
        Storage caseStorage;
        caseStorage.SetDataFolder(caseFolder.Path());
        StateSerializer::UseStorage(&caseStorage);
        const fs::path path = caseFolder.Path() / "PlayerData.sav";
        test.make(path, caseStorage);
        // symlink_status looks at the link itself. For the device case the type is symlink, so the
        // later comparison notices if the link was replaced by a regular file.
        const auto before = fs::symlink_status(path).type();
        log.Clear();

        // The second round shows that the refusal lasts and that the note is not repeated. The
        // removal sits between saves because it must not lift the block either, unlike for a
        // damaged file that could not be kept aside.
        for (int load = 0; load < 2; ++load) {
            EXPECT_FALSE(StateSerializer::LoadData("PlayerData"));
            StateSerializer::SaveData(PlayerAtLevel(1), "PlayerData");
            StateSerializer::SaveData(PlayerAtLevel(2), "PlayerData");
            StateSerializer::RemoveSavedData("PlayerData");
            StateSerializer::SaveData(PlayerAtLevel(3), "PlayerData");
            StateSerializer::WaitForPendingWrites();
        }
        EXPECT_EQ(fs::symlink_status(path).type(), before);
        if (before == fs::file_type::regular) {
            EXPECT_EQ(Contents(caseFolder.Path(), "PlayerData.sav"), progress);
        }
        // Asked of the link itself as well: a link moved aside would count as existing whatever it
        // points to.
        EXPECT_FALSE(fs::exists(fs::symlink_status(caseFolder.Path() / "PlayerData.sav.corrupt")));
        EXPECT_TRUE(log.Errors().empty());
        // An assertion rather than an expectation, as the next lines index the first note. There
        // were two loads, six saves and two removals, and they may produce one note between them.
        ASSERT_EQ(log.Notes().size(), 1u);
        EXPECT_NE(log.Notes()[0].find(path.string()), std::string::npos) << log.Notes()[0];
        EXPECT_NE(log.Notes()[0].find(test.reason), std::string::npos) << log.Notes()[0];
    }
    // The last case's storage has been destroyed, so the serializer must point at the fixture's
    // storage again before TearDown uses it.
    StateSerializer::UseStorage(&storage);
}

TEST_F(StateSerializerTest, ADamagedFileThatCannotBeKeptAsideIsNeverOverwritten) {
    // Takes up each name a copy could get: copy 0 is .corrupt, copy 1 is .corrupt.1, and so on up
    // to kMaxAsideCopies - 1. The damaged file then has nowhere to go.
    for (int copy = 0; copy < Storage::kMaxAsideCopies; ++copy) {
        Put("PlayerData.sav.corrupt" + (copy > 0 ? "." + std::to_string(copy) : std::string()),
            "older damage");
    }
    Put("PlayerData.sav", "damaged");
    EXPECT_FALSE(StateSerializer::LoadData("PlayerData"));
    EXPECT_TRUE(log.Contains("will not be overwritten"));

    // Two refused saves, of which only the first may be logged; the count below expects exactly
    // one such error.
    StateSerializer::SaveData(PlayerAtLevel(1), "PlayerData");
    StateSerializer::SaveData(PlayerAtLevel(2), "PlayerData");
    StateSerializer::WaitForPendingWrites();
    EXPECT_EQ(Contents("PlayerData.sav"), "damaged");
    EXPECT_EQ(std::count_if(
                  log.Errors().begin(), log.Errors().end(),
                  [](const std::string& error) { return error.starts_with("Not saving PlayerData.sav"); }),
              1);

    // Removing the record is the player's own choice, and it is carried out.
    StateSerializer::RemoveSavedData("PlayerData");
    StateSerializer::WaitForPendingWrites();
    EXPECT_FALSE(Exists("PlayerData.sav"));
    EXPECT_EQ(CountOf("Saved files removed."), 1);
}

// The files a save can leave when it stops at each of its steps: the temporary file written in part, in
// full but not yet renamed over the old file, and renamed. Any of them loads as the old or the new record.
TEST_F(StateSerializerTest, ASaveInterruptedAtAnyStepLeavesTheOldOrTheNewRecord) {
    const std::string oldBytes = Encoded(PlayerAtLevel(3));
    const std::string newBytes = Encoded(PlayerAtLevel(4));
    // An empty file or temporary means that there is no such file on disk, and an empty
    // loadedLevel means that the load must give nothing.
    struct Case {
        const char* step;
        std::optional<std::string> file;
        std::optional<std::string> temporary;
        std::optional<int32_t> loadedLevel;
    };
    const Case cases[] = {
        {"temporary file begun", oldBytes, newBytes.substr(0, 40), 3},
        {"temporary file written", oldBytes, newBytes, 3},
        {"renamed over the old file", newBytes, std::nullopt, 4},
        {"first save, temporary file begun", std::nullopt, newBytes.substr(0, 40), std::nullopt},
        {"first save, temporary file written", std::nullopt, newBytes, std::nullopt},
    };
    for (const Case& c : cases) {
        // Clears the file of the case before; removing a missing one is no error. The temporary
        // file needs no clearing, because the load has to delete it, which is checked at the end
        // of each case.
        fs::remove(PathOf("PlayerData.sav"));
        if (c.file) {
            Put("PlayerData.sav", *c.file);
        }
        if (c.temporary) {
            Put("PlayerData.sav.tmp", *c.temporary);
        }
        const auto loaded = StateSerializer::LoadData("PlayerData");
        // Stops the test on a mismatch, so that loadedLevel below is read only when it holds a
        // value. In the last case a complete temporary file still loads as nothing: it is deleted,
        // not promoted to the real name.
        ASSERT_EQ(loaded.has_value(), c.loadedLevel.has_value()) << c.step;
        if (loaded) {
            EXPECT_EQ(std::get<PlayerData>(*loaded).currentLevel, *c.loadedLevel) << c.step;
        }
        EXPECT_FALSE(Exists("PlayerData.sav.tmp")) << c.step;
    }
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(log.Contains("left by a save that did not finish"));
}

// A folder that takes no writes fails every save: the first failure is said, the rest only once a save has
// succeeded in between. Root may write into a read-only folder, so the folder is gone or a file stands in it.
TEST_F(StateSerializerTest, FailingSavesAreReportedOnceUntilOneSucceeds) {
    const std::function<void(const fs::path&)> blockers[] = {
        [](const fs::path& path) { fs::remove_all(path); },
        [](const fs::path& path) {
            fs::remove_all(path);
            std::ofstream(path) << "a file where the folder was";
        },
    };
    // Written within the call, so failures are in the log when SaveData returns and can be counted
    // without waiting.
    StateSerializer::SetSynchronous(true);
    for (const auto& block : blockers) {
        log.Clear();
        // Each pass saves both records, counting from 0, so saveTimes(1) leaves level 0 and score
        // 0 on disk.
        const auto saveTimes = [](int times) {
            for (int i = 0; i < times; ++i) {
                StateSerializer::SaveData(PlayerAtLevel(i), "PlayerData");
                StateSerializer::SaveData(ProgressWithScore(i), "ProgressData");
            }
        };
        block(folder.Path());
        saveTimes(20);
        // 40 saves have failed by now, 20 for each file, and the failures are tracked per file:
        // that makes two errors.
        EXPECT_EQ(log.Errors().size(), 2u) << "one for each file";
        // remove_all copes with both blockers, a missing path and a file in the folder's place, so
        // the folder can be created again.
        fs::remove_all(folder.Path());
        fs::create_directory(folder.Path());
        saveTimes(1);
        EXPECT_EQ(Contents("PlayerData.sav"), Encoded(PlayerAtLevel(0)));
        EXPECT_EQ(log.Errors().size(), 2u);
        block(folder.Path());
        saveTimes(20);
        // The successful saves in between allowed each file one new report: 2 + 2 = 4.
        EXPECT_EQ(log.Errors().size(), 4u);
        EXPECT_TRUE(log.Contains("PlayerData.sav"));
        EXPECT_TRUE(log.Contains("ProgressData.sav"));
        fs::remove_all(folder.Path());
        fs::create_directory(folder.Path());
        // Clearing the log does not reset what the serializer remembers. This success does, and
        // without it the next blocker's first failures would go unreported.
        saveTimes(1);
    }
}

TEST_F(StateSerializerTest, RemovingAFileSaysSoOnlyWhenThereWasOne) {
    StateSerializer::SetSynchronous(true);
    StateSerializer::SaveData(PlayerAtLevel(5), "PlayerData");
    StateSerializer::RemoveSavedData("PlayerData");
    EXPECT_FALSE(Exists("PlayerData.sav"));
    // There is no file any more, so this removal adds no note and the count stays at 1.
    StateSerializer::RemoveSavedData("PlayerData");
    EXPECT_EQ(CountOf("Saved files removed."), 1);
}

// The reset removes the record right after the run saved it: the removal must win however far the
// writer got with the save.
TEST_F(StateSerializerTest, ARemovalRightAfterASaveRemovesIt) {
    constexpr int kRounds = 30;
    for (int round = 0; round < kRounds; ++round) {
        StateSerializer::SaveData(PlayerAtLevel(round), "PlayerData");
        StateSerializer::RemoveSavedData("PlayerData");
        StateSerializer::WaitForPendingWrites();
        EXPECT_FALSE(Exists("PlayerData.sav")) << round;
    }
    // One note per round is expected even if the save was still waiting when the removal came.
    EXPECT_EQ(CountOf("Saved files removed."), kRounds);
}

TEST_F(StateSerializerTest, ASaveAfterARemovalIsKept) {
    StateSerializer::SaveData(PlayerAtLevel(8), "PlayerData");
    StateSerializer::RemoveSavedData("PlayerData");
    StateSerializer::SaveData(PlayerAtLevel(1), "PlayerData");
    StateSerializer::WaitForPendingWrites();
    // The requests take effect in the order they were made: level 8 is gone, the later level 1
    // stays, and the removal is still noted once.
    EXPECT_EQ(Contents("PlayerData.sav"), Encoded(PlayerAtLevel(1)));
    EXPECT_EQ(CountOf("Saved files removed."), 1);
}

TEST_F(StateSerializerTest, ALoadSeesTheSaveBeforeIt) {
    for (int32_t score = 0; score < 50; ++score) {
        StateSerializer::SaveData(ProgressWithScore(score), "ProgressData");
        // Puts a save of the other record between the save and the load, so the load has to find
        // its own record even when that is not the latest request.
        StateSerializer::SaveData(PlayerAtLevel(score), "PlayerData");
        const auto loaded = StateSerializer::LoadData("ProgressData");
        ASSERT_TRUE(loaded);
        EXPECT_EQ(std::get<ProgressData>(*loaded).MaxScore, score);
    }
}

TEST_F(StateSerializerTest, ManySavesEndWithTheNewest) {
    for (int32_t score = 0; score < 200; ++score) {
        StateSerializer::SaveData(ProgressWithScore(score), "ProgressData");
    }
    StateSerializer::WaitForPendingWrites();
    // Only the final contents are checked, not how many of the 200 saves reached the disk: an
    // older one must not land after score 199.
    EXPECT_EQ(Contents("ProgressData.sav"), Encoded(ProgressWithScore(199)));
}

TEST_F(StateSerializerTest, SynchronousSavesAreOnDiskWhenTheCallReturns) {
    StateSerializer::SetSynchronous(true);
    StateSerializer::SaveData(PlayerAtLevel(2), "PlayerData");
    // There is no WaitForPendingWrites before this check, since the call itself must have written
    // the file.
    EXPECT_EQ(Contents("PlayerData.sav"), Encoded(PlayerAtLevel(2)));
}

// Saves on the frame thread, written at once as in a headless run or the web page: once each file has been
// saved, saving records of the same sizes again allocates nothing (kept paths, kept buffers).
TEST_F(StateSerializerTest, SynchronousSavesAfterTheFirstAllocateNothing) {
    StateSerializer::SetSynchronous(true);
    // Both records are built once and later changed only in a number, so building them does not
    // add to the count and their containers keep their sizes.
    PlayerData player = PlayerAtLevel(10);
    ProgressData progress = ProgressWithScore(20);
    const auto saveBoth = [&] {
        ++player.currentLevel;
        ++progress.MaxScore;
        StateSerializer::SaveData(player, "PlayerData");
        StateSerializer::SaveData(progress, "ProgressData");
    };
    // Both rounds run before the counter exists, which keeps the allocations of the first saves
    // out of it.
    saveBoth();
    saveBoth();
    const testing::AllocationCounter allocations;
    for (int round = 0; round < 4; ++round) {
        saveBoth();
    }
    // Read before the file checks, as those build strings. After two rounds and four more, the
    // level has gone from 10 to 16 and the score from 20 to 26.
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(Contents("PlayerData.sav"), Encoded(player));
    EXPECT_EQ(Contents("ProgressData.sav"), Encoded(progress));
}

TEST_F(StateSerializerTest, NamesThatAreNotPlainFileNamesAreRefused) {
    // No name at all, a path out of the folder and a path into a subfolder. Each is refused by
    // save, load and removal, which makes the 9 errors counted below.
    for (const char* name : {"", "../PlayerData", "saves/PlayerData"}) {
        StateSerializer::SaveData(PlayerAtLevel(2), name);
        EXPECT_FALSE(StateSerializer::LoadData(name));
        StateSerializer::RemoveSavedData(name);
    }
    StateSerializer::WaitForPendingWrites();
    EXPECT_EQ(log.Errors().size(), 9u);
    EXPECT_TRUE(fs::is_empty(folder.Path()));
}

TEST_F(StateSerializerTest, WithoutAStorageSetTheActiveScenesIsUsed) {
    StateSerializer::UseStorage(nullptr);
    // Outlives the scene in the block below, so the written file can still be looked at after the
    // scene is gone.
    testing::TemporaryFolder sceneFolder;
    {
        Scene scene;
        scene.storage.SetDataFolder(sceneFolder.Path());
        StateSerializer::SaveData(PlayerAtLevel(6), "PlayerData");
        // The scene owns the storage being written to, so the writes must finish before the block
        // ends and destroys it.
        StateSerializer::WaitForPendingWrites();
    }
    EXPECT_TRUE(fs::exists(sceneFolder.Path() / "PlayerData.sav"));
    EXPECT_FALSE(Exists("PlayerData.sav"));
}

} // namespace
} // namespace rimshot
