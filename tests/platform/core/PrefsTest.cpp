/*
 * Pins down how integer preferences behave in memory and as prefs.json on disk: what opening
 * reads, what a change writes, and what happens when either goes wrong. The fixture gives a test
 * its own scratch folder, a log capture and a Storage pointed at that folder. A test opens a Prefs
 * on it, changes values, then looks at the file's bytes, the captured log, or what a second Prefs
 * reads back. Open has to come before the changes that should reach the disk, since a Prefs
 * without a Storage keeps its values in memory only.
 */
#include "platform/core/Prefs.h"

#include "platform/core/Log.h"
#include "platform/core/Storage.h"

#include "support/AllocationCounter.h"
#include "support/Harness.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace rimshot {
namespace {

namespace fs = std::filesystem;

using Values = std::map<std::string, int32_t, std::less<>>;

// Shared test helpers: a folder removed afterwards, and the log's errors kept off standard error.
using ScratchFolder = testing::TempFolder;
using ErrorLog = testing::LogCapture;

// The stream is a temporary, so the bytes are flushed and the file is closed when the statement
// ends, before a test opens it. An existing file is truncated, which lets loops reuse one path,
// and binary mode keeps the bytes exactly as given.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened gives an empty string rather than a failure, so only fs::exists
// tells a missing file from an empty one.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The members are built in the order declared and before the constructor body runs, so the folder
// is there when storage is pointed at it. They are destroyed in reverse, so the folder goes last.
class PrefsTest : public ::testing::Test {
protected:
    PrefsTest() { storage.SetDataFolder(scratch.Path()); }

    fs::path PrefsFile() const { return scratch.Path() / "prefs.json"; }
    fs::path DamagedCopy() const { return scratch.Path() / "prefs.json.corrupt"; }

    // What a later run of the game would find: a new Storage and Prefs on the same folder.
    Values ReopenedValues() const {
        // Opening is more than a read: it can move a damaged file aside or remove a leftover
        // temporary one. Check the state of the folder before calling this if that state matters.
        Storage restarted;
        restarted.SetDataFolder(scratch.Path());
        Prefs prefs;
        prefs.Open(&restarted);
        return prefs.All();
    }

    ScratchFolder scratch;
    ErrorLog log;
    Storage storage;
};

// A stored 0 must differ from a missing key: "sound" holds 0, so asking with a default of -1 gives
// 0. Deleting a key that was never set changes nothing and logs nothing.
TEST(PrefsInMemoryTest, WorksWithoutStorage) {
    ErrorLog log;
    Prefs prefs;
    EXPECT_EQ(prefs.GetInt("missing"), 0);
    EXPECT_EQ(prefs.GetInt("missing", -7), -7);
    EXPECT_FALSE(prefs.HasKey("missing"));

    prefs.SetInt("best", 12);
    prefs.SetInt("best", 15);
    prefs.SetInt("sound", 0);
    EXPECT_EQ(prefs.GetInt("best", -1), 15);
    EXPECT_EQ(prefs.GetInt("sound", -1), 0);
    EXPECT_TRUE(prefs.HasKey("sound"));

    prefs.DeleteKey("best");
    prefs.DeleteKey("never-set");
    EXPECT_EQ(prefs.All(), (Values{{"sound", 0}}));
    prefs.DeleteAll();
    EXPECT_TRUE(prefs.All().empty());
    EXPECT_TRUE(log.Errors().empty());
}

// There is no save call: each change has to reach the file by itself, so the reopened values show
// the last write for "best" (41, not 3) and no trace of "gone". The empty string is an ordinary
// key, and the two ends of the 32-bit range must come back unchanged.
TEST_F(PrefsTest, ValuesSurviveARestart) {
    Prefs prefs;
    prefs.Open(&storage);
    prefs.SetInt("best", 3);
    prefs.SetInt("best", 41);
    prefs.SetInt("lowest", INT32_MIN);
    prefs.SetInt("highest", INT32_MAX);
    prefs.SetInt("gone", 5);
    prefs.SetInt("", -1);
    prefs.DeleteKey("gone");

    EXPECT_EQ(ReopenedValues(),
              (Values{{"", -1}, {"best", 41}, {"highest", INT32_MAX}, {"lowest", INT32_MIN}}));
    EXPECT_TRUE(log.Errors().empty());
}

// Clearing leaves a file with no keys in it instead of removing the file.
TEST_F(PrefsTest, DeleteAllSurvivesARestart) {
    Prefs prefs;
    prefs.Open(&storage);
    prefs.SetInt("best", 41);
    prefs.DeleteAll();
    EXPECT_TRUE(ReopenedValues().empty());
    EXPECT_TRUE(fs::exists(PrefsFile()));
}

TEST_F(PrefsTest, FirstRunGivesDefaultsQuietlyAndWritesNothing) {
    Prefs prefs;
    prefs.Open(&storage);
    EXPECT_TRUE(prefs.All().empty());
    EXPECT_EQ(prefs.GetInt("best", 9), 9);
    EXPECT_TRUE(log.Errors().empty());
    // An empty folder rules out a temporary or set-aside file as well as prefs.json itself.
    EXPECT_TRUE(fs::is_empty(scratch.Path()));
}

// Loading replaces the map and does not merge into it, so a value set before Open is gone
// afterwards, even though the file has no key of that name.
TEST_F(PrefsTest, OpenReplacesWhatWasInMemory) {
    Prefs prefs;
    prefs.SetInt("memory-only", 1);
    WriteFile(PrefsFile(), R"({"from-file": 2})");
    prefs.Open(&storage);
    EXPECT_EQ(prefs.All(), (Values{{"from-file", 2}}));
}

// Equal preferences make equal files whatever order they were set in, keys sorted.
TEST_F(PrefsTest, FileIsTheSameWhateverTheOrderOfChanges) {
    ScratchFolder otherFolder;
    Storage otherStorage;
    otherStorage.SetDataFolder(otherFolder.Path());

    Prefs forwards;
    forwards.Open(&storage);
    Prefs backwards;
    backwards.Open(&otherStorage);
    const std::vector<std::string> keys = {"alpha", "Beta", "gamma", "delta"};
    // The second Prefs walks the same pairs from the end: its first step sets "delta" to 3 and its
    // last sets "alpha" to 0. Both hold equal values but received them in opposite orders.
    for (size_t i = 0; i < keys.size(); ++i) {
        forwards.SetInt(keys[i], static_cast<int32_t>(i));
        backwards.SetInt(keys[keys.size() - 1 - i], static_cast<int32_t>(keys.size() - 1 - i));
    }

    const std::string text = ReadFile(PrefsFile());
    EXPECT_EQ(text, ReadFile(otherFolder.Path() / "prefs.json"));
    EXPECT_EQ(nlohmann::json::parse(text),
              nlohmann::json({{"alpha", 0}, {"Beta", 1}, {"gamma", 2}, {"delta", 3}}));
    // Keys sort by byte value, so the capital B (0x42) comes before the small a (0x61). "delta"
    // before "gamma" shows sorting too, as the forward run set them the other way round.
    EXPECT_LT(text.find("\"Beta\""), text.find("\"alpha\""));
    EXPECT_LT(text.find("\"delta\""), text.find("\"gamma\""));
}

// Hand-edited files in any valid layout load, including the ends of the 32-bit range.
TEST_F(PrefsTest, LoadsAnyValidFile) {
    struct Case {
        std::string contents;
        Values expected;
    };
    for (const Case& test : {
             Case{"{}", {}},
             Case{" \n{ \"a\" :\t1 }\n\n", {{"a", 1}}},
             Case{R"({"max": 2147483647, "min": -2147483648, "zero": -0})",
                  {{"max", INT32_MAX}, {"min", INT32_MIN}, {"zero", 0}}},
             Case{R"({"caf\u00e9": 4})", {{"caf\xc3\xa9", 4}}},
         }) {
        SCOPED_TRACE(test.contents);
        WriteFile(PrefsFile(), test.contents);
        Prefs prefs;
        prefs.Open(&storage);
        EXPECT_EQ(prefs.All(), test.expected);
        EXPECT_FALSE(fs::exists(DamagedCopy()));
    }
    EXPECT_TRUE(log.Errors().empty());
}

// The what field becomes the end of the test's name, so it must be unique in the list and hold
// only letters and digits.
struct DamagedFile {
    const char* what;
    std::string contents;
};

class PrefsDamagedFileTest : public PrefsTest, public ::testing::WithParamInterface<DamagedFile> {};

// A damaged file gives the defaults and one clear error, is kept byte for byte beside the new file, and
// the next change writes a fresh, valid file.
TEST_P(PrefsDamagedFileTest, IsKeptAsideAndDefaultsAreUsed) {
    // A local copy of the bytes is compared twice: after the move, and again after a later write
    // and a reopen, so neither of those may touch the copy set aside.
    const std::string damaged = GetParam().contents;
    WriteFile(PrefsFile(), damaged);

    Prefs prefs;
    prefs.Open(&storage);
    EXPECT_TRUE(prefs.All().empty());
    EXPECT_EQ(prefs.GetInt("best", 6), 6);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(PrefsFile().string()), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find("prefs.json.corrupt"), std::string::npos) << log.Errors()[0];
    // The damaged file is moved, not copied, which leaves the name free for the fresh file that
    // the next change writes.
    EXPECT_FALSE(fs::exists(PrefsFile()));
    EXPECT_EQ(ReadFile(DamagedCopy()), damaged);

    prefs.SetInt("best", 8);
    EXPECT_EQ(nlohmann::json::parse(ReadFile(PrefsFile())), nlohmann::json({{"best", 8}}));
    EXPECT_EQ(ReopenedValues(), (Values{{"best", 8}}));
    EXPECT_EQ(ReadFile(DamagedCopy()), damaged);
}

// One bad value condemns the whole file: in OneBadAmongGood the good "a" and "b" are dropped too.
// NulPadding passes its length, 11 characters of JSON plus 3 NULs, because a plain literal would
// end at the first NUL and be valid. The integers just past either end of the 32-bit range must be
// refused, not wrapped or clamped.
INSTANTIATE_TEST_SUITE_P(
    Contents, PrefsDamagedFileTest,
    ::testing::Values(DamagedFile{"Garbage", "this is not json at all"}, DamagedFile{"Empty", ""},
                      DamagedFile{"Truncated", R"({"best": 12, "sound)"},
                      DamagedFile{"NulPadding", std::string("{\"best\": 1}\0\0\0", 14)},
                      DamagedFile{"TrailingText", R"({"best": 1} {"best": 2})"},
                      DamagedFile{"InvalidUtf8", "{\"\xff\": 1}"}, DamagedFile{"Array", "[1, 2, 3]"},
                      DamagedFile{"Number", "42"}, DamagedFile{"Null", "null"},
                      DamagedFile{"StringValue", R"({"best": "12"})"},
                      DamagedFile{"BoolValue", R"({"sound": true})"},
                      DamagedFile{"FractionValue", R"({"volume": 0.5})"},
                      DamagedFile{"ObjectValue", R"({"best": {"value": 1}})"},
                      DamagedFile{"TwoToTheForty", R"({"best": 1099511627776})"},
                      DamagedFile{"JustAboveInt32", R"({"best": 2147483648})"},
                      DamagedFile{"JustBelowInt32", R"({"best": -2147483649})"},
                      DamagedFile{"HugeInteger", R"({"best": 123456789012345678901234567890})"},
                      DamagedFile{"OneBadAmongGood", R"({"a": 1, "b": 2, "c": "three"})"}),
    [](const ::testing::TestParamInfo<DamagedFile>& info) { return std::string(info.param.what); });

// When the damaged file cannot be moved aside, nothing may be written over it.
TEST_F(PrefsTest, DamagedFileThatCannotBeMovedIsNeverOverwritten) {
    WriteFile(PrefsFile(), "damaged");
    // Each name the move could use is taken: a folder with something in it stands at
    // prefs.json.corrupt, since a file cannot be renamed over a folder, and the loop fills the
    // suffixes .1 up to kMaxAsideCopies - 1.
    fs::create_directories(DamagedCopy() / "blocking");
    for (int copy = 1; copy < Storage::kMaxAsideCopies; ++copy) {
        WriteFile(DamagedCopy().string() + "." + std::to_string(copy), "older damage");
    }

    Prefs prefs;
    prefs.Open(&storage);
    EXPECT_EQ(log.Errors().size(), 2u); // the failed move, then the damaged file
    // The change still counts for this run, but the write is held back, because it would destroy
    // the only copy of the damaged bytes.
    prefs.SetInt("best", 3);
    EXPECT_EQ(prefs.GetInt("best"), 3);
    EXPECT_EQ(ReadFile(PrefsFile()), "damaged");
}

// The first copy keeps its name and the later one gets the suffix .1, so an older copy is not
// replaced.
TEST_F(PrefsTest, ASecondDamagedFileIsKeptBesideTheFirst) {
    for (const char* damage : {"first damage", "second damage"}) {
        WriteFile(PrefsFile(), damage);
        Prefs prefs;
        prefs.Open(&storage);
    }
    EXPECT_EQ(ReadFile(DamagedCopy()), "first damage");
    EXPECT_EQ(ReadFile(DamagedCopy().string() + ".1"), "second damage");
    EXPECT_TRUE(log.Contains("prefs.json.corrupt.1"));
}

// Whatever stands in the file's place and is not read is left exactly as it is, said once, and the run goes
// on with the defaults in memory: no write replaces it. A pipe would block a read, a link to /dev/zero would
// fill memory, and a file of 200,000 keys would be rewritten at every change. Root reads any file, so the
// refused read is injected.
TEST_F(PrefsTest, WhatIsNotReadIsLeftAsItIsAndNothingIsWritten) {
    // The text is valid JSON of about 2.3 million bytes, so its size is the only ground for
    // refusing it.
    std::string manyKeys = "{";
    for (int key = 0; key < 200'000; ++key) {
        manyKeys += (key > 0 ? ",\"k" : "\"k") + std::to_string(key) + "\":1";
    }
    manyKeys += "}";
    struct Case {
        const char* what;
        std::function<void(const fs::path&, Storage&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"a named pipe", [](const fs::path& p, Storage&) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "named pipe"},
        {"a link to /dev/zero", [](const fs::path& p, Storage&) { fs::create_symlink("/dev/zero", p); },
         "device"},
        {"a folder", [](const fs::path& p, Storage&) { fs::create_directories(p / "inside"); }, "folder"},
        {"200,000 keys", [&](const fs::path& p, Storage&) { WriteFile(p, manyKeys); },
         "larger than 65536 bytes"},
        {"a file just too large",
         [](const fs::path& p, Storage&) {
             // The object is 8 bytes long, and kMaxFileSize - 7 spaces bring the file to
             // kMaxFileSize + 1, one byte over the limit. Trailing spaces are valid JSON, so
             // nothing but the length is wrong.
             WriteFile(p, "{\"k\": 1}" + std::string(Prefs::kMaxFileSize - 7, ' '));
         },
         "larger than"},
        {"a file it may not read",
         [](const fs::path& p, Storage& s) {
             WriteFile(p, R"({"best": 12})");
             // The failure is injected into this case's Storage only. The test's own ReadFile goes
             // round Storage and can still compare the contents.
             s.FailReadsOf("prefs.json", EACCES);
         },
         "Permission denied"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        ScratchFolder caseFolder;
        Storage caseStorage;
        caseStorage.SetDataFolder(caseFolder.Path());
        const fs::path path = caseFolder.Path() / "prefs.json";
        test.make(path, caseStorage);
        // symlink_status looks at the link itself and not at its target. The contents are read
        // only for a regular file, as reading the pipe or the device here would hang the test.
        const auto type = fs::symlink_status(path).type();
        const std::string contents = type == fs::file_type::regular ? ReadFile(path) : std::string();
        log.Clear();

        Prefs prefs;
        prefs.Open(&caseStorage);
        EXPECT_TRUE(prefs.All().empty());
        // Both kinds of change are tried, since either one would normally write the file and
        // replace what stands there.
        prefs.SetInt("best", 3);
        prefs.DeleteKey("other");
        EXPECT_EQ(prefs.GetInt("best"), 3);

        EXPECT_EQ(fs::symlink_status(path).type(), type);
        if (type == fs::file_type::regular) {
            EXPECT_EQ(ReadFile(path), contents);
        }
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(caseFolder.Path())) {
            names.push_back(entry.path().filename().string());
        }
        // A single name in the folder means no temporary file and no .corrupt copy was made: what
        // could not be read is not treated as damaged. That is also why the log holds a note and
        // no error.
        EXPECT_EQ(names, std::vector<std::string>{"prefs.json"});
        EXPECT_TRUE(log.Errors().empty());
        ASSERT_EQ(log.Notes().size(), 1u);
        EXPECT_NE(log.Notes()[0].find(path.string()), std::string::npos) << log.Notes()[0];
        EXPECT_NE(log.Notes()[0].find(test.reason), std::string::npos) << log.Notes()[0];
    }
}

TEST_F(PrefsTest, ALinkToAPlainFileIsFollowed) {
    WriteFile(scratch.Path() / "elsewhere.json", R"({"best": 4})");
    // The relative target is resolved from the link's own folder, so it finds the file next to it.
    fs::create_symlink("elsewhere.json", PrefsFile());
    Prefs prefs;
    prefs.Open(&storage);
    EXPECT_EQ(prefs.All(), (Values{{"best", 4}}));
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(log.Notes().empty());
}

// A kill between writing the temporary file and renaming it leaves it behind; the next start removes it,
// also when no preference changes in that run.
TEST_F(PrefsTest, ATemporaryFileLeftByAStoppedWriteIsRemovedAtOpen) {
    WriteFile(PrefsFile(), R"({"best": 2})");
    WriteFile(scratch.Path() / "prefs.json.tmp", R"({"best": 3, "half-wr)");
    Prefs prefs;
    prefs.Open(&storage);
    // The half-written file holds a newer "best" of 3, but it must be dropped unread: the finished
    // prefs.json with 2 counts.
    EXPECT_EQ(prefs.All(), (Values{{"best", 2}}));
    EXPECT_FALSE(fs::exists(scratch.Path() / "prefs.json.tmp"));
    EXPECT_EQ(ReadFile(PrefsFile()), R"({"best": 2})");
    EXPECT_TRUE(log.Errors().empty());
}

// The next run would refuse a file past the limit, so none is written; the values live on in memory.
TEST_F(PrefsTest, PreferencesThatWouldMakeTooLargeAFileAreNotWritten) {
    // With 12 bytes of layout and value around it, this key makes a file of kMaxFileSize - 88
    // bytes, which fits. The 200-character key then pushes it over, and "best" cannot be written
    // either while that key is held. Two refused writes give one error.
    const std::string longKey(Prefs::kMaxFileSize - 100, 'k');
    Prefs prefs;
    prefs.Open(&storage);
    prefs.SetInt(longKey, 1);
    const std::string written = ReadFile(PrefsFile());
    prefs.SetInt(std::string(200, 'm'), 2);
    prefs.SetInt("best", 3);
    EXPECT_EQ(ReadFile(PrefsFile()), written);
    EXPECT_EQ(prefs.GetInt("best"), 3);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("larger than 65536 bytes"), std::string::npos) << log.Errors()[0];
    EXPECT_EQ(ReopenedValues(), (Values{{longKey, 1}}));
}

// A folder that takes no writes fails every change: said once, and again only after a write succeeded.
TEST_F(PrefsTest, FailingWritesAreReportedOnceUntilOneSucceeds) {
    Prefs prefs;
    prefs.Open(&storage);
    const auto changeTimes = [&](int times) {
        for (int i = 0; i < times; ++i) {
            prefs.SetInt("best", i);
        }
    };
    for (int round = 1; round <= 2; ++round) {
        fs::remove_all(scratch.Path());
        // A plain file at the folder's path makes writes fail even for root, which removing
        // permissions would not do.
        std::ofstream(scratch.Path()) << "a file where the folder was";
        changeTimes(30);
        EXPECT_EQ(log.Errors().size(), static_cast<size_t>(round));
        fs::remove(scratch.Path());
        fs::create_directory(scratch.Path());
        // This sets "best" to 0 after the failed run left it at 29. The write succeeds and rearms
        // the report, so the second round logs one more error: 1 after round one, 2 after round
        // two.
        changeTimes(1);
        EXPECT_EQ(ReopenedValues(), (Values{{"best", 0}}));
        EXPECT_EQ(log.Errors().size(), static_cast<size_t>(round));
    }
}

// The file is what nlohmann's dump(2) makes of the values, byte for byte, whatever the keys hold.
TEST_F(PrefsTest, TheFileIsTheJsonWritersTextOfTheValues) {
    // The first entry sets a value equal to GetInt's default of 0 and must still create the file.
    // The key with a NUL inside passes its length of 8 so that it is not cut at "nul".
    const std::vector<std::pair<std::string, int32_t>> entries = {
        {"", 0},
        {"best", INT32_MAX},
        {"lowest", INT32_MIN},
        {"quote\" and back\\slash and slash/", -1},
        {"\b\f\n\r\t", 7},
        {std::string("nul\0here", 8), 8},
        {"\x01\x1f\x7f", 9},
        {"\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9d\x84\x9e", 10},
    };
    Prefs prefs;
    prefs.Open(&storage);
    nlohmann::json expected = nlohmann::json::object();
    EXPECT_FALSE(fs::exists(PrefsFile()));
    // Comparing after each insertion tests keys landing at different places in the sorted file,
    // not just the final text.
    for (const auto& [key, value] : entries) {
        prefs.SetInt(key, value);
        expected[key] = value;
        ASSERT_EQ(ReadFile(PrefsFile()), expected.dump(2) + "\n") << "after adding " << expected.size();
    }
    prefs.DeleteAll();
    EXPECT_EQ(ReadFile(PrefsFile()), nlohmann::json::object().dump(2) + "\n");
    EXPECT_TRUE(log.Errors().empty());
}

// A key is refused exactly when the JSON writer could not write it: when it is not well-formed UTF-8.
TEST(PrefsKeyTest, IsRefusedExactlyWhenItIsNotWellFormedUtf8) {
    // The first eight keys are well formed and sit mostly at the edges of the allowed ranges. The
    // rest are overlong forms, a surrogate, values above U+10FFFF, stray continuation bytes and
    // cut-off sequences. For example, ed 9f bf is U+D7FF and allowed, while ed a0 80 would be the
    // surrogate U+D800. The literal with ff is split because "\xffb" would be read as one escape.
    const std::vector<std::string> keys = {
        "plain",
        "\xc2\x80",
        "\xdf\xbf",
        "\xe0\xa0\x80",
        "\xed\x9f\xbf",
        "\xee\x80\x80",
        "\xf0\x90\x80\x80",
        "\xf4\x8f\xbf\xbf",
        "\xc0\x80",
        "\xc1\xbf",
        "\xe0\x80\x80",
        "\xed\xa0\x80",
        "\xf0\x8f\xbf\xbf",
        "\xf4\x90\x80\x80",
        "\xf5\x80\x80\x80",
        "\x80",
        "\xc3",
        "\xe2\x82",
        "\xe2\x28\xa1",
        "a\xff"
        "b",
        "\xf0\x9d\x84",
        "\xc3\xa9\x80",
    };
    for (const std::string& key : keys) {
        bool writable = true;
        // The library decides what is expected: its dump throws on a string that is not valid
        // UTF-8. The list therefore needs no hand-kept column of results.
        try {
            (void)nlohmann::json(key).dump();
        } catch (const nlohmann::json::exception&) {
            writable = false;
        }
        ErrorLog log;
        Prefs prefs;
        // No Storage is opened, so the refusal has to come from SetInt itself and not from a
        // failed write.
        prefs.SetInt(key, 1);
        EXPECT_EQ(prefs.HasKey(key), writable) << ::testing::PrintToString(key);
        EXPECT_EQ(log.Errors().size(), writable ? 0u : 1u) << ::testing::PrintToString(key);
    }
}

// The preferences change on the frame thread (a finished level, a sound toggled): once the file has been
// written, a change that keeps its size writes it again without allocating.
TEST_F(PrefsTest, AChangeThatKeepsTheFilesSizeAllocatesNothing) {
    Prefs prefs;
    prefs.Open(&storage);
    // Starting at 10 matters: the loop runs from 11 to 19, so the number keeps two digits and the
    // file its length. These first writes also let buffers grow before the counter starts.
    prefs.SetInt("ColorSetIndex", 10);
    prefs.SetInt("sound", 1);
    const testing::AllocationCounter allocations;
    for (int32_t index = 11; index < 20; ++index) {
        prefs.SetInt("ColorSetIndex", index);
    }
    prefs.SetInt("sound", 0);
    // The count is taken before ReopenedValues, which allocates.
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(ReopenedValues(), (Values{{"ColorSetIndex", 19}, {"sound", 0}}));
}

TEST_F(PrefsTest, RefusesAKeyThatCannotBeWrittenAsText) {
    Prefs prefs;
    prefs.Open(&storage);
    prefs.SetInt("best", 1);
    prefs.SetInt("bad\xff", 2);
    EXPECT_FALSE(prefs.HasKey("bad\xff"));
    EXPECT_EQ(log.Errors().size(), 1u);
    // The refused key must not linger in the map, or this later write would fail as well.
    prefs.SetInt("best", 5);
    EXPECT_EQ(ReopenedValues(), (Values{{"best", 5}}));
}

TEST_F(PrefsTest, FailedWriteKeepsTheValueForThisRun) {
    Prefs prefs;
    prefs.Open(&storage);
    // With the folder gone the write fails, yet the value must stay readable and the failure be
    // logged once.
    fs::remove_all(scratch.Path());
    prefs.SetInt("best", 5);
    EXPECT_EQ(prefs.GetInt("best"), 5);
    EXPECT_EQ(log.Errors().size(), 1u);
}

} // namespace
} // namespace rimshot
