// The ads and the leaderboard from the command line, as a player's headless run shows them: the dump's
// "ads" and the developer's lines with --verbose.

#include "ProgramRun.h"

#include "progress/ProgressData.h"
#include "progress/ProgressManager.h"
#include "progress/SaveRecords.h"
#include "progress/StateSerializer.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace rimshot::testing {
namespace {

ProgramResult BotRun(const TempFolder& folder, const std::string& more = "") {
    // The fixed seed and skill keep the bot's choices the same from run to run. The dump is read
    // from the program's output and the verbose lines from its errors, so the tests can parse the
    // output as JSON. Flags in `more` go last, after the data folder and a space.
    return RunRimshot("--headless --bot --bot-skill 0.6 --seed 4 --dump-state --verbose --data-dir " +
                      folder.Path().string() + " " + more);
}

TEST(AdsRun, ABotFromBestLevelSixteenShowsInterstitialsTheBannerAndTheSignIn) {
    const TempFolder folder;
    ProgressData progress;
    progress.MaxLevel = 16;
    std::string bytes;
    SaveRecords::Encode(progress, bytes);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the program starts and reads the save. Binary mode keeps the encoded bytes unchanged.
    std::ofstream(folder.Path() / StateSerializer::FileNameOf(ProgressManager::saveFileName),
                  std::ios::binary)
        << bytes;
    const ProgramResult result = BotRun(folder, "--frames 6000");
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    const auto ads = nlohmann::json::parse(result.output)["ads"];
    EXPECT_GE(ads["interstitials"].get<int>(), 1);
    EXPECT_TRUE(ads["banner"].get<bool>());
    EXPECT_EQ(ads["rewarded"], 0);
    for (const char* line : {"Authentication successful", "OnGameOver", "interstitial shown"}) {
        EXPECT_NE(result.errors.find(line), std::string::npos) << line;
    }
}

TEST(AdsRun, AFreshPlayersFirstGameReportsItsBestScore) {
    const TempFolder folder;
    // Nothing is written to the folder first, so the run starts without a save and a positive best
    // score must come from this run.
    const ProgramResult result = BotRun(folder, "--frames 3000");
    ASSERT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_GT(nlohmann::json::parse(result.output)["progressData"]["MaxScore"].get<int>(), 0);
    EXPECT_NE(result.errors.find("Score reported successfully"), std::string::npos);
}

} // namespace
} // namespace rimshot::testing
