/*
 * Runs the real program with --screenshot and judges it from outside, by its exit code, its error
 * text and what is left on disk. One test goes through targets that cannot take a picture and
 * expects a stated reason; the other writes over an existing file and checks that the result is a
 * PNG. Both go through TakeScreenshot, which keeps the program's data inside the test's scratch
 * folder so that leftovers can be told apart.
 */
#include "ProgramRun.h"

#include "support/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace rimshot::testing {
namespace {

namespace fs = std::filesystem;

// Arguments in the style of env: the display variables are unset and SDL is told to use its
// offscreen driver, so no display is needed.
constexpr const char* kOffscreen = "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen";

std::string Contents(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// The data folder is named "data" inside the given folder, which lets a caller treat every other
// entry there as something the screenshot left.
ProgramResult TakeScreenshot(const std::string& target, const TempFolder& data) {
    return RunRimshot("--frames 2 --size 96x160 --screenshot '" + target + "' --data-dir '" +
                          (data.Path() / "data").string() + "'",
                      kOffscreen);
}

// A picture goes only into a regular file that is written in full: anything else fails with the reason
// and exit code 1, and leaves nothing behind.
TEST(ScreenshotRun, ATargetThatCannotHoldThePictureFailsWithTheReason) {
    struct Case {
        const char* name;
        std::string target; // @S@ stands for a scratch folder
        const char* reason;
    };
    const Case cases[] = {
        {"a full disk (a device)", "/dev/full", "not a regular file"},
        {"a missing folder", "@S@/missing/shot.png", "No such file or directory"},
        {"a folder", "@S@", "it is a folder"},
        {"a file under /proc", "/proc/self/comm", "cannot create"},
        {"a new file under /proc", "/proc/rimshot-shot.png", "cannot create"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const TempFolder scratch;
        std::string target = test.target;
        // Targets without the marker, such as /dev/full, are used as they stand.
        if (const size_t at = target.find("@S@"); at != std::string::npos) {
            target.replace(at, 3, scratch.Path().string());
        }
        const ProgramResult result = TakeScreenshot(target, scratch);
        EXPECT_EQ(result.exitCode, 1) << result.errors;
        EXPECT_NE(result.errors.find("[error] Cannot write the picture to " + target + ": "),
                  std::string::npos)
            << result.errors;
        EXPECT_NE(result.errors.find(test.reason), std::string::npos) << result.errors;
        EXPECT_EQ(result.errors.find("Screenshot written"), std::string::npos) << result.errors;
        for (const fs::directory_entry& entry : fs::directory_iterator(scratch.Path())) {
            EXPECT_EQ(entry.path().filename(), "data") << "left behind: " << entry.path();
        }
    }
}

// The picture replaces an earlier one whole, with no temporary file left.
TEST(ScreenshotRun, APictureReplacesAnEarlierFile) {
    const TempFolder scratch;
    const fs::path target = scratch.Path() / "shot.png";
    std::ofstream(target) << "an earlier file";
    const ProgramResult result = TakeScreenshot(target.string(), scratch);
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_NE(result.errors.find("Screenshot written to " + target.string()), std::string::npos);
    // The eight bytes of the PNG signature, which the earlier text in the file could not match.
    EXPECT_TRUE(Contents(target).starts_with("\x89PNG\r\n\x1a\n"));
    EXPECT_FALSE(fs::exists(scratch.Path() / "shot.png.tmp"));
}

} // namespace
} // namespace rimshot::testing
