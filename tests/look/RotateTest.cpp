/*
 * Tests a component that spins its object about the y axis at a constant rate in game time. Each
 * case sets a starting orientation and a time scale, runs a number of frames and compares the
 * angles with the expected turn. Differences are folded first, so an angle just below 360 counts
 * as close to 0.
 */
#include "look/Rotate.h"

#include "platform/core/Frame.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace rimshot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The difference of two angles in degrees, folded into (−180, 180].
float AngleBetween(float a, float b) {
    // The remainder keeps the sign of a - b and lies strictly between -360 and 360, so one
    // correction is enough. For example 359.5 against 0 gives 359.5, then -0.5.
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d <= -180.0f) {
        d += 360.0f;
    }
    return d;
}

struct SpinCase {
    const char* name;
    glm::vec3 start;
    float timeScale;
    int frames;
    float tolerance; // degrees
};

class RotateSpin : public ::testing::TestWithParam<SpinCase> {};

TEST_P(RotateSpin, TurnsAboutYAtAHundredDegreesAGameSecondKeepingXAndZ) {
    const SpinCase& c = GetParam();
    Scene scene;
    scene.time.timeScale = c.timeScale;
    SceneObject& object = scene.CreateObject("Spinner");
    object.transform.SetEulerAngles(c.start);
    object.AddComponent<Rotate>();
    for (int i = 0; i < c.frames; ++i) {
        RunFrame(scene, kFrame);
    }
    const glm::vec3 angles = object.transform.EulerAngles();
    // The step is worked out in float and multiplied by the frame count in double, so a large
    // total does not add rounding of its own to the expected angle.
    const double expectedY =
        c.start.y + static_cast<double>(Rotate::kDegreesPerSecond * kFrame * c.timeScale) * c.frames;
    EXPECT_NEAR(AngleBetween(angles.x, c.start.x), 0.0f, 0.01f);
    EXPECT_NEAR(AngleBetween(angles.z, c.start.z), 0.0f, 0.01f);
    EXPECT_NEAR(AngleBetween(angles.y, static_cast<float>(std::fmod(expectedY, 360.0))), 0.0f, c.tolerance);
}

// In the long case 72000 frames are 1200 s, which at a hundred degrees a second is 120000 degrees,
// or 333 turns and 120 degrees. Its tolerance is wider because rounding builds up over that many
// steps.
INSTANTIATE_TEST_SUITE_P(Spins, RotateSpin,
                         ::testing::Values(SpinCase{"Upright", {0.0f, 0.0f, 0.0f}, 1.0f, 30, 0.01f},
                                           SpinCase{
                                               "TiltedAboutXAndZ", {20.0f, 30.0f, 40.0f}, 1.0f, 45, 0.01f},
                                           SpinCase{"SlowMotion", {0.0f, 10.0f, 15.0f}, 0.2f, 60, 0.01f},
                                           SpinCase{"Paused", {10.0f, 50.0f, 0.0f}, 0.0f, 60, 0.01f},
                                           // Twenty minutes of spinning: the angle stays within rounding of a
                                           // frame's step, however many turns it made.
                                           SpinCase{"ManyTurns", {5.0f, 0.0f, 25.0f}, 1.0f, 72000, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rimshot
