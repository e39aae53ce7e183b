#include "ProgramRun.h"

#include "support/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace rimshot::testing {
namespace {

namespace fs = std::filesystem;

// Without an absolute XDG_DATA_HOME or HOME the saves go to the working folder, and the run says so,
// naming the folder in full; a relative variable is passed over, never followed.
TEST(DataFolder, TheDefaultFolderIsChosenInOrderAndAFallbackIsSaid) {
    struct Case {
        const char* environment; // @S@ stands for the scratch folder, which is also the working folder
        const char* savesIn;     // under the scratch folder
        bool warns;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME=@S@/xdg HOME=@S@/home", "xdg/rimshot", false},
        {"-u XDG_DATA_HOME HOME=@S@/home", "home/.local/share/rimshot", false},
        {"XDG_DATA_HOME=xdg HOME=@S@/home", "home/.local/share/rimshot", false},
        {"-u XDG_DATA_HOME -u HOME", "rimshot-data", true},
        {"XDG_DATA_HOME= HOME=", "rimshot-data", true},
        {"XDG_DATA_HOME=xdg HOME=home", "rimshot-data", true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.environment);
        const TempFolder scratch;
        std::string environment = test.environment;
        for (size_t at = environment.find("@S@"); at != std::string::npos; at = environment.find("@S@")) {
            environment.replace(at, 3, scratch.Path().string());
        }
        const ProgramResult result = RunRimshot("--headless --bot --frames 200",
                                                "-C '" + scratch.Path().string() + "' " + environment);
        EXPECT_EQ(result.exitCode, 0) << result.errors;
        const fs::path folder = scratch.Path() / test.savesIn;
        EXPECT_TRUE(fs::is_directory(folder));
        EXPECT_FALSE(fs::is_empty(folder)) << "nothing saved in " << folder;
        const std::string said =
            "[warning] Neither XDG_DATA_HOME nor HOME names an absolute folder: saving in " +
            folder.string() + "\n";
        EXPECT_EQ(result.errors, test.warns ? said : "");
        EXPECT_FALSE(fs::exists(scratch.Path() / "xdg" / "rimshot") &&
                     test.savesIn != std::string("xdg/rimshot"));
        EXPECT_FALSE(fs::exists(scratch.Path() / "home") && test.warns);
    }
}

} // namespace
} // namespace rimshot::testing
