/*
 * Checks how rotation tweens choose their path in Euler degrees. The first test covers the
 * wrapping of a single angle; the second runs real tweens whose start goes through
 * RotationTweenStart and looks at the halfway point and the end. The end angle stays as the caller
 * gave it, and the start is what shifts by whole turns.
 */
#include "TweenTestKit.h"

#include "platform/tween/RotationPath.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

namespace rimshot::testing {
namespace {

// The range excludes -180 and includes 180, so a half turn has one form: both -180 and 540 become
// 180.
TEST(RotationPath, WrapsAnglesIntoTheHalfOpenHalfTurn) {
    const float cases[][2] = {{0, 0},      {180, 180}, {-180, 180}, {540, 180},    {190, -170},
                              {-190, 170}, {360, 0},   {-360, 0},   {720.5f, 0.5f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(WrapSignedDegrees(c[0]), c[1]) << c[0];
    }
}

struct PathCase {
    const char* name;
    glm::vec3 current;
    glm::vec3 end;
    RotateMode mode;
    glm::vec3 halfway; // of a linear tween from the path's start to the end
};

// The path as a transform rotation tween runs it: the start read through RotationTweenStart.
TEST(RotationPath, ShortestTurnsEachAxisTheShortWayAndFullAngleTurnsLiterally) {
    // From 10 to 350 the difference of 340 wraps to -20, so the start is read as 350 + 20 = 370
    // and halfway is 360. From 725 to 0 the start becomes 5 and halfway 2.5. FullAngle keeps the
    // start as it is, so 90 to -90 passes through 0.
    const PathCase cases[] = {
        {"across zero upwards", {0, 0, 350}, {0, 0, 10}, RotateMode::Shortest, {0, 0, 0}},
        {"across zero downwards", {0, 0, 10}, {0, 0, 350}, RotateMode::Shortest, {0, 0, 360}},
        {"to a negative angle", {0, 0, 0}, {0, 0, -5}, RotateMode::Shortest, {0, 0, -2.5f}},
        {"several turns away", {0, 0, 725}, {0, 0, 0}, RotateMode::Shortest, {0, 0, 2.5f}},
        {"each axis on its own", {10, 350, 0}, {350, 10, 90}, RotateMode::Shortest, {360, 0, 45}},
        {"a whole roll", {0, 0, 0}, {0, 0, 360}, RotateMode::FullAngle, {0, 0, 180}},
        {"the long way round", {0, 0, 90}, {0, 0, -90}, RotateMode::FullAngle, {0, 0, 0}},
        {"no turn at all", {0, 0, 0}, {0, 0, 360}, RotateMode::Shortest, {0, 0, 360}},
    };
    for (const PathCase& c : cases) {
        Tweens tweens;
        glm::vec3 euler = c.current;
        tweens
            .Create([&] { return RotationTweenStart(euler, c.end, c.mode); }, [&](glm::vec3 v) { euler = v; },
                    c.end, 1.0f)
            .SetEase(Ease::Linear);
        Elapse(tweens, 0.5f);
        EXPECT_NEAR(euler.x, c.halfway.x, 1e-4f) << c.name;
        EXPECT_NEAR(euler.y, c.halfway.y, 1e-4f) << c.name;
        EXPECT_NEAR(euler.z, c.halfway.z, 1e-4f) << c.name;
        Elapse(tweens, 0.5f);
        // Exact, because the tween must land on the given end itself and not on an equal angle
        // such as -10 for 350.
        EXPECT_EQ(euler, c.end) << c.name;
    }
}

} // namespace
} // namespace rimshot::testing
