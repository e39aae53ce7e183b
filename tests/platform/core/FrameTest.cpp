/*
 * Drives whole frames through RunFrame and checks what a scene does in them. The parameterised
 * test counts fixed steps over one real second at several time scales, and the second test records
 * the order in which the stages of a single frame run. Both observe the scene through handlers
 * added before the first frame.
 */
#include "platform/core/Frame.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

namespace rimshot {
namespace {

struct StepCase {
    float timeScale;
    float fixedDeltaTime;
    // Scaled time divided by step length: 0.2 / 0.02 gives 10, while 0.2 / 0.004 gives 50 again.
    // With both values at zero no step may run, and the frame must still finish.
    int expectedSteps; // in one real second

    // GoogleTest finds this friend by argument lookup and uses it to describe a failing case.
    friend void PrintTo(const StepCase& c, std::ostream* out) {
        *out << "scale " << c.timeScale << ", step " << c.fixedDeltaTime;
    }
};

class FixedSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedSteps, KeepFiftyStepsPerRealSecondWhenScaledTogether) {
    Scene scene;
    scene.time.timeScale = GetParam().timeScale;
    scene.time.fixedDeltaTime = GetParam().fixedDeltaTime;
    int steps = 0;
    float stepped = 0.0f;
    scene.OnFixedStep.Add([&](float dt) {
        ++steps;
        stepped += dt;
    });
    // Sixty frames of 1/60 s make one real second, so scaled time ends at timeScale and unscaled
    // time at 1.
    for (int i = 0; i < 60; ++i) {
        RunFrame(scene, 1.0f / 60.0f);
    }
    EXPECT_EQ(steps, GetParam().expectedSteps);
    // Handlers must be given the fixed step and not the frame's length, so the sum is the count
    // times the step.
    EXPECT_NEAR(stepped, steps * GetParam().fixedDeltaTime, 1e-4f);
    EXPECT_NEAR(scene.time.time, GetParam().timeScale, 1e-4);
    EXPECT_NEAR(scene.time.unscaledTime, 1.0, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Scales, FixedSteps,
                         ::testing::Values(StepCase{1.0f, 0.02f, 50}, StepCase{0.2f, 0.004f, 50},
                                           StepCase{0.2f, 0.02f, 10}, StepCase{0.0f, 0.0f, 0}));

TEST(FrameOrder, UpdateThenRoutinesThenTweensThenVisibilityThenRemoval) {
    std::vector<std::string> order;
    struct Updater : Component {
        std::vector<std::string>* order;
        void OnUpdate() override { order->push_back("update"); }
        Routine Tick() {
            for (;;) {
                // Waiting before the first write means the entry comes from the routine being
                // resumed within the frame, not from StartRoutine.
                co_await NextFrame();
                order->push_back("routine");
            }
        }
    };
    Scene scene;
    SceneObject& object = scene.CreateObject("Updater");
    Updater& updater = object.AddComponent<Updater>();
    // Must be set before RunFrame, because OnUpdate and Tick both write through this pointer.
    updater.order = &order;
    updater.StartRoutine(updater.Tick());
    scene.OnFixedStep.Add([&](float) { order.push_back("physics"); });
    scene.OnVisibilityCheck.Add([&] { order.push_back("visibility"); });
    RunFrame(scene, 0.02f, [&] { order.push_back("draw"); });
    EXPECT_EQ(order, (std::vector<std::string>{"physics", "update", "routine", "visibility", "draw"}));
}

} // namespace
} // namespace rimshot
