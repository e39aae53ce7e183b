#pragma once

#include "content/Bot.h"
#include "content/GameScene.h"
#include "flow/GameMode.h"
#include "support/Harness.h"

#include <functional>
#include <optional>

namespace rimshot {
class Platform;
class PlatformManager;
} // namespace rimshot

namespace rimshot::testing {

// The real game scene, headless, with the steps a player takes: press the screens' controls, wait for
// the moment a tap will land (or fail), tap, and wait for what follows.
class Scenario {
public:
    // With tutorialPlayed the run skips the tutorial, as for a player who has finished it.
    // A builder given builds the scene in place of the game's own; with stand-in settings the scene runs
    // with the SDKs' stand-ins.
    explicit Scenario(bool tutorialPlayed = true, uint64_t seed = 1, Scene::Builder builder = {},
                      std::optional<StandInSettings> standIns = std::nullopt);

    Scene& GetScene() { return harness.GetScene(); }
    Harness& GetHarness() { return harness; }
    nlohmann::ordered_json State() const { return harness.State(); }
    GameMode Mode() const;
    PlatformManager& Field();
    Platform& Target();

    void Step(long frames = 1) { harness.Step(frames); }
    // Steps until done() holds (checked before each frame); false when `limit` frames passed first.
    bool StepUntil(const std::function<bool()>& done, long limit);
    // Steps until the named control can be pressed, then clicks it; false if it never could.
    bool Press(const char* control, long limit = 600);
    // Presses the start control and steps until the first tap is accepted.
    void StartRun();

    // Steps until a tap now will land (or fail) with the given margin in degrees, then taps in the next
    // frame; returns the forecast the tap was made on (valid = false if the moment never came).
    LandingForecast TapWhen(bool lands, float margin = 20.0f, long limit = 900);
    // Taps at a landing moment and steps until the wire has landed and the next stub is ready.
    void Land();
    // Taps at a failing moment and steps until the wire has failed.
    void Fail();
    // Lets the bot play for that many frames, as --bot does: it looks before every frame, and the
    // controls it presses are clicked before the frame runs.
    void PlayWithBot(long frames);
    // The same, stopping early once done() holds (checked before each frame); false if it never did.
    bool PlayWithBotUntil(const std::function<bool()>& done, long frames);
    void ConfigureBot(const BotSettings& settings) { bot.Configure(settings); }

private:
    Harness harness;
    Bot bot;
    GameDefinition game = MakeGameDefinition();
};

} // namespace rimshot::testing
