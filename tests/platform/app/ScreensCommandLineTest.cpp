// The screens through the real program's command line: presses, the back key and the state dump's
// `screens`.

#include "ProgramRun.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace rimshot::testing {
namespace {

using Names = std::vector<std::string>;

// A headless run in a fresh data folder whose preferences are given; the state dump it printed at exit.
nlohmann::json Dump(const std::string& arguments, const std::string& prefs = "{}") {
    TempFolder folder;
    std::ofstream(folder.Path() / "prefs.json") << prefs;
    const ProgramResult run =
        RunRimshot("--headless --dump-state --data-dir " + folder.Path().string() + " " + arguments);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors.find("rror"), std::string::npos) << run.errors;
    return nlohmann::json::parse(run.output, nullptr, false);
}

TEST(ScreensCommandLine, TheSettingsPanelOpensByItsButtonAndTheBackKeyClosesIt) {
    EXPECT_EQ(Dump("--frames 60 --press settingsButtonRect@30")["screens"],
              (Names{"canvasMenu", "canvasTitle", "settingsPanel"}));
    EXPECT_EQ(Dump("--frames 120 --press settingsButtonRect@30 --back 60")["screens"],
              (Names{"canvasMenu", "canvasTitle"}));
}

TEST(ScreensCommandLine, TheBackKeyOnTheMenuAsksWhetherToLeave) {
    const nlohmann::json asked = Dump("--frames 60 --back 30");
    EXPECT_EQ(asked["screens"], (Names{"canvasMenu", "canvasTitle", "exitDialog"}));
    EXPECT_EQ(asked["mode"], "Menu");
    EXPECT_EQ(Dump("--frames 90 --back 30,60")["screens"], (Names{"canvasMenu", "canvasTitle"}))
        << "the back key answers the question no";
}

TEST(ScreensCommandLine, ARunWithOneTapLeftAloneEndsOnTheEndScreen) {
    const nlohmann::json ended =
        Dump("--frames 1200 --press panelPlay@30 --taps 150", R"({"TutorialPlayed": 1})");
    EXPECT_EQ(ended["mode"], "End");
    EXPECT_EQ(ended["screens"], Names{"canvasEndGame"});
}

} // namespace
} // namespace rimshot::testing
