/*
 * Exercises file storage against a real temporary folder: the default location, accepted names,
 * whole-file writes, plain and limited reads, moving aside and removal. The fixture gives each of
 * its tests a fresh folder, a log capture and a storage pointed at that folder. Tests then compare
 * three things: the returned value, the disk as seen by helpers that bypass the storage, and the
 * number of logged errors. The change listener belongs to the class and not to one storage, so the
 * test that sets it must also clear it.
 */
#include "platform/core/Storage.h"

#include "platform/core/Log.h"

#include "support/Harness.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace rimshot {
namespace {

namespace fs = std::filesystem;

// Shared test helpers: a folder removed afterwards, and the log's errors kept off standard error.
using ScratchFolder = testing::TempFolder;
using ErrorLog = testing::LogCapture;

// Goes around the storage, so a test can plant files the storage did not make. The unnamed stream
// closes at the end of the statement, so the bytes are there for the next line.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened gives an empty string, not a failure.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order, so the names are sorted to compare with a fixed
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

class StorageTest : public ::testing::Test {
protected:
    StorageTest() { storage.SetDataFolder(scratch.Path()); }

    // Declared first and so destroyed last: the folder outlives the log capture and the storage.
    ScratchFolder scratch;
    ErrorLog log;
    Storage storage;
};

// Sets or clears an environment variable for one scope.
class ScopedEnvironment {
public:
    // A null value unsets the variable. The old value is copied before Set runs, because changing
    // the environment may invalidate the pointer getenv returned.
    ScopedEnvironment(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) {
            previous = old;
        }
        Set(value);
    }
    // An empty optional means the variable was unset before, which is restored as unset and not as
    // an empty value.
    ~ScopedEnvironment() { Set(previous ? previous->c_str() : nullptr); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void Set(const char* value) {
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }

    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* name;
    std::optional<std::string> previous;
};

// A null variable is unset, while "" is set but empty; the cases expect both to be passed over.
struct EnvironmentCase {
    const char* dataHome;
    const char* home;
    const char* expected;
};

TEST(StorageDefaultFolderTest, FollowsDataHomeThenHome) {
    // An absolute data home wins. An unset, empty or relative one falls back to .local/share under
    // the home folder, and without a home either, the answer is the relative folder rimshot-data.
    for (const EnvironmentCase& test : {
             EnvironmentCase{"/data", "/home/player", "/data/rimshot"},
             EnvironmentCase{nullptr, "/home/player", "/home/player/.local/share/rimshot"},
             EnvironmentCase{"", "/home/player", "/home/player/.local/share/rimshot"},
             EnvironmentCase{"relative/data", "/home/player", "/home/player/.local/share/rimshot"},
             EnvironmentCase{nullptr, nullptr, "rimshot-data"},
             EnvironmentCase{"", "", "rimshot-data"},
         }) {
        SCOPED_TRACE(::testing::Message() << "XDG_DATA_HOME=" << (test.dataHome ? test.dataHome : "(unset)")
                                          << " HOME=" << (test.home ? test.home : "(unset)"));
        // Both variables are restored at the end of each pass, so no case sees the values of the
        // one before.
        ScopedEnvironment dataHome("XDG_DATA_HOME", test.dataHome);
        ScopedEnvironment home("HOME", test.home);
        EXPECT_EQ(Storage::DefaultDataFolder(), fs::path(test.expected));
    }
}

TEST_F(StorageTest, SetDataFolderCreatesMissingFolders) {
    const fs::path nested = scratch.Path() / "a" / "b" / "c";
    storage.SetDataFolder(nested);
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_EQ(storage.DataFolder(), nested);
    EXPECT_TRUE(storage.WriteAtomically("x", "1"));
    EXPECT_EQ(ReadFile(nested / "x"), "1");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(StorageTest, SetDataFolderLogsWhenTheFolderCannotBeMade) {
    // A regular file stands where a parent folder is needed, so creating the folder fails even for
    // root.
    WriteFile(scratch.Path() / "plain-file", "not a folder");
    storage.SetDataFolder(scratch.Path() / "plain-file" / "data");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("plain-file"), std::string::npos) << log.Errors()[0];
    EXPECT_FALSE(storage.WriteAtomically("x", "1"));
}

TEST_F(StorageTest, WrittenBytesReadBackUnchanged) {
    // The size is 49169 bytes, 17 past a multiple of 16384, so copying in blocks of that size
    // would end with a short piece.
    std::string large(3 * 16384 + 17, 'x');
    for (size_t i = 0; i < large.size(); ++i) {
        // As 31 is odd, the product cut to one byte runs through all 256 values, zero and line
        // ends included.
        large[i] = static_cast<char>(i * 31);
    }
    // The third string needs its length of 6 spelled out: built from the pointer alone it would
    // stop at the zero byte, after "a".
    for (const std::string& bytes :
         {std::string(), std::string("hello"), std::string("a\0b\xff\n\r", 6), large}) {
        SCOPED_TRACE(::testing::Message() << bytes.size() << " bytes");
        ASSERT_TRUE(storage.WriteAtomically("data.bin", bytes));
        EXPECT_TRUE(storage.Exists("data.bin"));
        const std::optional<std::string> read = storage.Read("data.bin");
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, bytes);
    }
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(StorageTest, WriteReplacesTheOldFileAndLeavesNoTemporary) {
    ASSERT_TRUE(storage.WriteAtomically("save", "a much longer first version"));
    // The second text is shorter than the first, so any tail of the old contents would show.
    ASSERT_TRUE(storage.WriteAtomically("save", "second"));
    EXPECT_EQ(storage.Read("save"), "second");
    EXPECT_EQ(FileNames(scratch.Path()), std::vector<std::string>{"save"});
}

TEST_F(StorageTest, ReadingAMissingFileIsQuiet) {
    EXPECT_FALSE(storage.Exists("never-written"));
    EXPECT_EQ(storage.Read("never-written"), std::nullopt);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(StorageTest, ReadingSomethingUnreadableLogs) {
    // A folder is present but cannot be read as a file, which is an error; a missing file is not.
    fs::create_directory(scratch.Path() / "folder");
    EXPECT_EQ(storage.Read("folder"), std::nullopt);
    EXPECT_EQ(log.Errors().size(), 1u);
}

// Only a regular file within the limit is read; nothing else in its place is opened for reading, so a pipe
// cannot block and a device cannot fill memory. Nothing is logged: the caller decides what to say.
TEST_F(StorageTest, ReadPlainFileReadsOnlyARegularFileWithinTheLimit) {
    using Outcome = Storage::FileContents::Outcome;
    constexpr size_t kLimit = 100;
    const fs::path elsewhere = scratch.Path() / "elsewhere";
    WriteFile(elsewhere, "linked");
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        Outcome outcome;
        // For Outcome::Read these are the exact bytes; otherwise a fragment the reason must
        // contain. An empty fragment matches any reason.
        std::string bytesOrReason;
    };
    // The limit is inclusive: 100 bytes are read and 101 are too large. Files under /proc report a
    // size of zero, so the maps case passes only if the bytes actually read are counted too. A
    // path leading through a regular file counts as missing, while a link to itself exists but
    // cannot be resolved.
    const Case cases[] = {
        {"a small file", [](const fs::path& p) { WriteFile(p, "small"); }, Outcome::Read, "small"},
        {"a file at the limit", [](const fs::path& p) { WriteFile(p, std::string(kLimit, 'x')); },
         Outcome::Read, std::string(kLimit, 'x')},
        {"an empty file", [](const fs::path& p) { WriteFile(p, ""); }, Outcome::Read, ""},
        {"a link to a file", [&](const fs::path& p) { fs::create_symlink(elsewhere, p); }, Outcome::Read,
         "linked"},
        {"nothing", [](const fs::path&) {}, Outcome::Missing, ""},
        {"a link to nothing", [](const fs::path& p) { fs::create_symlink("/nonexistent/x", p); },
         Outcome::Missing, ""},
        {"a link under a file", [&](const fs::path& p) { fs::create_symlink(elsewhere / "x", p); },
         Outcome::Missing, ""},
        {"a file past the limit", [](const fs::path& p) { WriteFile(p, std::string(kLimit + 1, 'x')); },
         Outcome::TooLarge, "larger than 100 bytes"},
        {"a link to a file whose size is not known ahead",
         [](const fs::path& p) { fs::create_symlink("/proc/self/maps", p); }, Outcome::TooLarge,
         "larger than"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, Outcome::NotAPlainFile, "folder"},
        {"a named pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         Outcome::NotAPlainFile, "named pipe"},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         Outcome::NotAPlainFile, "device"},
        {"a link to itself", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
         Outcome::Unreadable, "symbolic links"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const fs::path path = scratch.Path() / "file";
        // Clears what the previous case made. remove_all deletes a link itself and not its target,
        // so "elsewhere" and /dev/zero are untouched.
        fs::remove_all(path);
        test.make(path);
        const Storage::FileContents contents = storage.ReadPlainFile("file", kLimit);
        EXPECT_EQ(contents.outcome, test.outcome);
        if (test.outcome == Outcome::Read) {
            EXPECT_EQ(contents.bytes, test.bytesOrReason);
        } else {
            EXPECT_TRUE(contents.bytes.empty());
            EXPECT_NE(contents.reason.find(test.bytesOrReason), std::string::npos) << contents.reason;
        }
    }
    EXPECT_TRUE(log.Errors().empty());
}

// Root reads a file whatever its mode, so a read the system refuses is also made by injecting its error.
TEST_F(StorageTest, AFileTheSystemRefusesToReadIsUnreadableWithTheReason) {
    WriteFile(scratch.Path() / "locked", "kept");
    fs::permissions(scratch.Path() / "locked", fs::perms::none);
    // Mode bits do not stop root, so this check would fail there; the injected error below covers
    // both kinds of user.
    if (::geteuid() != 0) {
        EXPECT_EQ(storage.ReadPlainFile("locked", 100).outcome, Storage::FileContents::Outcome::Unreadable);
    }
    storage.FailReadsOf("locked", EACCES);
    const Storage::FileContents contents = storage.ReadPlainFile("locked", 100);
    EXPECT_EQ(contents.outcome, Storage::FileContents::Outcome::Unreadable);
    EXPECT_EQ(contents.reason, "Permission denied");
    EXPECT_EQ(storage.Read("locked"), std::nullopt);
    // Two limited reads and one plain read have failed by now, and only the plain read logs.
    EXPECT_EQ(log.Errors().size(), 1u);
    // Only reads of that name fail, also in a copy of the storage.
    const Storage copy = storage;
    EXPECT_EQ(copy.ReadPlainFile("locked", 100).outcome, Storage::FileContents::Outcome::Unreadable);
    // The file is written through the original after the copy was made, and the copy reads it:
    // both work in the same folder.
    ASSERT_TRUE(storage.WriteAtomically("other", "fine"));
    EXPECT_EQ(copy.Read("other"), "fine");
}

TEST(StorageNameTest, AcceptsPlainFileNames) {
    // Dots are refused only as the whole names "." and "..", so "..." and "a..b" pass. Spaces and
    // the UTF-8 bytes of an accented letter are accepted as well.
    for (const char* name :
         {"prefs.json", ".hidden", "a..b", "...", "name with spaces", "caf\xc3\xa9", "x.tmp"}) {
        EXPECT_TRUE(Storage::IsValidName(name)) << name;
    }
}

// Each refused name fails every operation with a logged error and touches nothing on disk.
TEST_F(StorageTest, RefusesNamesThatAreNotPlainFileNames) {
    WriteFile(scratch.Path() / "victim", "keep");
    // The length 9 keeps the zero byte inside "victim\0.x". Handed to a system call as a C string,
    // that name would end early and reach the real file "victim".
    for (const std::string& name : {std::string(), std::string("."), std::string(".."), std::string("a/b"),
                                    std::string("../victim"), std::string("/etc/passwd"), std::string("a\\b"),
                                    std::string("victim\0.x", 9), std::string("trailing/")}) {
        SCOPED_TRACE(::testing::Message() << "name \"" << name << "\"");
        EXPECT_FALSE(Storage::IsValidName(name));
        EXPECT_EQ(storage.PathOf(name), fs::path());
        // Clearing here makes the count below cover just the five operations that follow, one
        // error each.
        log.Clear();
        EXPECT_FALSE(storage.Exists(name));
        EXPECT_EQ(storage.Read(name), std::nullopt);
        EXPECT_FALSE(storage.WriteAtomically(name, "overwritten"));
        EXPECT_FALSE(storage.Remove(name));
        EXPECT_FALSE(storage.MoveAside(name, ".old"));
        EXPECT_EQ(log.Errors().size(), 5u);
    }
    EXPECT_EQ(FileNames(scratch.Path()), std::vector<std::string>{"victim"});
    EXPECT_EQ(ReadFile(scratch.Path() / "victim"), "keep");
}

TEST_F(StorageTest, LeftOverTemporaryFileDoesNotDisturbReadOrWrite) {
    ASSERT_TRUE(storage.WriteAtomically("save", "good"));
    // The leftover sits at the name the storage uses for its temporary and is longer than the new
    // data, so writing over it without truncating would leave a tail in "save".
    WriteFile(scratch.Path() / "save.tmp", "half-written leftovers from a crash, longer than the new data");
    EXPECT_EQ(storage.Read("save"), "good");

    ASSERT_TRUE(storage.WriteAtomically("save", "newer"));
    EXPECT_EQ(storage.Read("save"), "newer");
    EXPECT_EQ(FileNames(scratch.Path()), std::vector<std::string>{"save"});
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(StorageTest, FailedReplaceKeepsTheTargetAndRemovesTheTemporary) {
    // A non-empty folder in the way cannot be renamed over.
    fs::create_directories(scratch.Path() / "save" / "inside");
    EXPECT_FALSE(storage.WriteAtomically("save", "data"));
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(fs::is_directory(scratch.Path() / "save" / "inside"));
    // The temporary must go even though the rename failed, or each failed write would leave a file
    // behind.
    EXPECT_FALSE(fs::exists(scratch.Path() / "save.tmp"));
}

TEST_F(StorageTest, WriteIntoAVanishedFolderFails) {
    // The storage still points at the folder, which is gone; the write is expected to fail, not to
    // create it again.
    fs::remove_all(scratch.Path());
    EXPECT_FALSE(storage.WriteAtomically("save", "data"));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("save"), std::string::npos) << log.Errors()[0];
    // The quiet form gives the same words to its caller instead.
    EXPECT_EQ(storage.TryWriteAtomically("save", "data"), log.Errors()[0]);
    EXPECT_EQ(log.Errors().size(), 1u);
}

// Each damage event keeps its own copy: an earlier one, whatever is in its place, is never replaced.
TEST_F(StorageTest, MoveAsideNeverReplacesAnEarlierCopy) {
    // A folder occupies number 2. The first copy takes the bare suffix, the second takes 1, and
    // the third finds the suffix, 1 and 2 taken and so becomes 3.
    fs::create_directory(scratch.Path() / "prefs.json.corrupt.2");
    const std::string expected[] = {"prefs.json.corrupt", "prefs.json.corrupt.1", "prefs.json.corrupt.3"};
    for (const std::string& aside : expected) {
        ASSERT_TRUE(storage.WriteAtomically("prefs.json", "damage kept as " + aside));
        EXPECT_EQ(storage.MoveAside("prefs.json", ".corrupt"), aside);
    }
    EXPECT_FALSE(storage.Exists("prefs.json"));
    for (const std::string& aside : expected) {
        EXPECT_EQ(ReadFile(scratch.Path() / aside), "damage kept as " + aside);
    }
    EXPECT_TRUE(fs::is_directory(scratch.Path() / "prefs.json.corrupt.2"));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(StorageTest, MoveAsideFailsAndKeepsTheFileWhenEveryCopyNameIsTaken) {
    WriteFile(scratch.Path() / "save.old", "oldest");
    // The unnumbered copy counts towards the maximum, so the numbers stop one below it. The final
    // check on save.old.99 needs a maximum of at least 100.
    for (int copy = 1; copy < Storage::kMaxAsideCopies; ++copy) {
        WriteFile(scratch.Path() / ("save.old." + std::to_string(copy)), std::to_string(copy));
    }
    ASSERT_TRUE(storage.WriteAtomically("save", "newest"));
    EXPECT_EQ(storage.MoveAside("save", ".old"), std::nullopt);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("are all taken"), std::string::npos) << log.Errors()[0];
    EXPECT_EQ(storage.Read("save"), "newest");
    EXPECT_EQ(ReadFile(scratch.Path() / "save.old"), "oldest");
    EXPECT_EQ(ReadFile(scratch.Path() / "save.old.99"), "99");
}

TEST_F(StorageTest, MoveAsideFailsWithoutAFileOrAUsableSuffix) {
    EXPECT_FALSE(storage.MoveAside("missing", ".corrupt"));
    EXPECT_EQ(log.Errors().size(), 1u);

    ASSERT_TRUE(storage.WriteAtomically("save", "data"));
    // An empty suffix would give the file its own name, and the other two put a path separator or
    // a backslash into the new name.
    for (const char* suffix : {"", "/../escaped", "\\x"}) {
        log.Clear();
        EXPECT_FALSE(storage.MoveAside("save", suffix)) << "suffix \"" << suffix << "\"";
        EXPECT_EQ(log.Errors().size(), 1u) << "suffix \"" << suffix << "\"";
    }
    EXPECT_EQ(storage.Read("save"), "data");
}

TEST_F(StorageTest, RemoveDeletesAndAcceptsAMissingFile) {
    ASSERT_TRUE(storage.WriteAtomically("save", "data"));
    EXPECT_TRUE(storage.Remove("save"));
    EXPECT_FALSE(storage.Exists("save"));
    // The file is already gone, so the state asked for holds and the call succeeds.
    EXPECT_TRUE(storage.Remove("save"));
    EXPECT_TRUE(log.Errors().empty());
}

// The web build stores the folder in the browser after each change; only real changes call it.
int changesSeen = 0;
// The listener receives no arguments, so the count lives outside any test and has to be reset
// before use.
void CountChange() {
    ++changesSeen;
}

TEST_F(StorageTest, TheChangeListenerHearsEveryChangeAndNoFailure) {
    changesSeen = 0;
    Storage::SetChangeListener(&CountChange);
    EXPECT_TRUE(storage.WriteAtomically("save", "data"));
    EXPECT_EQ(changesSeen, 1);
    EXPECT_TRUE(storage.MoveAside("save", ".corrupt").has_value());
    EXPECT_EQ(changesSeen, 2);
    ASSERT_TRUE(storage.WriteAtomically("save", "data"));
    EXPECT_TRUE(storage.Remove("save"));
    // The second write is change 3 and the removal is change 4.
    EXPECT_EQ(changesSeen, 4);
    // Nothing changed: a missing file removed, a failed write.
    EXPECT_TRUE(storage.Remove("save"));
    // A folder with something in it cannot be replaced by a rename, so the write below fails.
    fs::create_directories(scratch.Path() / "blocked" / "inside");
    EXPECT_FALSE(storage.WriteAtomically("blocked", "data"));
    EXPECT_EQ(changesSeen, 4);
    // The listener is shared by every storage, so it is cleared to keep later tests from calling
    // it; the next write shows that it is off.
    Storage::SetChangeListener(nullptr);
    EXPECT_TRUE(storage.WriteAtomically("save", "data"));
    EXPECT_EQ(changesSeen, 4);
}

// Made without the fixture, because the fixture's constructor would set a folder.
TEST(StorageWithoutFolderTest, RefusesToWorkInTheCurrentFolder) {
    ErrorLog log;
    const Storage storage;
    EXPECT_FALSE(storage.WriteAtomically("stray", "data"));
    EXPECT_EQ(storage.Read("stray"), std::nullopt);
    EXPECT_FALSE(fs::exists("stray"));
    // One error for the write and one for the read: without a folder a read is a failure, unlike a
    // read of a missing file.
    EXPECT_EQ(log.Errors().size(), 2u);
}

} // namespace
} // namespace rimshot
