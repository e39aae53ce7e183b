// The bot and the field it plays on, over long runs of the real scene.

#include "Scenario.h"

#include "content/PlayRecord.h"
#include "field/HorizontalLine.h"
#include "field/Platform.h"
#include "field/PlatformManager.h"
#include "flow/GameState.h"
#include "flow/ScreenManager.h"
#include "flow/TimeManager.h"
#include "look/MaterialManager.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "progress/ProgressManager.h"
#include "progress/WallClock.h"
#include "screens/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace rimshot::testing {
namespace {

TEST(Bot, LandsFarMoreThanItFailsAndPressesOnThroughTheLevelUpScreens) {
    Scenario run;
    const long landings = PlayRecord::landings;
    const long failures = PlayRecord::failures;
    run.PlayWithBot(2400);
    EXPECT_GE(PlayRecord::landings - landings, 40);
    EXPECT_GT(PlayRecord::landings - landings, 10 * (PlayRecord::failures - failures));
    EXPECT_GT(run.State()["level"], 2) << "level-up screens were left";
}

bool RateUsPanelUp() {
    const UIManager* ui = UIManager::instance.Get();
    return ui != nullptr && ui->rateUsCanvasGroup->Owner().ActiveSelf();
}

// The rate-us panel comes over the menu (a day after the last prompt) and over the level-up screen at
// best level 5: the bot declines it and plays on, and no question ever asks it to leave.
TEST(Bot, DeclinesTheRateUsPanelOnTheMenuAndTheLevelUpScreen) {
    Scenario run;
    ProgressManager::ProgressData().LastRateUsShowDateTime = WallClockNow() - std::chrono::hours(25);
    bool offered = false;
    ASSERT_TRUE(run.PlayWithBotUntil(
        [&] {
            offered = offered || RateUsPanelUp();
            return run.Mode() == GameMode::Playing;
        },
        600));
    EXPECT_TRUE(offered) << "the menu prompted";
    EXPECT_FALSE(RateUsPanelUp());

    ProgressManager::ProgressData().MaxLevel = UIManager::kRateUsLevel;
    offered = false;
    ASSERT_TRUE(run.PlayWithBotUntil(
        [&] {
            offered = offered || RateUsPanelUp();
            return offered && run.Mode() == GameMode::Playing;
        },
        2400));
    EXPECT_FALSE(RateUsPanelUp());
    const nlohmann::ordered_json screens = run.State()["screens"];
    EXPECT_EQ(std::find(screens.begin(), screens.end(), "exitDialog"), screens.end());
}

TEST(Bot, RestartsAfterTheEndScreenAndStartsTheNextRun) {
    Scenario run;
    run.StartRun();
    run.Fail();
    ASSERT_TRUE(run.StepUntil([&] { return run.Mode() == GameMode::Playing; }, 120));
    run.Fail();
    ASSERT_EQ(run.Mode(), GameMode::End);
    const long runs = PlayRecord::runs;
    run.PlayWithBot(600);
    EXPECT_EQ(PlayRecord::runs, runs + 1);
    EXPECT_NE(run.Mode(), GameMode::End);
    EXPECT_NE(run.Mode(), GameMode::Menu);
}

TEST(Bot, PressesTheScreensControlsByNameOnlyAfterLookingAtThem) {
    Harness run;
    Scene& scene = run.GetScene();
    Bot bot;
    long firstPress = -1;
    for (long frame = 0; frame < 3 * Bot::kSettleFrames && firstPress < 0; ++frame) {
        run.Step();
        bot.BeforeFrame(scene);
        const auto& presses = scene.input.presses;
        if (std::find(presses.begin(), presses.end(), "panelPlay") != presses.end()) {
            firstPress = frame;
        }
    }
    EXPECT_EQ(firstPress, Bot::kSettleFrames - 1);
    // Pressing is all the bot does: the press reaches the game with the frame's input.
    EXPECT_EQ(GameState::Mode, GameMode::Menu);
}

TEST(Bot, AtLowSkillMistimesTapsSoRunsEndAndTheEndScreenIsPressedThrough) {
    Scenario run;
    run.ConfigureBot({0.5f, 3});
    const long runs = PlayRecord::runs;
    const long failures = PlayRecord::failures;
    const long landings = PlayRecord::landings;
    run.PlayWithBot(8000);
    EXPECT_GE(PlayRecord::runs - runs, 3);
    EXPECT_GT(PlayRecord::failures - failures, 6);
    EXPECT_GT(PlayRecord::landings - landings, PlayRecord::failures - failures)
        << "half the taps are on time";
}

// The bot's draws come from its own stream: the game's random sequence is the same at any skill.
TEST(Bot, TakesNothingFromTheGamesRandomSource) {
    Scenario run;
    Scene& scene = run.GetScene();
    Bot bot({0.0f, 11});
    const GameDefinition game = MakeGameDefinition();
    run.StartRun();
    int taps = 0;
    for (long frame = 0; frame < 1200; ++frame) {
        Random before = scene.random;
        Input& input = scene.input;
        input.touchBegan = false;
        bot.BeforeFrame(scene);
        Random after = scene.random;
        ASSERT_EQ(before.NextBits(), after.NextBits()) << "frame " << frame;
        game.pressControls(scene);
        if (input.touchBegan) {
            input.touchBegan = false;
            ++taps;
            run.GetHarness().Tap();
        }
        run.Step();
    }
    EXPECT_GT(taps, 5);
}

// A line across the wire's path breaks, and its slow motion draws one path point a frame and turns the
// target at the slow time scale; the forecast follows it to the frame of the contact.
TEST(Bot, ForecastsTheSlowMotionOfALineTheWireBreaks) {
    struct Case {
        uint64_t seed;
        float lineAt; // fraction of the height from the character's platform to the target
    };
    for (const Case c :
         {Case{1, 0.3f}, Case{2, 0.5f}, Case{3, 0.2f}, Case{4, 0.4f}, Case{5, 0.35f}, Case{6, 0.25f}}) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + ", line at " + std::to_string(c.lineAt));
        Scenario run(true, c.seed);
        run.StartRun();
        run.Land();
        const float from = run.Field().currentPlatform->GetTransform().Position().y;
        const float to = run.Target().GetTransform().Position().y;
        Scene& scene = run.GetScene();
        HorizontalLine& line = scene.CreateObject("Horizontal line").AddComponent<HorizontalLine>();
        line.SetupLine(from + c.lineAt * (to - from), scene.FindObjectOfType<MaterialManager>(), {}, nullptr,
                       {});
        const Ref<HorizontalLine> watched = line;
        run.Step();

        const long landings = PlayRecord::landings;
        const long failures = PlayRecord::failures;
        const LandingForecast forecast = run.TapWhen(true, Bot::kLandingMargin);
        ASSERT_TRUE(forecast.valid);
        int frames = 0;
        bool slowed = false;
        while (PlayRecord::landings == landings && PlayRecord::failures == failures && frames < 400) {
            slowed = slowed || TimeManager::isSlowMotionOn;
            run.Step();
            ++frames;
        }
        EXPECT_FALSE(watched) << "the line broke and went";
        EXPECT_TRUE(slowed);
        EXPECT_EQ(PlayRecord::landings, landings + 1);
        EXPECT_EQ(frames, forecast.frames);

        const long before = PlayRecord::failures;
        run.PlayWithBot(900);
        EXPECT_EQ(PlayRecord::failures, before) << "the next taps land too";
    }
}

// Whether any two platforms overlap, or any reaches past the view's sides or is too small for the wire.
void ExpectFairField(Scene& scene) {
    std::vector<Platform*> platforms;
    scene.FindObjectsOfType(platforms);
    const float halfWidth = ScreenManager::ScreenWidthInWorld() * 0.5f;
    for (size_t i = 0; i < platforms.size(); ++i) {
        const glm::vec2 a(platforms[i]->GetTransform().Position());
        const float ra = platforms[i]->Width() * 0.5f;
        // The drawn wire may stop up to eight path points (0.9 units) short of the centre.
        ASSERT_GT(ra, 0.9f);
        ASSERT_LE(std::abs(a.x) + ra, halfWidth + 1e-3f);
        for (size_t j = i + 1; j < platforms.size(); ++j) {
            const glm::vec2 b(platforms[j]->GetTransform().Position());
            ASSERT_GE(glm::distance(a, b), ra + platforms[j]->Width() * 0.5f);
        }
    }
}

TEST(Field, PlatformsNeverOverlapNorLeaveTheViewAndAllAreWithinTheWiresReach) {
    Scenario run;
    for (int check = 0; check < 120; ++check) {
        run.PlayWithBot(20);
        ExpectFairField(run.GetScene());
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
}

TEST(Determinism, TheSameSeedPlaysTheSameGame) {
    nlohmann::ordered_json dumps[2];
    long landings[2] = {};
    for (int i = 0; i < 2; ++i) {
        Scenario run(true, 5);
        const long before = PlayRecord::landings;
        run.PlayWithBot(1500);
        landings[i] = PlayRecord::landings - before;
        dumps[i] = run.State();
        // Counted over the whole program, so the second run starts from the first one's counts.
        for (const char* key : {"landings", "failures", "runs", "linesBroken"}) {
            dumps[i].erase(key);
        }
    }
    EXPECT_GT(landings[0], 10);
    EXPECT_EQ(landings[0], landings[1]);
    EXPECT_EQ(dumps[0], dumps[1]);
}

} // namespace
} // namespace rimshot::testing
