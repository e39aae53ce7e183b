/*
 * Checks headless runs from outside, by the exit code and output that RunRimshot collects, and
 * steps a game scene inside the test process through a Harness, where the scene's own input can be
 * read directly.
 */
#include "ProgramRun.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <string>

namespace rimshot::testing {
namespace {

TEST(HeadlessRun, SameSeedPrintsTheSameStateAndAnotherSeedDiffers) {
    // A tap on the menu starts a run, which saves: each run gets a fresh data folder.
    auto run = [](const char* seed) {
        TempFolder folder;
        return RunRimshot("--headless --frames 120 --taps 10,20 --dump-state --data-dir " +
                          folder.Path().string() + " --seed " + seed);
    };
    const ProgramResult first = run("7");
    const ProgramResult second = run("7");
    const ProgramResult other = run("8");
    ASSERT_EQ(first.exitCode, 0);
    // The whole text is compared before any parsing, so a difference in any printed field fails,
    // not only one in the hash.
    EXPECT_EQ(first.output, second.output);
    const auto state = nlohmann::json::parse(first.output);
    EXPECT_EQ(state["frames"], 120);
    EXPECT_TRUE(state.contains("mode"));
    EXPECT_TRUE(state["prefs"].is_object());
    EXPECT_NE(state["stateHash"], nlohmann::json::parse(other.output)["stateHash"]);
}

TEST(HeadlessRun, BadFlagsExitWithUsage) {
    for (const char* arguments : {"--no-such-flag", "--frames -3", "--frames many", "--taps 1,x"}) {
        EXPECT_EQ(RunRimshot(arguments).exitCode, 2) << arguments;
    }
    const ProgramResult help = RunRimshot("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--dump-state"), std::string::npos);
}

TEST(HeadlessRun, HarnessStepsTheGameScene) {
    Harness harness;
    harness.Step(30);
    // TapAndStep steps one frame itself, so 30 + 1 gives 31; touchBegan is still set because no
    // later frame has begun.
    harness.TapAndStep();
    EXPECT_EQ(harness.State()["frames"], 31);
    EXPECT_TRUE(harness.GetScene().input.touchBegan);
}

} // namespace
} // namespace rimshot::testing
