/*
 * Checks integer preferences in memory and their JSON file on disk. Most tests open a Prefs on a
 * Storage that points at a scratch folder, change values, and then read the folder back through a
 * second Storage and Prefs, as the next run would. The rest put a file in place before opening, to
 * see which contents load and which are set aside as damaged. The captured error log tells quiet
 * outcomes from reported ones.
 */
#include "platform/core/Prefs.h"

#include "platform/core/Log.h"
#include "platform/core/Storage.h"

#include "support/Harness.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace rimshot {
namespace {

namespace fs = std::filesystem;

using Values = std::map<std::string, int32_t, std::less<>>;

// Shared test helpers: a folder removed afterwards, and the log's errors kept off standard error.
using ScratchFolder = testing::TempFolder;
using ErrorLog = testing::LogCapture;

void WriteFile(const fs::path& path, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // anything opens the file. Binary mode keeps them unchanged, which the byte comparisons rely
    // on.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, so a test comparing contents needs an
// expected text that is not empty.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PrefsTest : public ::testing::Test {
protected:
    // Storage gets its folder here, before any test body can open a Prefs on it.
    PrefsTest() { storage.SetDataFolder(scratch.Path()); }

    fs::path PrefsFile() const { return scratch.Path() / "prefs.json"; }
    fs::path DamagedCopy() const { return scratch.Path() / "prefs.json.corrupt"; }

    // What a later run of the game would find: a new Storage and Prefs on the same folder.
    Values ReopenedValues() const {
        // Goes through the file alone, so it shows what was saved and not what a live Prefs still
        // holds in memory.
        Storage restarted;
        restarted.SetDataFolder(scratch.Path());
        Prefs prefs;
        prefs.Open(&restarted);
        return prefs.All();
    }

    // Declared first and so destroyed last: the folder outlasts the storage that uses it.
    ScratchFolder scratch;
    ErrorLog log;
    Storage storage;
};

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
    // A stored zero differs from a missing key: the fallback of -1 is not used and HasKey is true.
    EXPECT_EQ(prefs.GetInt("sound", -1), 0);
    EXPECT_TRUE(prefs.HasKey("sound"));

    prefs.DeleteKey("best");
    // Deleting a key that was never set is allowed and logs nothing.
    prefs.DeleteKey("never-set");
    EXPECT_EQ(prefs.All(), (Values{{"sound", 0}}));
    prefs.DeleteAll();
    EXPECT_TRUE(prefs.All().empty());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(PrefsTest, ValuesSurviveARestart) {
    Prefs prefs;
    prefs.Open(&storage);
    prefs.SetInt("best", 3);
    prefs.SetInt("best", 41);
    prefs.SetInt("lowest", INT32_MIN);
    prefs.SetInt("highest", INT32_MAX);
    prefs.SetInt("gone", 5);
    // An empty key is an ordinary key and has to survive the file as well.
    prefs.SetInt("", -1);
    prefs.DeleteKey("gone");

    // prefs is still open here, so each change must reach the file by itself, without waiting for
    // a close or a destructor.
    EXPECT_EQ(ReopenedValues(),
              (Values{{"", -1}, {"best", 41}, {"highest", INT32_MAX}, {"lowest", INT32_MIN}}));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(PrefsTest, DeleteAllSurvivesARestart) {
    Prefs prefs;
    prefs.Open(&storage);
    prefs.SetInt("best", 41);
    prefs.DeleteAll();
    EXPECT_TRUE(ReopenedValues().empty());
    // Deleting everything leaves a file with no values in it instead of removing the file.
    EXPECT_TRUE(fs::exists(PrefsFile()));
}

TEST_F(PrefsTest, FirstRunGivesDefaultsQuietlyAndWritesNothing) {
    Prefs prefs;
    prefs.Open(&storage);
    EXPECT_TRUE(prefs.All().empty());
    EXPECT_EQ(prefs.GetInt("best", 9), 9);
    EXPECT_TRUE(log.Errors().empty());
    // Opening and reading must not create a file; only a change does.
    EXPECT_TRUE(fs::is_empty(scratch.Path()));
}

TEST_F(PrefsTest, OpenReplacesWhatWasInMemory) {
    Prefs prefs;
    prefs.SetInt("memory-only", 1);
    WriteFile(PrefsFile(), R"({"from-file": 2})");
    prefs.Open(&storage);
    // The value set before Open is dropped, not merged with the file's.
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
    for (size_t i = 0; i < keys.size(); ++i) {
        forwards.SetInt(keys[i], static_cast<int32_t>(i));
        // Walks the keys from the end but gives each the same number as the forward run: at i = 0
        // one side sets alpha to 0 and the other sets delta to 3.
        backwards.SetInt(keys[keys.size() - 1 - i], static_cast<int32_t>(keys.size() - 1 - i));
    }

    const std::string text = ReadFile(PrefsFile());
    EXPECT_EQ(text, ReadFile(otherFolder.Path() / "prefs.json"));
    EXPECT_EQ(nlohmann::json::parse(text),
              nlohmann::json({{"alpha", 0}, {"Beta", 1}, {"gamma", 2}, {"delta", 3}}));
    // Keys sort by byte value, so the capital B comes before the small a. Parsing would not show
    // this, which is why the raw text is searched.
    EXPECT_LT(text.find("\"Beta\""), text.find("\"alpha\""));
    EXPECT_LT(text.find("\"delta\""), text.find("\"gamma\""));
}

// Hand-edited files in any valid layout load, including the ends of the 32-bit range.
TEST_F(PrefsTest, LoadsAnyValidFile) {
    struct Case {
        std::string contents;
        Values expected;
    };
    // The layouts cover odd whitespace, both ends of the 32-bit range, a negative zero that loads
    // as 0, and an escaped letter that becomes its two UTF-8 bytes.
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
        // A valid file must not be treated as damaged, or the next case would start with a
        // leftover copy.
        EXPECT_FALSE(fs::exists(DamagedCopy()));
    }
    EXPECT_TRUE(log.Errors().empty());
}

struct DamagedFile {
    // Also becomes the test's name, so it may hold only letters, digits and underscores.
    const char* what;
    // A std::string rather than a C string, since one case contains NUL bytes.
    std::string contents;
};

// The fixture already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class PrefsDamagedFileTest : public PrefsTest, public ::testing::WithParamInterface<DamagedFile> {};

// A damaged file gives the defaults and one clear error, is kept byte for byte beside the new file, and
// the next change writes a fresh, valid file.
TEST_P(PrefsDamagedFileTest, IsKeptAsideAndDefaultsAreUsed) {
    const std::string damaged = GetParam().contents;
    WriteFile(PrefsFile(), damaged);

    Prefs prefs;
    prefs.Open(&storage);
    EXPECT_TRUE(prefs.All().empty());
    EXPECT_EQ(prefs.GetInt("best", 6), 6);
    // Has to stop the test on failure, because the next lines index the first error.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find(PrefsFile().string()), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find("prefs.json.corrupt"), std::string::npos) << log.Errors()[0];
    // The damaged file is moved and not copied, so its old name is free until the next change.
    EXPECT_FALSE(fs::exists(PrefsFile()));
    EXPECT_EQ(ReadFile(DamagedCopy()), damaged);

    prefs.SetInt("best", 8);
    EXPECT_EQ(nlohmann::json::parse(ReadFile(PrefsFile())), nlohmann::json({{"best", 8}}));
    EXPECT_EQ(ReopenedValues(), (Values{{"best", 8}}));
    // Checked again because saving the new file must not disturb the copy.
    EXPECT_EQ(ReadFile(DamagedCopy()), damaged);
}

// The cases run from broken syntax through valid JSON of the wrong shape to values that are not
// 32-bit integers; 2147483648 is one above the largest. NulPadding states its length, 11
// characters plus 3 NULs, because the string would otherwise end at the first NUL. In the last
// case one bad value rejects the whole file, good entries included.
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
    // A folder with something in it occupies the copy's name, and a file cannot be renamed over
    // that, so the move fails.
    fs::create_directories(DamagedCopy() / "blocking");

    Prefs prefs;
    prefs.Open(&storage);
    EXPECT_EQ(log.Errors().size(), 2u); // the failed move, then the damaged file
    prefs.SetInt("best", 3);
    // The change still counts for this run; it is just not saved.
    EXPECT_EQ(prefs.GetInt("best"), 3);
    EXPECT_EQ(ReadFile(PrefsFile()), "damaged");
}

TEST_F(PrefsTest, RefusesAKeyThatCannotBeWrittenAsText) {
    Prefs prefs;
    prefs.Open(&storage);
    prefs.SetInt("best", 1);
    // The byte 0xff cannot occur in UTF-8, so JSON cannot hold this key. It must be refused before
    // it is stored, or the later save of best would fail along with it.
    prefs.SetInt("bad\xff", 2);
    EXPECT_FALSE(prefs.HasKey("bad\xff"));
    EXPECT_EQ(log.Errors().size(), 1u);
    prefs.SetInt("best", 5);
    EXPECT_EQ(ReopenedValues(), (Values{{"best", 5}}));
}

TEST_F(PrefsTest, FailedWriteKeepsTheValueForThisRun) {
    Prefs prefs;
    prefs.Open(&storage);
    // Removes the folder under an open Prefs so that the next save has nowhere to go.
    fs::remove_all(scratch.Path());
    prefs.SetInt("best", 5);
    EXPECT_EQ(prefs.GetInt("best"), 5);
    EXPECT_EQ(log.Errors().size(), 1u);
}

} // namespace
} // namespace rimshot
