#include "support/Harness.h"
#include "platform/core/Storage.h"
#include "progress/StateSerializer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace rimshot::testing {
namespace {

// Enough files that the writer is still busy when the owner goes, unless the owner waits for it.
void QueueManySaves() {
    StateSerializer::SetSynchronous(false);
    ProgressData record;
    for (int file = 0; file < 40; ++file) {
        record.MaxScore = file;
        StateSerializer::SaveData(record, "Record" + std::to_string(file));
    }
}

// The save writer serves the whole program: what a test queued must be on disk before its folder goes,
// or it fails later, inside another test, and logs there.
TEST(TestFolders, WaitForTheSaveWriterBeforeGoing) {
    const std::pair<const char*, std::function<std::filesystem::path()>> kOwners[] = {
        // A bare scene: the game's own managers wait for the writer when they go, which would hide a fault.
        {"a harness",
         [] {
             const Harness harness{[](Scene&) {}};
             QueueManySaves();
             return harness.DataFolder();
         }},
        {"a temporary folder",
         [] {
             const TempFolder folder;
             Storage storage;
             storage.SetDataFolder(folder.Path());
             StateSerializer::UseStorage(&storage);
             QueueManySaves();
             StateSerializer::UseStorage(nullptr);
             return folder.Path();
         }},
    };
    for (const auto& [owner, saveAndLeave] : kOwners) {
        const LogCapture log;
        const std::filesystem::path folder = saveAndLeave();
        StateSerializer::WaitForPendingWrites();
        EXPECT_FALSE(std::filesystem::exists(folder)) << owner;
        EXPECT_TRUE(log.Errors().empty())
            << owner << (log.Errors().empty() ? "" : ": " + log.Errors().front());
    }
}

} // namespace
} // namespace rimshot::testing
