#include "ProgramRun.h"

#include "platform/app/Options.h"
#include "platform/app/Replay.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace rimshot::testing {
namespace {

// Takes the list by value so that the program name can go in front, where argv[0] is expected. A
// refused command line records a failure and yields default Options, so the calling test carries
// on without reading an empty optional.
Options Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "rimshot");
    const ParsedCommandLine parsed = ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
    EXPECT_TRUE(parsed.options.has_value());
    return parsed.options.value_or(Options());
}

TEST(StandInFlags, AdsAndSignInSetTheFillAndTheSignIn) {
    struct Case {
        const char* value;
        AdFill::Mode mode;
        float rate;
    };
    // Both ends of the rate's range, 0 and 1, are accepted. The 1.0f beside Always and Never is a
    // filler that the loop does not compare.
    const Case cases[] = {{"ready", AdFill::Mode::Always, 1.0f},
                          {"never", AdFill::Mode::Never, 1.0f},
                          {"rate=0", AdFill::Mode::Rate, 0.0f},
                          {"rate=0.35", AdFill::Mode::Rate, 0.35f},
                          {"rate=1", AdFill::Mode::Rate, 1.0f}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.value);
        const Options options = Parse({"--ads", test.value});
        ASSERT_TRUE(options.adFill.has_value());
        EXPECT_EQ(options.adFill->mode, test.mode);
        if (test.mode == AdFill::Mode::Rate) {
            EXPECT_EQ(options.adFill->rate, test.rate);
        }
    }
    // Without the flags both settings stay unset, which keeps "not given" distinct from a chosen
    // value.
    EXPECT_FALSE(Parse({}).adFill.has_value());
    EXPECT_FALSE(Parse({}).signInSucceeds.has_value());
    // An unset optional does not equal false, so this also proves that the flag was stored.
    EXPECT_EQ(Parse({"--sign-in", "fail"}).signInSucceeds, false);
    EXPECT_EQ(Parse({"--sign-in", "succeed"}).signInSucceeds, true);
}

TEST(StandInFlags, BadValuesAreRefusedWithAOneLineReason) {
    struct Case {
        const char* arguments;
        const char* flag;
    };
    // The bad rates cover no number, either side of 0 to 1, a value that is not a number, and
    // trailing text; READY shows that case matters.
    const Case cases[] = {{"--ads sometimes", "--ads"},   {"--ads rate=", "--ads"},
                          {"--ads rate=1.5", "--ads"},    {"--ads rate=-0.1", "--ads"},
                          {"--ads rate=nan", "--ads"},    {"--ads rate=0.5x", "--ads"},
                          {"--ads ''", "--ads"},          {"--ads READY", "--ads"},
                          {"--sign-in yes", "--sign-in"}, {"--sign-in ''", "--sign-in"}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.arguments);
        const ProgramResult result = RunRimshot(std::string("--headless --dump-state ") + test.arguments);
        EXPECT_EQ(result.exitCode, 2);
        // With no newline, find gives npos and substr takes the whole text, so a one-line message
        // passes either way.
        const std::string line = result.errors.substr(0, result.errors.find('\n'));
        EXPECT_TRUE(line.starts_with(std::string("rimshot: ") + test.flag + ":")) << line;
        EXPECT_LT(line.size(), 200u) << line;
        // Even with --dump-state given, a refused command line prints no state.
        EXPECT_EQ(result.output, "");
    }
    const ProgramResult replay = RunRimshot("--replay somewhere.json --ads ready");
    EXPECT_EQ(replay.exitCode, 2) << "a replay runs with the recorded fill";
}

const ReplayVocabulary kVocabulary{{"prefs.json"}, {}};

// Leaves standIns unset: tests that need the settings add them, and the result as it stands serves
// as a recording without them.
Replay ShortReplay() {
    Replay replay;
    replay.width = 540;
    replay.height = 960;
    replay.frames = 10;
    return replay;
}

TEST(StandInFlags, ARecordingKeepsTheStandInsSettingsAndOlderOnesStillRead) {
    // Between them the rows use all three fill modes and both values of each flag, so a flag that
    // was dropped or fixed to one value would show.
    const RecordedStandIns kept[] = {{{AdFill::Mode::Always, 1.0f}, true, false},
                                     {{AdFill::Mode::Never, 1.0f}, false, true},
                                     {{AdFill::Mode::Rate, 0.35f}, true, true}};
    for (const RecordedStandIns& standIns : kept) {
        Replay replay = ShortReplay();
        replay.standIns = standIns;
        std::string error;
        const std::optional<Replay> read = ReadReplay(WriteReplay(replay), kVocabulary, error);
        ASSERT_TRUE(read.has_value()) << error;
        ASSERT_TRUE(read->standIns.has_value());
        EXPECT_EQ(read->standIns->fill.mode, standIns.fill.mode);
        if (standIns.fill.mode == AdFill::Mode::Rate) {
            // An exact comparison: 0.35 has no exact binary form, so the text must carry enough
            // digits to give the same float back.
            EXPECT_EQ(read->standIns->fill.rate, standIns.fill.rate);
        }
        EXPECT_EQ(read->standIns->signInSucceeds, standIns.signInSucceeds);
        EXPECT_EQ(read->standIns->adsCloseThemselves, standIns.adsCloseThemselves);
    }

    std::string error;
    const std::optional<Replay> older = ReadReplay(WriteReplay(ShortReplay()), kVocabulary, error);
    ASSERT_TRUE(older.has_value()) << error;
    EXPECT_FALSE(older->standIns.has_value());
}

TEST(StandInFlags, DamagedStandInsSettingsInARecordingAreRefused) {
    // Everything but standIns comes from a valid recording, and each pass overwrites that one key,
    // so a refusal can be laid to the damaged settings.
    nlohmann::json good = nlohmann::json::parse(WriteReplay(ShortReplay()));
    // In order: not an object, an unknown fill, a rate above 1, a rate fill without its rate, a
    // sign-in that is not a boolean, and a missing adsCloseThemselves.
    const nlohmann::json damaged[] = {
        "ready",
        {{"fill", "sometimes"}, {"signIn", true}, {"adsCloseThemselves", true}},
        {{"fill", "rate"}, {"rate", 1.5}, {"signIn", true}, {"adsCloseThemselves", true}},
        {{"fill", "rate"}, {"signIn", true}, {"adsCloseThemselves", true}},
        {{"fill", "ready"}, {"signIn", "yes"}, {"adsCloseThemselves", true}},
        {{"fill", "ready"}, {"signIn", true}},
    };
    for (const nlohmann::json& standIns : damaged) {
        SCOPED_TRACE(standIns.dump());
        good["standIns"] = standIns;
        std::string error;
        EXPECT_FALSE(ReadReplay(good.dump(), kVocabulary, error).has_value());
        EXPECT_NE(error.find("standIns"), std::string::npos) << error;
    }
}

// A headless run records the fill and sign-in it ran with, and that its full-screen ads closed
// themselves; its replay plays with them.
TEST(StandInFlags, AHeadlessRunRecordsItsEffectiveStandInsSettings) {
    const TempFolder scratch;
    const std::string recording = (scratch.Path() / "run.json").string();
    const std::string data = (scratch.Path() / "data").string();
    const ProgramResult run =
        RunRimshot("--headless --frames 30 --ads rate=0.25 --sign-in fail --data-dir '" + data +
                   "' --record '" + recording + "'");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    std::ifstream file(recording);
    // With exceptions off, a missing or broken recording parses to a discarded value, which the
    // is_object check then reports.
    const nlohmann::json recorded = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(recorded.is_object());
    // 0.25 is exact in binary, so rounding between float and double cannot upset the comparison.
    const nlohmann::json expected = {
        {"fill", "rate"}, {"rate", 0.25}, {"signIn", false}, {"adsCloseThemselves", true}};
    EXPECT_EQ(recorded["standIns"], expected);
    const ProgramResult replay = RunRimshot("--replay '" + recording + "'");
    EXPECT_EQ(replay.exitCode, 0) << replay.errors;
}

} // namespace
} // namespace rimshot::testing
