/*
 * Runs the game without a window in two ways: as a separate process, whose exit code and printed
 * state are checked, and inside the test through Harness. RunProgram starts the executable and
 * gathers its output, which the tests parse as JSON.
 */
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace rimshot::testing {
namespace {

struct CommandResult {
    int exitCode;
    std::string output;
};

// Runs the real program and collects its standard output.
CommandResult RunProgram(const std::string& arguments) {
    // Error output is dropped so that log lines cannot get into the JSON.
    const std::string command = std::string(RIMSHOT_EXE) + " " + arguments + " 2>/dev/null";
    // The deleter closes the pipe if appending to the output throws.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string output;
    std::array<char, 4096> buffer{};
    size_t read;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) {
        output.append(buffer.data(), read);
    }
    // Released first, so that the deleter does not close the pipe a second time; closing it here
    // yields the exit status.
    const int status = pclose(pipe.release());
    // A program ended by a signal has no exit code and gives -1, which none of the tests expects.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(HeadlessRun, SameSeedPrintsTheSameStateAndAnotherSeedDiffers) {
    TempFolder folder;
    const std::string common =
        "--headless --frames 120 --taps 10,20 --dump-state --data-dir " + folder.Path().string();
    const CommandResult first = RunProgram(common + " --seed 7");
    const CommandResult second = RunProgram(common + " --seed 7");
    const CommandResult other = RunProgram(common + " --seed 8");
    ASSERT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.output, second.output);
    const auto state = nlohmann::json::parse(first.output);
    EXPECT_EQ(state["frames"], 120);
    EXPECT_TRUE(state.contains("mode"));
    EXPECT_TRUE(state["prefs"].is_object());
    EXPECT_NE(state["stateHash"], nlohmann::json::parse(other.output)["stateHash"]);
}

TEST(HeadlessRun, BadFlagsExitWithUsage) {
    for (const char* arguments : {"--no-such-flag", "--frames -3", "--frames many", "--taps 1,x"}) {
        EXPECT_EQ(RunProgram(arguments).exitCode, 2) << arguments;
    }
    const CommandResult help = RunProgram("--help");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("--dump-state"), std::string::npos);
}

TEST(HeadlessRun, HarnessStepsTheGameScene) {
    Harness harness;
    harness.Step(30);
    harness.TapAndStep();
    // 30 steps and the one that TapAndStep runs.
    EXPECT_EQ(harness.State()["frames"], 31);
    EXPECT_TRUE(harness.GetScene().input.touchBegan);
}

} // namespace
} // namespace rimshot::testing
