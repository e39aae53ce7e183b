/*
 * Checks that the camera's view grows only for windows narrower than 9:21, first on the fitting
 * function alone and then in a running scene whose screen is resized between steps.
 */
#include "content/CameraFit.h"
#include "flow/ScreenManager.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

namespace rimshot::testing {
namespace {

TEST(CameraFit, KeepsTheAuthoredViewFromWideWindowsTo9x21AndTheNarrowestWidthBeyond) {
    // 1080 by 2520 is exactly 9:21, the last shape to keep size 5. At 9:32 the size becomes about
    // 7.62, and 2 * 7.62 * 9 / 32 gives the same width of 4.29.
    const struct {
        float aspect;
        float size;
    } cases[] = {{3.0f / 4.0f, 5.0f},
                 {9.0f / 16.0f, 5.0f},
                 {9.0f / 20.0f, 5.0f},
                 {1080.0f / 2520.0f, 5.0f},
                 {9.0f / 32.0f, 5.0f * 32.0f / 21.0f}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(CameraFit::FittedOrthographicSize(5.0f, c.aspect), c.size) << c.aspect;
    }
    EXPECT_EQ(CameraFit::FittedOrthographicSize(5.0f, 9.0f / 16.0f), 5.0f) << "exactly the authored size";
}

// A 9:32 window shows the field as wide as a 9:21 phone does, and the kill zone stays below the view.
TEST(CameraFit, AVeryTallWindowShowsTheWidthOfTheNarrowestPhone) {
    Harness harness;
    Scene& scene = harness.GetScene();
    const Camera& camera = *Camera::Main(scene);
    const float authored = camera.orthographicSize;
    const float phoneWidth = 2.0f * authored * CameraFit::kNarrowestAspect;
    scene.screen.width = 540;
    scene.screen.height = 1920;
    harness.Step();
    EXPECT_NEAR(ScreenManager::ScreenWidthInWorld(scene), phoneWidth, 1e-3f);
    const SceneObject* zone = scene.Find("Kill Zone");
    ASSERT_NE(zone, nullptr);
    EXPECT_LT(zone->transform.Position().y, ScreenManager::BottomBorder(scene));

    // 540 by 960 is 9:16, so the size must return exactly; fitting from the previous enlarged size
    // instead of the authored one would fail here.
    scene.screen.height = 960;
    harness.Step();
    EXPECT_EQ(camera.orthographicSize, authored) << "back to the authored view";
}

} // namespace
} // namespace rimshot::testing
