#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace rimshot {

class Scene;

// The short slow motion after an end line breaks, and its cancel when the wire touches a platform.
class TimeManager : public Component {
public:
    static constexpr float kSlowTimeScale = 0.2f;
    static constexpr float kSlowMotionRealSeconds = 1.0f;
    // The physics step is this × the time scale, so physics keeps 50 steps per real second.
    static constexpr float kFixedStepPerTimeScale = 0.02f;

    // True while the slowed time scale is in force (the wire then grows one path point per frame).
    static inline bool isSlowMotionOn = false;

    void OnCreate() override;

    // Starts a slow motion on the live TimeManager; it begins two frames later.
    static void DoSlowMotion();
    // Ends every slow motion at once (also one not begun yet) and restores normal time.
    static void StopSlowMotion();

    Routine SlowMotionCoroutine();

private:
    static void SetTimeScale(Scene& scene, float scale);

    static Ref<TimeManager> instance;
};

} // namespace rimshot
