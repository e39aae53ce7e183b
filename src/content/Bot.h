#pragma once

#include "platform/app/GameDefinition.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"

namespace rimshot {

class PlatformManager;
class Scene;

// What a tap would lead to: whether the straight line between the centres will enter the target through
// its landing zone when the wire first touches it, and by how much (degrees of turn the entry point lies
// inside the arc of the landing zone; negative outside).
struct LandingForecast {
    bool valid = false;  // a wire is ready to be shot at a target
    bool lands = false;  // the landing test will pass
    float margin = 0.0f; // degrees the entry point will lie inside the landing zone's arc
    int frames = 0;      // frames from the tap's frame to the one whose physics step finds the contact
};

// Plays the game unattended: taps when the forecast lands with room to spare, and presses the start,
// resume and restart controls of the menu, the level-up screen and the end screen by name; while a
// full-screen ad or the leaderboard view is up it only closes it. Run it once
// before every frame; it acts through the frame's input only.
class Bot {
public:
    // A tap needs the entry point this many degrees inside the landing zone, so that the small
    // differences between the forecast and the physics never turn a planned landing into a failure.
    static constexpr float kLandingMargin = 10.0f;
    // A mistimed tap comes this many frames early or late (both ends included).
    static constexpr int kLeastMistiming = 6;
    static constexpr int kMostMistiming = 20;
    // Frames a screen stays up before the bot presses its control, as a player would look at it first;
    // while the screen stays, the bot presses again after as many frames.
    static constexpr long kSettleFrames = 30;

    Bot() = default;
    explicit Bot(const BotSettings& settings) { Configure(settings); }

    // How often the bot times a tap well, and what seeds the bot's own random stream (never the scene's,
    // so the game plays the same random sequence at any skill).
    void Configure(const BotSettings& settings);

    // The forecast of a tap made `delay` frames after the coming one (0: in the coming frame), from the
    // scene as the last frame left it; the target keeps turning meanwhile.
    static LandingForecast ForecastTap(Scene& scene, int delay = 0);
    static LandingForecast ForecastTap(Scene& scene, const PlatformManager& field, int delay = 0);

    void BeforeFrame(Scene& scene);

private:
    // The timing of the tap at one ready wire: on time (0), or this many frames early (< 0) or late.
    struct TapPlan {
        bool drawn = false;
        int offset = 0;
        // Frames still to wait for a late tap; 0 while the right moment has not come yet.
        int countdown = 0;
    };

    void PlayField(Scene& scene);
    TapPlan DrawPlan();
    bool IsGoodMoment(Scene& scene, int delay) const;
    static bool IsFullScreenViewUp(const Scene& scene);
    void CloseFullScreenView(Scene& scene);
    void PressScreenControls(Scene& scene);
    static bool IsRateUsPanelUp();
    static const char* ScreenControl();
    static void Tap(Scene& scene);

    float skill = 1.0f;
    Random random;
    TapPlan plan;
    // The field of the scene now loaded; found again after each reload.
    Ref<PlatformManager> field;
    // The screen the bot is looking at and for how long.
    int screenMode = -1;
    long framesInScreen = 0;
    // Frames the close control of a full-screen view has been there.
    long framesInView = 0;
};

} // namespace rimshot
