#pragma once

#include "platform/core/Ref.h"

namespace rimshot {

class PlatformManager;
class Scene;

// What a tap made now would lead to: whether the straight line between the centres will enter the
// target through its landing zone when the wire first touches it, and by how much (degrees of turn the
// entry point lies inside the arc of the landing zone; negative outside).
struct LandingForecast {
    bool valid = false;  // a wire is ready to be shot at a target
    bool lands = false;  // the landing test will pass
    float margin = 0.0f; // degrees the entry point will lie inside the landing zone's arc
    int frames = 0;      // frames from the tap's frame to the one whose physics step finds the contact
};

// Plays the game unattended: taps when the forecast lands with room to spare, and presses the start,
// resume and restart controls of the menu, the level-up screen and the end screen. Run it once before
// every frame; it acts through the frame's input and the real controls only.
class Bot {
public:
    // A tap needs the entry point this many degrees inside the landing zone, so that the small
    // differences between the forecast and the physics never turn a planned landing into a failure.
    static constexpr float kLandingMargin = 10.0f;

    // The forecast of a tap in the coming frame, from the scene as the last frame left it.
    static LandingForecast ForecastTap(Scene& scene);
    static LandingForecast ForecastTap(Scene& scene, const PlatformManager& field);

    void BeforeFrame(Scene& scene);

private:
    void PressScreenControls(Scene& scene);
    static void Tap(Scene& scene);

    // The field of the scene now loaded; found again after each reload.
    Ref<PlatformManager> field;
    long framesInScreen = 0;
};

} // namespace rimshot
