/*
 * Turns a player's actions into frame loops with a limit, all run on one harness. StepUntil is the
 * base: Press, TapWhen and the waits in StartRun, Land and Fail go through it, so a moment that
 * does not come ends the wait and does not hang the test. Land and Fail learn the outcome of a tap
 * from the static counters in PlayRecord, which they read before tapping. TapWhen accepts only the
 * Start and Playing modes, which StartRun reaches. PlayWithBotUntil has a loop of its own, because
 * the bot's input must be handled before each frame.
 */
#include "Scenario.h"

#include "content/PlayRecord.h"
#include "field/Platform.h"
#include "field/PlatformManager.h"
#include "flow/GameState.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <utility>

namespace rimshot::testing {

namespace {

// Land spends this limit twice, first on the landing and then on leaving the Drawing mode, so it
// may take up to 120 frames after the tap.
constexpr long kWireFrames = 60;

} // namespace

Scenario::Scenario(bool tutorialPlayed, uint64_t seed, Scene::Builder builder,
                   std::optional<StandInSettings> standIns)
    : harness(std::move(builder), seed, std::move(standIns)) {
    if (tutorialPlayed) {
        harness.GetScene().prefs.SetInt("TutorialPlayed", 1);
    }
}

GameMode Scenario::Mode() const {
    return GameState::Mode;
}

PlatformManager& Scenario::Field() {
    PlatformManager* field = GetScene().FindObjectOfType<PlatformManager>();
    EXPECT_NE(field, nullptr);
    return *field;
}

Platform& Scenario::Target() {
    return *Field().platforms.front();
}

bool Scenario::StepUntil(const std::function<bool()>& done, long limit) {
    // With a limit of 60, done() is asked before each of the 60 steps and once more after the
    // last, so a change made by the 60th frame still counts. A limit of 0 asks once and steps
    // nothing.
    for (long frame = 0; frame < limit; ++frame) {
        if (done()) {
            return true;
        }
        Step();
    }
    return done();
}

bool Scenario::Press(const char* control, long limit) {
    Button* button = nullptr;
    const bool ready = StepUntil(
        [&] {
            // Looked up afresh on each check, as the control may appear or change between frames.
            // No frame runs between the check that succeeds and the click, so the pointer is still
            // current there.
            SceneObject* object = GetScene().Find(control);
            button = object == nullptr ? nullptr : object->GetComponent<Button>();
            return button != nullptr && button->IsInteractable();
        },
        limit);
    if (ready) {
        button->Click();
    }
    return ready;
}

void Scenario::StartRun() {
    ASSERT_TRUE(Press("Play Button"));
    ASSERT_TRUE(StepUntil([this] { return Mode() == GameMode::Start; }, 600));
}

LandingForecast Scenario::TapWhen(bool lands, float margin, long limit) {
    LandingForecast forecast;
    const bool found = StepUntil(
        [&] {
            // The forecast outlives the lambda: when the wait succeeds it holds the very check
            // that passed. For a failing tap the margin changes sign: with 20, a forecast of -25
            // is taken and one of -10 is passed over.
            forecast = Bot::ForecastTap(GetScene());
            const bool tappable = Mode() == GameMode::Start || Mode() == GameMode::Playing;
            return tappable && forecast.valid &&
                   (lands ? forecast.lands && forecast.margin >= margin : forecast.margin <= -margin);
        },
        limit);
    if (!found) {
        ADD_FAILURE() << "no moment for a " << (lands ? "landing" : "failing") << " tap came";
        return {};
    }
    harness.TapAndStep();
    return forecast;
}

void Scenario::Land() {
    // Read before the tap, since the counter is static and may already hold earlier landings; only
    // a rise above this value belongs to this tap.
    const long landings = PlayRecord::landings;
    ASSERT_TRUE(TapWhen(true).valid);
    ASSERT_TRUE(StepUntil([&] { return PlayRecord::landings > landings; }, kWireFrames));
    ASSERT_TRUE(StepUntil([this] { return Mode() != GameMode::Drawing; }, kWireFrames));
}

void Scenario::Fail() {
    const long failures = PlayRecord::failures;
    ASSERT_TRUE(TapWhen(false).valid);
    ASSERT_TRUE(StepUntil([&] { return PlayRecord::failures > failures; }, kWireFrames));
}

void Scenario::PlayWithBot(long frames) {
    PlayWithBotUntil([] { return false; }, frames);
}

bool Scenario::PlayWithBotUntil(const std::function<bool()>& done, long frames) {
    Input& input = GetScene().input;
    for (long frame = 0; frame < frames; ++frame) {
        if (done()) {
            return true;
        }
        // The bot's tap goes through the runner, which records the frame's input afresh.
        input.touchBegan = false;
        bot.BeforeFrame(GetScene());
        game.pressControls(GetScene());
        // The order matters: the bot and the controls act first, and a touch they leave behind is
        // then handed to the harness before the frame runs.
        if (input.touchBegan) {
            input.touchBegan = false;
            harness.Tap();
        }
        Step();
    }
    return done();
}

} // namespace rimshot::testing
