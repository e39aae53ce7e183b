/*
 * Runs the real program to record a game and to replay it, then compares the state dumps the two
 * runs print. The RecordedRun fixture makes a new recording for each of its tests, which replay
 * it, replay it into a chosen folder, or damage copies of it to see them refused. A separate test
 * records through the window backend and replays that, and the last one checks the Base64
 * functions directly.
 */
#include "ProgramRun.h"

#include "platform/app/Base64.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <string>

namespace rimshot::testing {
namespace {

// Makes the path one shell word even with spaces in it; the path itself must hold no single quote,
// which would end the quoting.
std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, before the
// program is started on it. Binary mode keeps the bytes as given.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Parsing does not throw here: a missing or broken file gives a discarded value, so callers check
// is_object() before using the result.
nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream file(path);
    return nlohmann::json::parse(file, nullptr, false);
}

// What a replay must reproduce.
nlohmann::json Outcome(const std::string& dump) {
    const nlohmann::json state = nlohmann::json::parse(dump, nullptr, false);
    if (!state.is_object()) {
        // Output that is not a state dump is returned as a JSON string, so the comparison fails
        // and shows the text instead of throwing.
        return dump;
    }
    return {{"frames", state["frames"]},     {"stateHash", state["stateHash"]},  {"score", state["score"]},
            {"landings", state["landings"]}, {"failures", state["failures"]},    {"mode", state["mode"]},
            {"level", state["level"]},       {"playerData", state["playerData"]}};
}

// A bot run recorded in a data folder that already holds saves and preferences from an earlier run.
class RecordedRun : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string data = "--data-dir " + Quoted(folder.Path());
        // This first run only fills the data folder; the recorded run below then starts from those
        // saves, which the recording must carry for a replay to match.
        ASSERT_EQ(RunRimshot("--headless --frames 600 --bot --seed 3 " + data).exitCode, 0);
        const ProgramResult run =
            RunRimshot("--headless --dump-state --bot --press panelPlay@20 --frames 200 "
                       "--seed 5 " +
                       data + " --record " + Quoted(Recording()));
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        recordedDump = run.output;
    }

    std::filesystem::path Recording() const { return scratch.Path() / "run.json"; }

    // The recording is kept in scratch, apart from the saves in folder, so it never lies in the
    // data folder of the run being recorded.
    TempFolder folder;
    TempFolder scratch;
    std::string recordedDump;
};

TEST_F(RecordedRun, ReplayReproducesTheRun) {
    const nlohmann::json recording = ReadJson(Recording());
    ASSERT_TRUE(recording.is_object());
    EXPECT_EQ(recording["seed"], 5);
    EXPECT_EQ(recording["frames"], 200);
    EXPECT_TRUE(recording["files"].contains("PlayerData.sav"));
    EXPECT_TRUE(recording["files"].contains("prefs.json"));
    ASSERT_FALSE(recording["inputs"].empty());

    // Neither the seed nor a data folder is passed, so the result can match only if the replay
    // supplies the seed and saves by itself.
    const ProgramResult replay = RunRimshot("--replay " + Quoted(Recording()) + " --dump-state");
    ASSERT_EQ(replay.exitCode, 0) << replay.errors;
    EXPECT_EQ(replay.errors, "");
    const nlohmann::json outcome = Outcome(recordedDump);
    // Without a landing the two outcomes could agree merely because little had happened.
    EXPECT_GT(outcome["landings"].get<int>(), 0);
    EXPECT_EQ(Outcome(replay.output), outcome);
}

TEST_F(RecordedRun, ReplayPlaysInTheGivenFreshFolderAndRefusesOneWithSaves) {
    const TempFolder fresh;
    const std::string replay = "--replay " + Quoted(Recording()) + " --dump-state --data-dir ";
    // The subfolder does not exist yet, so the program has to create it. The second replay below
    // names the same folder, which by then holds the saves of the first.
    const ProgramResult first = RunRimshot(replay + Quoted(fresh.Path() / "new"));
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    EXPECT_EQ(Outcome(first.output), Outcome(recordedDump));
    EXPECT_TRUE(std::filesystem::exists(fresh.Path() / "new" / "PlayerData.sav"));

    const ProgramResult second = RunRimshot(replay + Quoted(fresh.Path() / "new"));
    EXPECT_EQ(second.exitCode, 1);
    EXPECT_NE(second.errors.find("already holds"), std::string::npos) << second.errors;
    EXPECT_EQ(second.output, "");
}

TEST_F(RecordedRun, DamagedOrForeignReplaysAreRefusedInOneLine) {
    const nlohmann::json good = ReadJson(Recording());
    ASSERT_TRUE(good.is_object());
    // These helpers change one thing in a copy of the good recording, so each case is refused for
    // that one fault and good stays whole for the next.
    const auto with = [&good](const char* key, nlohmann::json value) {
        nlohmann::json changed = good;
        changed[key] = std::move(value);
        return changed.dump();
    };
    const auto without = [&good](const char* key) {
        nlohmann::json changed = good;
        changed.erase(key);
        return changed.dump();
    };
    // Changes one key of one recorded input entry; passing nullptr stores a JSON null under the
    // key and does not remove it.
    const auto withFrame = [&good](size_t index, const char* key, nlohmann::json value) {
        nlohmann::json changed = good;
        changed["inputs"][index][key] = std::move(value);
        return changed.dump();
    };
    struct Case {
        const char* what;
        std::string text;
    };
    const long lastFrame = good["inputs"].back()["frame"].get<long>();
    // Some values depend on the recording made in SetUp: it has 200 frames, so 201 is the first
    // frame beyond the run, and giving entry 1 the frame of entry 0 breaks the rising order.
    const Case cases[] = {
        {"empty file", ""},
        {"not JSON", "{\"format\": \"rimshot-replay\", "},
        {"a JSON list", "[1, 2, 3]"},
        {"a foreign tag", with("format", "some-other-game")},
        {"no tag", without("format")},
        {"a later version", with("version", 2)},
        {"the version as text", with("version", "1")},
        {"no seed", without("seed")},
        {"a negative seed", with("seed", -1)},
        {"no inputs", without("inputs")},
        {"inputs not a list", with("inputs", "all of them")},
        {"no files", without("files")},
        {"a zero width", with("width", 0)},
        {"an absurd height", with("height", 1000000)},
        {"absurd frames", with("frames", 1e15)},
        {"fractional frames", with("frames", 2.5)},
        {"fewer frames than inputs", with("frames", 1)},
        {"a frame out of order", withFrame(1, "frame", good["inputs"][0]["frame"])},
        {"a frame beyond the run", withFrame(0, "frame", 201)},
        {"a frame without its touch", withFrame(0, "began", nullptr)},
        {"a touch count as text", withFrame(0, "count", "one")},
        {"a touch far away", withFrame(0, "x", 1e30)},
        {"a press of an unknown control", withFrame(0, "presses", {"noSuchControl"})},
        {"presses not a list", withFrame(0, "presses", "panelPlay")},
        {"a bad size", withFrame(0, "size", {540})},
        {"a file outside the data folder", with("files", {{"../escape.sav", "AAAA"}})},
        {"bad base64", with("files", {{"PlayerData.sav", "not base64!"}})},
        {"base64 with a bad length", with("files", {{"PlayerData.sav", "AAA"}})},
    };
    EXPECT_GT(lastFrame, 0);
    for (const Case& test : cases) {
        const std::filesystem::path file = scratch.Path() / "bad.json";
        WriteFile(file, test.text);
        const ProgramResult result = RunRimshot("--replay " + Quoted(file) + " --dump-state");
        EXPECT_EQ(result.exitCode, 1) << test.what;
        EXPECT_EQ(result.output, "") << test.what;
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(result.errors.rfind("rimshot: cannot replay ", 0), 0u)
            << test.what << ": " << result.errors;
        // The first line break must be the last character, which means exactly one line. Empty
        // text would pass this check, as npos equals 0 - 1 in size_t, but it fails the prefix
        // check above.
        EXPECT_EQ(result.errors.find('\n'), result.errors.size() - 1) << test.what << ": " << result.errors;
    }
    const ProgramResult missing = RunRimshot("--replay " + Quoted(scratch.Path() / "missing.json"));
    EXPECT_EQ(missing.exitCode, 1);
}

TEST(WindowedRecording, ReplaysHeadlessToTheSameState) {
    // The window backend on SDL's offscreen driver: its own input path and frame loop, every frame
    // 1/60 s as a screenshot run has them.
    const TempFolder folder;
    const TempFolder scratch;
    const std::filesystem::path recording = scratch.Path() / "window.json";
    // The variable is set in the test's own process because the program inherits it through the
    // shell. It is removed right after the run, before a skip or failed assertion can leave the
    // test, so later tests do not see it.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const ProgramResult window = RunRimshot(
        "--dump-state --bot --press panelPlay@20 --frames 200 --seed 5 --data-dir " + Quoted(folder.Path()) +
        " --screenshot " + Quoted(scratch.Path() / "last.png") + " --record " + Quoted(recording));
    unsetenv("SDL_VIDEODRIVER");
    // Only a failure to open the window skips the test; any other failing exit code reaches the
    // assertion below.
    if (window.exitCode != 0 && window.errors.find("cannot open a window") != std::string::npos) {
        GTEST_SKIP() << "no offscreen GL ES 2 context here: " << window.errors;
    }
    ASSERT_EQ(window.exitCode, 0) << window.errors;
    const ProgramResult replay = RunRimshot("--replay " + Quoted(recording) + " --dump-state");
    ASSERT_EQ(replay.exitCode, 0) << replay.errors;
    const nlohmann::json outcome = Outcome(window.output);
    EXPECT_GT(outcome["landings"].get<int>(), 0);
    EXPECT_EQ(Outcome(replay.output), outcome);
}

TEST(Base64, RoundTripsEveryLengthAndRefusesWhatIsNotCanonical) {
    std::string bytes;
    // Lengths 0 to 11 cover each remainder modulo 3 several times, and so each amount of padding.
    for (int i = 0; i < 12; ++i) {
        const std::optional<std::string> decoded = DecodeBase64(EncodeBase64(bytes));
        ASSERT_TRUE(decoded.has_value()) << i;
        EXPECT_EQ(*decoded, bytes) << i;
        // Gives varied bytes, some beyond ASCII: i = 0 gives 200, i = 1 gives 237, and i = 2 gives
        // 274, which wraps to 18.
        bytes.push_back(static_cast<char>(i * 37 + 200));
    }
    EXPECT_EQ(EncodeBase64("Man"), "TWFu");
    EXPECT_EQ(EncodeBase64("Ma"), "TWE=");
    EXPECT_EQ(EncodeBase64("M"), "TQ==");
    // The last two look well formed but have spare bits set. One byte leaves 4 spare bits, so Q
    // (010000) is right for "M" and R (010001) is not; two bytes leave 2, so E (000100) is right
    // for "Ma" and F (000101) is not. The others have a wrong length, misplaced or excess padding,
    // or a line break.
    for (const char* bad : {"TWE", "TW=u", "T===", "TWF=TWFu", "TWF\n", "TR==", "TWF="}) {
        EXPECT_FALSE(DecodeBase64(bad).has_value()) << bad;
    }
}

} // namespace
} // namespace rimshot::testing
