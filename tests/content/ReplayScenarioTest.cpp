// A long recorded run of the real scene, through level-ups, lost runs and restarts, played back.

#include "content/Bot.h"
#include "content/PlayRecord.h"
#include "flow/GameState.h"
#include "platform/app/FrameInput.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/app/StateDump.h"
#include "platform/ui/Button.h"
#include "screens/UIControls.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace rimshot::testing {
namespace {

// Has to be long enough for a level-up, a lost run and a restart; the test asserts all three after
// recording.
constexpr long kFrames = 4000;
constexpr uint64_t kSeed = 9;
// Frames in a row that a control must be usable before it is pressed.
constexpr long kSettleFrames = 30;
constexpr int kMissEvery = 12; // every twelfth shot is aimed to fail, so runs end

// Plays through input only: taps at the centre, and presses the screens' controls by name.
class InputOnlyPlayer {
public:
    // Called as the bot step of the frame input. It acts on the current mode and changes nothing
    // in the game but its input, which is what the recorder can capture and a replay can repeat.
    void operator()(Scene& scene) {
        modesSeen.insert(GameState::Mode);
        switch (GameState::Mode) {
        case GameMode::Start:
        case GameMode::Playing:
            Shoot(scene);
            return;
        case GameMode::Menu:
            PressWhenSettled(scene, "panelPlay");
            return;
        case GameMode::LevelUp:
            PressWhenSettled(scene, "levelUpResume");
            return;
        case GameMode::End:
            PressWhenSettled(scene, "panelEnd");
            return;
        default:
            // In a mode without a control to press the count starts over, so the next screen gets
            // its full settling time.
            framesInScreen = 0;
            return;
        }
    }

    std::set<GameMode> modesSeen;

private:
    void Shoot(Scene& scene) {
        framesInScreen = 0;
        const LandingForecast forecast = Bot::ForecastTap(scene);
        // Shots 0 to 10 aim to land and shot 11 aims to fail, then again shot 23.
        const bool aimToFail = shots % kMissEvery == kMissEvery - 1;
        // Taps only on a clear forecast: a failing shot needs a margin below -20, a landing one at
        // least the bot's own margin. Anything between waits for a later frame.
        const bool now =
            forecast.valid &&
            (aimToFail ? forecast.margin < -20.0f : forecast.lands && forecast.margin >= Bot::kLandingMargin);
        if (!now) {
            return;
        }
        // Counts taps, not frames, so waiting does not shift which shot is the failing one.
        ++shots;
        Input& input = scene.input;
        input.touchBegan = true;
        input.touchHeld = true;
        input.touchCount = 1;
        input.touchPosition = {scene.screen.width * 0.5f, scene.screen.height * 0.5f};
    }

    void PressWhenSettled(Scene& scene, const char* control) {
        const Button* button = UIControls::Find(scene, control);
        // A control that is missing, hidden or disabled even for one frame restarts the count.
        if (button == nullptr || !button->IsActiveAndEnabled() || !button->IsInteractable()) {
            framesInScreen = 0;
            return;
        }
        // The press comes on the thirtieth usable frame. The count then restarts, so if the screen
        // stays, the next press is thirty frames later.
        if (++framesInScreen >= kSettleFrames) {
            framesInScreen = 0;
            scene.input.Press(control);
        }
    }

    // Belongs to the player and not the scene, so it carries on through lost runs and restarts.
    int shots = 0;
    long framesInScreen = 0;
};

struct Outcome {
    uint64_t stateHash = 0;
    long landings = 0;
    long failures = 0;
    long runs = 0;
    nlohmann::ordered_json state;
};

// Runs the frames with the input step, as the app does, and what they came to.
Outcome RunWith(Harness& harness, FrameInputSteps steps, long frames) {
    // The counts at the start, so that the outcome holds differences: 40 landings before and 55
    // after give 15.
    const long landings = PlayRecord::landings;
    const long failures = PlayRecord::failures;
    const long runs = PlayRecord::runs;
    FrameInput input(std::move(steps));
    HeadlessRunner runner(harness.GetScene());
    // The callback holds a reference to input, which is declared before the runner and so outlives
    // it.
    runner.SetBeforeFrame([&input](Scene& scene) { input.Complete(scene); });
    runner.RunFrames(frames);
    Outcome outcome{HashSceneState(harness.GetScene()), PlayRecord::landings - landings,
                    PlayRecord::failures - failures, PlayRecord::runs - runs, harness.State()};
    // Counted over the whole program: the replay starts from the recording's counts.
    for (const char* key : {"landings", "failures", "runs", "linesBroken"}) {
        outcome.state.erase(key);
    }
    return outcome;
}

TEST(ReplayScenario, ALongRunWithLevelUpsAndRestartsPlaysBackTheSame) {
    InputOnlyPlayer player;
    // Outlives the block below, because the recording is read after its harness is gone; optional,
    // because the recorder needs that harness's scene to be built.
    std::optional<ReplayRecorder> recorder;
    Outcome recorded;
    {
        Harness harness({}, kSeed);
        recorder.emplace(harness.GetScene(), kSeed, std::vector<std::string>());
        FrameInputSteps steps;
        // Passed by reference, so the modes seen are collected in this player and not in a copy.
        steps.bot = std::ref(player);
        steps.recorder = &*recorder;
        steps.pressControls = UIControls::PressAll;
        recorded = RunWith(harness, std::move(steps), kFrames);
    }
    // Without these three checks a short, uneventful recording could play back the same and prove
    // little.
    ASSERT_TRUE(player.modesSeen.count(GameMode::LevelUp)) << "no level-up screen was passed";
    ASSERT_TRUE(player.modesSeen.count(GameMode::End)) << "no run was lost";
    ASSERT_GE(recorded.runs, 2) << "no restart";

    std::string error;
    // The recording is written out and read back, so the format must preserve everything the
    // playback needs.
    const std::optional<Replay> replay =
        ReadReplay(WriteReplay(recorder->Recording()), {{}, UIControls::Names()}, error);
    ASSERT_TRUE(replay.has_value()) << error;
    ASSERT_EQ(replay->frames, kFrames);
    // The seed comes from the replay and not from kSeed, so it too must survive the round trip.
    Harness harness({}, replay->seed);
    ReplayPlayer playback(*replay);
    FrameInputSteps steps;
    // No bot and no recorder this time: the taps and presses come from the replay alone.
    steps.replay = &playback;
    steps.pressControls = UIControls::PressAll;
    const Outcome played = RunWith(harness, std::move(steps), replay->frames);
    // The hash covers the scene state as a whole; the counts and the dump below help to show where
    // two runs parted.
    EXPECT_EQ(played.stateHash, recorded.stateHash);
    EXPECT_EQ(played.landings, recorded.landings);
    EXPECT_EQ(played.failures, recorded.failures);
    EXPECT_EQ(played.runs, recorded.runs);
    EXPECT_EQ(played.state, recorded.state);
}

} // namespace
} // namespace rimshot::testing
