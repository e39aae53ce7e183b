#include "ProgramRun.h"
#include "support/Harness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace rimshot::testing {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// No display at all: neither X11 nor Wayland, and SDL left to choose its driver.
constexpr const char* kNoDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";

TEST(WindowRun, WithoutADisplayAnEndlessRunSaysWhatToDoAndStops) {
    TempFolder folder;
    const ProgramResult result = RunRimshot("--data-dir " + folder.Path().string(), kNoDisplay);
    EXPECT_EQ(result.exitCode, 1);
    const std::vector<std::string> lines = Lines(result.errors);
    ASSERT_EQ(lines.size(), 1u) << result.errors;
    EXPECT_NE(lines[0].find("no display"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("--headless"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("--screenshot FILE --frames N"), std::string::npos) << lines[0];
}

// A run's arguments, with @DIR@ standing for its data folder.
std::string InFolder(std::string arguments, const TempFolder& folder) {
    const std::string marker = "@DIR@";
    for (size_t at = arguments.find(marker); at != std::string::npos; at = arguments.find(marker)) {
        arguments.replace(at, marker.size(), folder.Path().string());
    }
    return arguments + " --data-dir " + folder.Path().string();
}

TEST(WindowRun, WithoutADisplayASetRunGoesOffscreen) {
    const struct {
        const char* name;
        std::string environment;
        const char* arguments;
        bool saysOffscreen; // the run says it went offscreen (unless the caller chose it)
    } cases[] = {
        {"set frames", kNoDisplay, "--frames 3", true},
        {"screenshot", kNoDisplay, "--frames 2 --screenshot @DIR@/shot.png", true},
        {"offscreen chosen", std::string(kNoDisplay) + " SDL_VIDEODRIVER=offscreen", "--frames 3", false},
    };
    for (const auto& run : cases) {
        SCOPED_TRACE(run.name);
        TempFolder folder;
        const ProgramResult result = RunRimshot(InFolder(run.arguments, folder), run.environment);
        EXPECT_EQ(result.exitCode, 0) << result.errors;
        EXPECT_EQ(result.errors.find("running offscreen") != std::string::npos, run.saysOffscreen)
            << result.errors;
        EXPECT_EQ(result.errors.find("no display found;"), std::string::npos) << result.errors;
    }
}

// With no GL to be had even offscreen (no EGL vendor library found), the one error line says SDL's reason.
TEST(WindowRun, AWindowThatCannotOpenEvenOffscreenSaysWhy) {
    TempFolder folder;
    const ProgramResult result =
        RunRimshot(InFolder("--frames 3", folder),
                   std::string(kNoDisplay) + " __EGL_VENDOR_LIBRARY_FILENAMES=/none.json");
    if (result.exitCode == 0) {
        GTEST_SKIP() << "this GL stack opens without its vendor library";
    }
    EXPECT_EQ(result.exitCode, 1);
    const std::string said = "cannot open a window with a GL ES 2 context, not even offscreen: ";
    size_t errorLines = 0;
    for (const std::string& line : Lines(result.errors)) {
        if (line.find("rimshot:") != std::string::npos) {
            ++errorLines;
            const size_t at = line.find(said);
            ASSERT_NE(at, std::string::npos) << line;
            EXPECT_GT(line.size(), at + said.size()) << "no reason given: " << line;
        }
    }
    EXPECT_EQ(errorLines, 1u) << result.errors;
}

// Whether or not a sound card is there, only our own line about it reaches the terminal, never the
// sound libraries' own (ALSA alone prints eight where there is no card).
TEST(WindowRun, TheSoundLibrariesKeepTheirOwnLinesToThemselves) {
    TempFolder folder;
    const ProgramResult result =
        RunRimshot(InFolder("--frames 2", folder), std::string(kNoDisplay) + " SDL_VIDEODRIVER=offscreen");
    EXPECT_EQ(result.exitCode, 0);
    for (const std::string& line : Lines(result.errors)) {
        EXPECT_TRUE(line.find("ALSA") == std::string::npos || line.starts_with("[warning] No audio")) << line;
    }
}

// Frames in a window advance the same game time as headless ones, whatever the machine's speed: the
// same seed and play give the same run.
TEST(WindowRun, AWindowedRunIsTheSameRunAsAHeadlessOne) {
    TempFolder windowed;
    TempFolder headless;
    const std::string play = "--frames 240 --bot --seed 3 --dump-state";
    const ProgramResult inWindow =
        RunRimshot(InFolder(play, windowed), std::string(kNoDisplay) + " SDL_VIDEODRIVER=offscreen");
    const ProgramResult withoutWindow = RunRimshot(InFolder("--headless " + play, headless));
    ASSERT_EQ(inWindow.exitCode, 0) << inWindow.errors;
    ASSERT_EQ(withoutWindow.exitCode, 0) << withoutWindow.errors;
    const auto windowState = nlohmann::json::parse(inWindow.output);
    const auto headlessState = nlohmann::json::parse(withoutWindow.output);
    EXPECT_EQ(windowState["frames"], 240);
    EXPECT_GT(windowState["landings"], 0);
    EXPECT_EQ(windowState["stateHash"], headlessState["stateHash"]);
    EXPECT_EQ(windowState["score"], headlessState["score"]);
}

} // namespace
} // namespace rimshot::testing
