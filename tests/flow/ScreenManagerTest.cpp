/*
 * Checks that the world-space borders, width and centre of the view follow from the main camera
 * and the screen size. Each screen size runs through two tests: one reads the values through the
 * calls without a scene, the other moves the camera first and passes the scene. A last test reads
 * them with no camera present.
 */
#include "flow/ScreenManager.h"

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <string>

namespace rimshot {
namespace {

constexpr float kTolerance = 1e-4f;

// One screen size in pixels with the borders expected in world units. For 540 × 960 they run from
// -0.8125 to 4.8125 across and from -2 to 8 upwards.
struct BordersCase {
    const char* name;
    int width;
    int height;
    float left;
    float right;
    float bottom;
    float top;
};

// A main camera of orthographic size 5 centred on (2, 3): the view is 10 high, its width follows the
// screen's aspect ratio.
class ScreenBorders : public ::testing::TestWithParam<BordersCase> {
protected:
    ScreenBorders() {
        SceneObject& object = scene.CreateObject("Main Camera");
        object.tag = "MainCamera";
        object.transform.SetPosition({2.0f, 3.0f, -10.0f});
        object.AddComponent<Camera>().orthographicSize = 5.0f;
        scene.screen.width = GetParam().width;
        scene.screen.height = GetParam().height;
    }

    Scene scene;
};

TEST_P(ScreenBorders, FollowTheMainCameraAndTheAspectRatio) {
    const BordersCase& c = GetParam();
    EXPECT_NEAR(ScreenManager::LeftBorder(), c.left, kTolerance);
    EXPECT_NEAR(ScreenManager::RightBorder(), c.right, kTolerance);
    EXPECT_NEAR(ScreenManager::BottomBorder(), c.bottom, kTolerance);
    EXPECT_NEAR(ScreenManager::TopBorder(), c.top, kTolerance);
    EXPECT_NEAR(ScreenManager::ScreenWidthInWorld(), c.right - c.left, kTolerance);
    const glm::vec3 centre = ScreenManager::ScreenStartCenter();
    EXPECT_NEAR(centre.x, 2.0f, kTolerance);
    EXPECT_NEAR(centre.y, 3.0f, kTolerance);
    // The camera stands at z -10, yet the centre is expected exactly in the plane z = 0.
    EXPECT_EQ(centre.z, 0.0f);
}

TEST_P(ScreenBorders, AreReadAgainAfterTheViewMoves) {
    const BordersCase& c = GetParam();
    // Raising the camera from 3 to 7.5 shifts the bottom and top by 4.5, so -2 becomes 2.5 and 8
    // becomes 12.5, while the width stays.
    Camera::Main(scene)->GetTransform().SetPosition({2.0f, 7.5f, -10.0f});
    EXPECT_NEAR(ScreenManager::BottomBorder(scene), c.bottom + 4.5f, kTolerance);
    EXPECT_NEAR(ScreenManager::TopBorder(scene), c.top + 4.5f, kTolerance);
    EXPECT_NEAR(ScreenManager::ScreenStartCenter(scene).y, 7.5f, kTolerance);
    EXPECT_NEAR(ScreenManager::ScreenWidthInWorld(scene), c.right - c.left, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(AspectRatios, ScreenBorders,
                         ::testing::Values(
                             // 9:16: half width 5 × 0.5625.
                             BordersCase{"Tall", 540, 960, 2.0f - 2.8125f, 2.0f + 2.8125f, -2.0f, 8.0f},
                             // 3:4, a wider screen: the borders lie further apart at the same height.
                             BordersCase{"Wide", 1200, 1600, 2.0f - 3.75f, 2.0f + 3.75f, -2.0f, 8.0f}),
                         [](const ::testing::TestParamInfo<BordersCase>& info) {
                             // GoogleTest puts this into the test's name, so it must be unique
                             // among the cases and hold no spaces or punctuation.
                             return std::string(info.param.name);
                         });

TEST(ScreenBordersWithoutCamera, ReadZero) {
    Scene scene;
    EXPECT_EQ(ScreenManager::LeftBorder(), 0.0f);
    EXPECT_EQ(ScreenManager::TopBorder(), 0.0f);
    EXPECT_EQ(ScreenManager::ScreenWidthInWorld(), 0.0f);
}

} // namespace
} // namespace rimshot
