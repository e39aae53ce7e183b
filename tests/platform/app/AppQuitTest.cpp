#include "content/GameScene.h"
#include "platform/app/App.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace rimshot::testing {
namespace {

// The back key released on the menu asks whether to leave; yes ends the program through the game's quit
// path: the frame loop stops after that frame, the saves are written, and the exit code is 0.
TEST(AppQuit, TheBackKeyOnTheMenuAndYesEndTheProgramWithTheSavesWritten) {
    constexpr long kBackFrame = 20;
    constexpr long kYesFrame = 25;
    TempFolder folder;
    GameDefinition game = MakeGameDefinition();
    long frames = 0;
    game.bot = [&frames](Scene& scene) {
        ++frames;
        if (frames == kBackFrame) {
            scene.input.backReleased = true;
        } else if (frames == kYesFrame) {
            scene.input.Press("dialogYes");
        }
    };
    bool finished = false;
    game.afterRun = [&finished, finish = game.afterRun] {
        finish();
        finished = true;
    };
    const std::string dataFolder = folder.Path().string();
    const char* const argv[] = {"rimshot", "--headless", "--bot",           "--frames",
                                "600",     "--data-dir", dataFolder.c_str()};

    EXPECT_EQ(RunApp(static_cast<int>(std::size(argv)), argv, game), 0);
    EXPECT_EQ(frames, kYesFrame);
    EXPECT_TRUE(finished);
    for (const char* save : {"PlayerData.sav", "ProgressData.sav"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path() / save)) << save;
    }
}

} // namespace
} // namespace rimshot::testing
