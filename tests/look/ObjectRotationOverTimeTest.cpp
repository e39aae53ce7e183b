/*
 * Tests a component that turns and moves its object by a fixed amount per frame. StartRotating
 * takes the first step at once, so after n frames the object has made n + 1 steps, each scaled by
 * the scene's time scale. The tests compare the final position and angle with that count, then
 * check a long run and the removal of the object.
 */
#include "look/ObjectRotationOverTime.h"

#include "platform/core/Frame.h"
#include "platform/core/Scene.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>

namespace rimshot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTolerance = 1e-3f;
const glm::vec3 kStart{1.0f, -2.0f, 0.0f};
// Of unit length (0.36 + 0.64 = 1), so one step covers exactly distanceOverFrame at normal time.
const glm::vec3 kDirection{0.6f, 0.8f, 0.0f};

// Folds angles above 180 to negative ones. The slow motion case ends at 10 - 5 * 2 = 0 degrees,
// where rounding could yield 359.999 and fail a plain comparison.
float SignedZ(const Transform& transform) {
    const float z = transform.EulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

struct SpinCase {
    const char* name;
    float timeScale;
    float angle;
};

class SpinAndDrift : public ::testing::TestWithParam<SpinCase> {
protected:
    Scene scene;
};

// The first turn and move happen at once, then one of each per frame, scaled by the time scale.
TEST_P(SpinAndDrift, TurnAndMoveByAPerFrameAmountScaledByTheTimeScale) {
    const SpinCase& c = GetParam();
    scene.time.timeScale = c.timeScale;
    SceneObject& object = scene.CreateObject("Line Part");
    object.transform.SetPosition(kStart);
    object.transform.SetEulerAngles({0.0f, 0.0f, 10.0f});
    object.AddComponent<ObjectRotationOverTime>().StartRotating(c.angle, kDirection);
    constexpr int kFrames = 9;
    for (int i = 0; i < kFrames; ++i) {
        RunFrame(scene, kFrame);
    }
    // Nine frames plus the immediate step make 10, so a time scale of 0.2 gives 2 steps and a
    // scale of 0 gives none.
    const float steps = static_cast<float>(kFrames + 1) * c.timeScale;
    const glm::vec3 expected = kStart + kDirection * ObjectRotationOverTime::distanceOverFrame * steps;
    EXPECT_LT(glm::distance(object.transform.Position(), expected), kTolerance);
    EXPECT_NEAR(SignedZ(object.transform), 10.0f + c.angle * steps, kTolerance) << "on top of its own turn";
}

INSTANTIATE_TEST_SUITE_P(Scales, SpinAndDrift,
                         ::testing::Values(SpinCase{"NormalTime", 1.0f, 6.0f},
                                           SpinCase{"SlowMotion", 0.2f, -5.0f},
                                           SpinCase{"StoppedTime", 0.0f, 7.0f}),
                         [](const ::testing::TestParamInfo<SpinCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ObjectRotationOverTime, NeverStopsByItselfAndEndsWithItsObject) {
    Scene scene;
    SceneObject& object = scene.CreateObject("Line Part");
    object.AddComponent<ObjectRotationOverTime>().StartRotating(1.0f, {0.0f, 1.0f, 0.0f});
    // With the immediate step this makes 600 steps, and 60 units in all means 0.1 per step.
    for (int i = 0; i < 599; ++i) {
        RunFrame(scene, kFrame);
    }
    EXPECT_NEAR(object.transform.Position().y, 60.0f, 1e-2f);
    // Hundreds of small turns multiplied together could let rounding stretch the rotation away
    // from length 1.
    EXPECT_NEAR(glm::length(object.transform.Rotation()), 1.0f, 1e-5f) << "still a pure rotation";
    scene.Destroy(object);
    RunFrame(scene, kFrame);
    RunFrame(scene, kFrame); // nothing left to move
}

} // namespace
} // namespace rimshot
