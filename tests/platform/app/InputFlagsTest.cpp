#include "ProgramRun.h"

#include "platform/app/ScriptedInput.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <tuple>

namespace rimshot::testing {
namespace {

// Points of the menu in the reference rectangle (top-left origin, y down): the play panel takes a tap
// anywhere on the field; the settings button opens its panel and starts nothing.
constexpr const char* kOnPlayControl = "540,1400";
constexpr const char* kOnSettingsButton = "210,1590";

// A headless run of the real program in a fresh data folder; the state dump it printed at exit.
nlohmann::json RunAndDump(const std::string& arguments) {
    const TempFolder folder;
    const ProgramResult result =
        RunRimshot("--headless --dump-state --data-dir '" + folder.Path().string() + "' " + arguments);
    EXPECT_EQ(result.exitCode, 0) << arguments << "\n" << result.errors;
    return nlohmann::json::parse(result.output, nullptr, false);
}

TEST(InputFlags, ControlsAreReachedThroughTheRealInputPath) {
    struct Case {
        std::string arguments;
        std::string mode; // where the run stands after 150 frames
    };
    const Case cases[] = {
        {"--frames 150", "Menu"},
        {"--frames 150 --press panelPlay@30", "Start"},
        {"--frames 150 --touch " + std::string(kOnPlayControl) + "@30", "Start"},
        {"--frames 150 --touch " + std::string(kOnSettingsButton) + "@30", "Menu"},
        // The restart control is on the end screen, which is not shown in the menu.
        {"--frames 150 --press panelEnd@30", "Menu"},
        // A square screen shows the whole reference rectangle smaller, centred: the point still hits.
        {"--frames 150 --size 1000x1000 --touch " + std::string(kOnPlayControl) + "@30", "Start"},
    };
    for (const Case& test : cases) {
        const nlohmann::json state = RunAndDump(test.arguments);
        ASSERT_TRUE(state.is_object()) << test.arguments;
        EXPECT_EQ(state["mode"], test.mode) << test.arguments;
    }
}

TEST(InputFlags, BackKeyTakesItsFrame) {
    // The back key takes the frame it is released in: a tap in that frame is not looked at, so the run
    // goes as if there had been no tap; a tap in another frame shoots the wire. During play the back key
    // asks whether to leave (play goes on behind the question); answered no, taps reach the game again.
    const std::string start = "--frames 200 --press panelPlay@20";
    const auto play = [](const nlohmann::json& state) {
        return std::tuple(state["mode"], state["landings"], state["failures"], state["score"]);
    };
    const nlohmann::json untouched = RunAndDump(start);
    const nlohmann::json tapped = RunAndDump(start + " --taps 120");
    const nlohmann::json backOnTap = RunAndDump(start + " --taps 120 --back 120");
    const nlohmann::json answeredBefore = RunAndDump(start + " --taps 120 --back 110 --press dialogNo@112");
    EXPECT_NE(play(tapped), play(untouched));
    EXPECT_EQ(play(backOnTap), play(untouched));
    EXPECT_EQ(backOnTap["screens"], nlohmann::json({"canvasInGame", "exitDialog"}));
    EXPECT_EQ(play(answeredBefore), play(tapped));
    EXPECT_EQ(answeredBefore["screens"], nlohmann::json({"canvasInGame"}));
}

TEST(InputFlags, BadInputFlagsAreRefusedWithTheUsage) {
    const char* refused[] = {
        "--touch 540,1400",  "--touch 540@3",         "--touch x,1@3",
        "--touch 1,2@0",     "--touch 1,2@-4",        "--press panelPlay",
        "--press @5",        "--press panelPlay@0",   "--back 0",
        "--back 3,x",        "--bot --bot-skill 2",   "--bot --bot-skill -0.5",
        "--bot-skill 0.5",   "--replay r.json --bot", "--record a --replay b",
        "--record a --demo",
    };
    for (const char* arguments : refused) {
        const ProgramResult result = RunRimshot(std::string("--headless ") + arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments;
        EXPECT_NE(result.errors.find("Usage:"), std::string::npos) << arguments;
    }
}

TEST(InputFlags, UnknownControlIsRefusedWithTheKnownNames) {
    const ProgramResult result = RunRimshot("--headless --frames 1 --press panelPlay@3,noSuchControl@5");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.errors.find("unknown control \"noSuchControl\""), std::string::npos) << result.errors;
    for (const char* known : {"panelPlay", "panelEnd", "levelUpResume", "audioButton", "vibrationButton"}) {
        EXPECT_NE(result.errors.find(known), std::string::npos) << known;
    }
}

TEST(InputFlags, HeadlessBotRunIsQuietUnlessVerbose) {
    const TempFolder folder;
    const std::string common = "--headless --bot --frames 3000 --data-dir '" + folder.Path().string() + "'";
    const ProgramResult quiet = RunRimshot(common);
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.output, "");
    EXPECT_EQ(quiet.errors, "");
    // A press that cannot act says why, at the debug level.
    const ProgramResult verbose = RunRimshot(common + " --press panelEnd@5 --verbose");
    EXPECT_EQ(verbose.exitCode, 0);
    EXPECT_NE(verbose.errors.find("[debug] Press panelEnd: the control is not active"), std::string::npos)
        << verbose.errors;
}

TEST(InputFlags, ReferencePointsLandWhereTheCanvasPutsThem) {
    struct Case {
        int width;
        int height;
        glm::vec2 reference;
        glm::vec2 screen;
    };
    const Case cases[] = {
        {1080, 1920, {0.0f, 0.0f}, {0.0f, 1920.0f}},       // top-left corner
        {1080, 1920, {1080.0f, 1920.0f}, {1080.0f, 0.0f}}, // bottom-right corner
        {540, 960, {540.0f, 960.0f}, {270.0f, 480.0f}},    // the centre, at half scale
        {540, 960, {540.0f, 1400.0f}, {270.0f, 260.0f}},
        {1000, 1000, {0.0f, 960.0f}, {218.75f, 500.0f}}, // square: the height sets the scale
        {540, 1400, {540.0f, 0.0f}, {270.0f, 1180.0f}},  // tall: the width sets the scale
    };
    for (const Case& test : cases) {
        Screen screen;
        screen.width = test.width;
        screen.height = test.height;
        const glm::vec2 screenPoint = ScriptedInput::ReferenceToScreen(test.reference, screen);
        EXPECT_NEAR(screenPoint.x, test.screen.x, 1e-3f) << test.width << "x" << test.height;
        EXPECT_NEAR(screenPoint.y, test.screen.y, 1e-3f) << test.width << "x" << test.height;
    }
}

} // namespace
} // namespace rimshot::testing
