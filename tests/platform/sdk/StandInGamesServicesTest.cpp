// The games-services stand-in on its own: sign-in, score reports, the leaderboard file and its view.

#include "platform/core/Scene.h"
#include "platform/sdk/GamesServices.h"
#include "platform/sdk/SdkRegistry.h"
#include "platform/sdk/StandInLeaderboardFile.h"
#include "platform/sdk/StandInSdks.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "support/Harness.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace rimshot::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBoard = "board-1";

// One frame is a sixtieth of a second, so sign-in takes 6 frames (0.1 s) and a report 3 (0.05 s).
// Bare steps 10 and 5 frames for them; a longer delay here needs more steps there.
StandInSettings QuickGames(bool signInSucceeds = true) {
    StandInSettings settings;
    settings.games.signInSucceeds = signInSucceeds;
    settings.games.signInSeconds = 0.1f;
    settings.games.reportSeconds = 0.05f;
    return settings;
}

// A scene with nothing in it but the stand-ins.
struct Bare {
    explicit Bare(const StandInSettings& settings = QuickGames())
        : harness([](Scene& scene) { scene.CreateObject("Nothing"); }, 1, settings) {}

    GamesServices& Games() { return *SdkRegistry::Games(); }
    Scene& GetScene() { return harness.GetScene(); }
    fs::path File() const { return harness.DataFolder() / "leaderboard.json"; }

    // Waits for an answer, not for success: the bool is ignored. ASSERT_TRUE leaves only this
    // helper, so the calling test goes on even when no answer came.
    void SignIn() {
        bool answered = false;
        Games().Authenticate([&](bool) { answered = true; });
        harness.Step(10);
        ASSERT_TRUE(answered);
    }
    // Reports and steps until the answer; nothing when none came.
    std::optional<bool> Report(int64_t score, const std::string& board = kBoard) {
        // Keeps three outcomes apart: true, false and no answer. Tests compare with EXPECT_EQ,
        // since an empty optional equals neither true nor false. The callback writes to this
        // local, so the answer has to come within the frames stepped below.
        std::optional<bool> answer;
        Games().ReportScore(score, board, [&](bool success) { answer = success; });
        harness.Step(5);
        return answer;
    }

    Harness harness;
};

// A file that does not exist reads as an empty string, just like an empty file, so a test that
// cares must check for existence first. Binary mode keeps the bytes exact for comparison.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the next line can read it. An existing file is replaced, not appended to.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Takes the inside of the list: JSON objects separated by commas, put in as they stand. The board
// name is written out here and has to stay equal to kBoard, under which the tests report and read.
std::string BoardFile(const std::string& entries) {
    return R"({"leaderboards": {"board-1": [)" + entries + "]}}";
}

// The texts of the leaderboard view, in build order.
std::vector<std::string> ViewTexts(const Scene& scene) {
    std::vector<UiText*> texts;
    scene.FindObjectsOfType(texts);
    std::vector<std::string> shown;
    for (const UiText* text : texts) {
        shown.push_back(text->text);
    }
    return shown;
}

TEST(StandInGamesServices, SignInAnswersLaterAndEveryCallerWaitingHearsTheOneAnswer) {
    for (const bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds ? "succeeds" : "fails");
        Bare bare(QuickGames(succeeds));
        std::vector<bool> answers;
        bare.Games().Authenticate([&](bool success) { answers.push_back(success); });
        bare.Games().Authenticate([&](bool success) { answers.push_back(success); });
        // One frame is about 0.017 s against a delay of 0.1 s, so both callers must still be
        // waiting. Ten more frames bring it to about 0.18 s.
        bare.harness.Step();
        EXPECT_TRUE(answers.empty()) << "never answered inside the call or before its time";
        bare.harness.Step(10);
        EXPECT_EQ(answers, std::vector<bool>(2, succeeds));
        EXPECT_EQ(bare.Games().IsAuthenticated(), succeeds);
        EXPECT_EQ(bare.Games().User().id, succeeds ? "local-player" : "");
        EXPECT_EQ(bare.Games().User().userName, succeeds ? "Player" : "");
    }
}

TEST(StandInGamesServices, ReportsKeepEachPlayersBestPerBoardAndAreRefusedWhileSignedOut) {
    Bare bare;
    // The refusal still comes through the callback: a report that was never answered would give an
    // empty optional and fail here too.
    EXPECT_EQ(bare.Report(40), false) << "signed out";
    EXPECT_FALSE(fs::exists(bare.File()));

    bare.SignIn();
    EXPECT_EQ(bare.Report(40), true);
    EXPECT_EQ(bare.Report(25), true) << "a lower score is taken, and the best stays";
    EXPECT_EQ(bare.Report(7, "board-2"), true);
    // The player is signed in by now, so it is the negative score itself that is refused.
    EXPECT_EQ(bare.Report(-1), false);
    const nlohmann::json stored = nlohmann::json::parse(ReadFile(bare.File()));
    EXPECT_EQ(stored["leaderboards"]["board-1"][0]["score"], 40);
    EXPECT_EQ(stored["leaderboards"]["board-1"][0]["userId"], "local-player");
    EXPECT_EQ(stored["leaderboards"]["board-1"].size(), 1u);
    EXPECT_EQ(stored["leaderboards"]["board-2"][0]["score"], 7);
}

TEST(StandInGamesServices, TheBestSurvivesIntoTheNextRunAndAnUnwritableFileFailsTheReport) {
    TempFolder folder;
    {
        Storage storage;
        storage.SetDataFolder(folder.Path());
        StandInLeaderboardFile file(storage, "leaderboard.json");
        // This file object and its storage end with the block, so the 12 found later has to come
        // from disk.
        ASSERT_TRUE(file.KeepBest(kBoard, "a", "Ann", 12));
    }
    Storage storage;
    storage.SetDataFolder(folder.Path());
    StandInLeaderboardFile file(storage, "leaderboard.json");
    ASSERT_EQ(file.Entries(kBoard).size(), 1u);
    EXPECT_EQ(file.Entries(kBoard)[0].score, 12);

    // The temporary file cannot be made where a folder with something in it stands.
    fs::create_directories(folder.Path() / "leaderboard.json.tmp" / "in-the-way");
    LogCapture log;
    EXPECT_FALSE(file.KeepBest(kBoard, "b", "Ben", 30)) << "a failed write is never a success";
    // Ben's 30 must not linger in memory after the failed write, or the board would show a score
    // that the next run does not have.
    EXPECT_EQ(file.Entries(kBoard).size(), 1u) << "and the scores stay as the file holds them";
    EXPECT_FALSE(file.KeepBest(kBoard, "b", "Ben", 31));
    ASSERT_EQ(log.Warnings().size(), 1u) << "said once until a write succeeds";
    EXPECT_NE(log.Warnings()[0].find("leaderboard.json"), std::string::npos);
}

// A run killed while it wrote the board leaves the temporary file; the next start removes it at once,
// before any report, and keeps the board it had.
TEST(StandInGamesServices, AWriteCutShortIsClearedAwayWhenTheServicesStart) {
    TempFolder folder;
    WriteFile(folder.Path() / "leaderboard.json",
              BoardFile(R"({"userId": "a", "userName": "Ann", "score": 12})"));
    WriteFile(folder.Path() / "leaderboard.json.tmp", "{\"leaderb");
    Storage storage;
    storage.SetDataFolder(folder.Path());
    StandInLeaderboardFile file(storage, "leaderboard.json");
    Scene scene;
    scene.storage.SetDataFolder(folder.Path());
    InstallStandInSdks(scene, QuickGames());
    SdkRegistry::Games()->Initialize({});
    // No frame has run and nothing has been reported since the start, so the removal has to happen
    // inside the two calls above.
    EXPECT_FALSE(fs::exists(folder.Path() / "leaderboard.json.tmp"));
    ASSERT_EQ(file.Entries(kBoard).size(), 1u);
    EXPECT_EQ(file.Entries(kBoard)[0].score, 12);
    RemoveStandInSdks();
}

TEST(StandInGamesServices, ADamagedFileIsMovedAsideAndAFreshBoardStarts) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Several of these are valid JSON, so parsing alone does not accept a file: its keys, types
    // and values count too, and one bad entry condemns the whole file.
    const std::vector<Case> cases = {
        {"not JSON", "{\"leaderboards\": "},
        {"empty", ""},
        {"a list at the top", "[]"},
        {"another key at the top", R"({"leaderboards": {}, "extra": 1})"},
        {"a negative score", BoardFile(R"({"userId": "a", "userName": "Ann", "score": -3})")},
        {"a fractional score", BoardFile(R"({"userId": "a", "userName": "Ann", "score": 2.5})")},
        {"a score as text", BoardFile(R"({"userId": "a", "userName": "Ann", "score": "9"})")},
        {"a missing name", BoardFile(R"({"userId": "a", "score": 9})")},
        {"an extra field", BoardFile(R"({"userId": "a", "userName": "Ann", "score": 9, "x": 0})")},
        {"an empty id", BoardFile(R"({"userId": "", "userName": "Ann", "score": 9})")},
        {"a player twice", BoardFile(R"({"userId": "a", "userName": "Ann", "score": 9},
                                        {"userId": "a", "userName": "Ann", "score": 8})")},
        {"a board that is no list", R"({"leaderboards": {"board-1": {}}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bare bare;
        WriteFile(bare.File(), c.bytes);
        bare.SignIn();
        // Capture starts after sign-in, so the one warning counted below belongs to the report:
        // that is when the file is found damaged.
        LogCapture log;
        EXPECT_EQ(bare.Report(5), true);
        const fs::path aside = bare.File().string() + ".corrupt";
        // Needed before the comparison, because ReadFile gives an empty string for a missing file
        // and the empty case would then match by accident.
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(ReadFile(aside), c.bytes) << "kept as it was";
        ASSERT_EQ(log.Warnings().size(), 1u);
        EXPECT_NE(log.Warnings()[0].find("leaderboard.json.corrupt"), std::string::npos)
            << "said with its new name";
        const nlohmann::json fresh = nlohmann::json::parse(ReadFile(bare.File()));
        // Nothing is salvaged: with a player listed twice at 9 and 8, neither score survives and
        // the board holds just the new 5.
        EXPECT_EQ(fresh["leaderboards"]["board-1"].size(), 1u);
        EXPECT_EQ(fresh["leaderboards"]["board-1"][0]["score"], 5);
    }
}

TEST(StandInGamesServices, AnUnreadableFileIsLeftAloneAndReportsFailForTheRun) {
    Bare bare;
    const std::string kept = BoardFile(R"({"userId": "a", "userName": "Ann", "score": 9})");
    WriteFile(bare.File(), kept);
    // Makes reads through the scene's storage fail while the file on disk stays intact. ReadFile
    // opens the path directly, so it can still see the bytes.
    bare.GetScene().storage.FailReadsOf("leaderboard.json", EACCES);
    bare.SignIn();
    LogCapture log;
    // 50 is a valid score from a signed-in player, so only the failed read can refuse it. Writing
    // anyway would replace Ann's 9 with a board that lacks it.
    EXPECT_EQ(bare.Report(50), false);
    EXPECT_EQ(bare.Report(60), false);
    EXPECT_EQ(ReadFile(bare.File()), kept);
    EXPECT_FALSE(fs::exists(bare.File().string() + ".corrupt"));
    EXPECT_TRUE(log.Contains("Permission denied"));
    EXPECT_EQ(log.Warnings().size(), 1u) << "said once, when it is first needed";

    bare.Games().ShowLeaderboard(kBoard);
    const std::vector<std::string> texts = ViewTexts(bare.GetScene());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "The scores could not be read"), texts.end());
}

TEST(StandInGamesServices, TheViewListsTheBestFirstMarksThePlayerAndClosesByItsControl) {
    Bare bare;
    // The lower score stands first in the file, so the order expected below cannot come from the
    // file's own order.
    WriteFile(bare.File(), BoardFile(R"({"userId": "a", "userName": "Ann", "score": 9},
                                        {"userId": "b", "userName": "Ben", "score": 30})"));
    bare.Games().ShowLeaderboard(kBoard);
    EXPECT_FALSE(bare.Games().IsLeaderboardShown()) << "signed out: nothing is shown";

    bare.SignIn();
    // 12 falls between Ben's 30 and Ann's 9, which puts the player's own row second and shows that
    // the mark follows the user, not the rank.
    ASSERT_EQ(bare.Report(12), true);
    bare.Games().ShowLeaderboard(kBoard);
    EXPECT_TRUE(bare.Games().IsLeaderboardShown());
    // After three heading lines each entry gives three texts, rank, name and score, and the close
    // control comes last. The comparison is exact, so a changed wording, order or extra text fails
    // it.
    const std::vector<std::string> expected = {"Leaderboard",
                                               "Local stand-in: the scores are kept on this device",
                                               "Leaderboard board-1",
                                               "1.",
                                               "Ben",
                                               "30",
                                               "2.",
                                               "Player (you)",
                                               "12",
                                               "3.",
                                               "Ann",
                                               "9",
                                               "Close"};
    EXPECT_EQ(ViewTexts(bare.GetScene()), expected);

    bare.harness.Step();
    EXPECT_TRUE(bare.Games().IsLeaderboardShown()) << "it stays until closed";
    Button* close = FindStandInLeaderboardClose(bare.GetScene());
    ASSERT_NE(close, nullptr);
    close->Click();
    EXPECT_FALSE(bare.Games().IsLeaderboardShown());
    // No frame has run since the click, so closing takes effect at once.
    EXPECT_EQ(FindStandInLeaderboardClose(bare.GetScene()), nullptr);
    bare.harness.Step();

    bare.Games().ShowLeaderboard("board-none");
    const std::vector<std::string> texts = ViewTexts(bare.GetScene());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "No scores yet"), texts.end());
}

} // namespace
} // namespace rimshot::testing
