/*
 * Checks how a camera converts between screen, viewport and world positions, when a box counts as
 * out of view, and when a renderer reports that it has left the view. The tests share a fixture
 * whose scene holds one camera at a fixed place, so expected values can be worked out by hand.
 * Conversion and box tests ask the camera directly and run no frames. Visibility tests move a
 * sprite, run frames, and then read a counter that sits on the sprite's own object.
 */
#include "platform/render/Camera.h"
#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace rimshot {
namespace {

constexpr float kTolerance = 1e-4f;

// A 540 × 960 screen and an orthographic size of 5: the view is 2 × 2.8125 wide and 10 high, here
// centred on (2, 3), so it spans x −0.8125 … 4.8125 and y −2 … 8.
class CameraAt : public ::testing::Test {
protected:
    CameraAt() {
        SceneObject& object = scene.CreateObject("Main Camera");
        object.tag = "MainCamera";
        object.transform.SetPosition({2.0f, 3.0f, -10.0f});
        camera = &object.AddComponent<Camera>();
        camera->orthographicSize = 5.0f;
    }

    Scene scene;
    // Points into the component added to the scene's object, so it is usable only while the scene
    // lives.
    Camera* camera = nullptr;
};

struct ScreenWorldCase {
    glm::vec2 screen;
    glm::vec2 world;
};

class ScreenWorld : public CameraAt, public ::testing::WithParamInterface<ScreenWorldCase> {};

TEST_P(ScreenWorld, ConvertsBothWaysAtDepthZero) {
    const ScreenWorldCase& c = GetParam();
    // The camera stands at z −10, yet a screen z of 0 must come back as world z 0: the result lies
    // on the plane the sprites use, not at the camera.
    const glm::vec3 world = camera->ScreenToWorldPoint({c.screen, 0.0f});
    EXPECT_NEAR(world.x, c.world.x, kTolerance);
    EXPECT_NEAR(world.y, c.world.y, kTolerance);
    EXPECT_NEAR(world.z, 0.0f, kTolerance);
    // Goes back from the expected world point, not from the result above, so an error in one
    // direction can't cancel one in the other.
    const glm::vec3 screen = camera->WorldToScreenPoint({c.world, 0.0f});
    EXPECT_NEAR(screen.x, c.screen.x, kTolerance);
    EXPECT_NEAR(screen.y, c.screen.y, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(Points, ScreenWorld,
                         ::testing::Values(ScreenWorldCase{{0, 0}, {-0.8125f, -2.0f}},
                                           ScreenWorldCase{{540, 960}, {4.8125f, 8.0f}},
                                           ScreenWorldCase{{270, 480}, {2.0f, 3.0f}},
                                           ScreenWorldCase{{135, 720}, {0.59375f, 5.5f}},
                                           ScreenWorldCase{{540, 0}, {4.8125f, -2.0f}},
                                           // Beyond the screen the conversion goes on in a straight line.
                                           ScreenWorldCase{{-54, 1056}, {-1.375f, 9.0f}}));

TEST_F(CameraAt, ViewportIsTheScreenOverItsSize) {
    // 135 / 540 = 0.25 and 720 / 960 = 0.75; a quarter of the 5.625 wide view from −0.8125 is
    // 0.59375, and three quarters of the 10 high view from −2 is 5.5.
    const glm::vec3 viewport = camera->ScreenToViewportPoint({135.0f, 720.0f, 0.0f});
    EXPECT_NEAR(viewport.x, 0.25f, kTolerance);
    EXPECT_NEAR(viewport.y, 0.75f, kTolerance);
    const glm::vec3 world = camera->ViewportToWorldPoint(viewport);
    EXPECT_NEAR(world.x, 0.59375f, kTolerance);
    EXPECT_NEAR(world.y, 5.5f, kTolerance);
}

struct ViewBoxCase {
    const char* name;
    Bounds box;
    bool outside;
};

class ViewBox : public CameraAt, public ::testing::WithParamInterface<ViewBoxCase> {};

// A box that merely shares an edge with the view is still inside: LeftTouching ends at x −0.8125,
// exactly the view's left edge, while LeftOutside ends at −0.82. The box larger than the view has
// no corner inside it, so a test of corners alone would wrongly reject it.
TEST_P(ViewBox, IsOutsideOnlyWhenWhollyBeyondAnEdge) {
    const ViewBoxCase& c = GetParam();
    EXPECT_EQ(camera->IsOutsideView(c.box), c.outside) << c.name;
}

// Boxes 0.5 across just inside, touching and just beyond each edge of the view.
INSTANTIATE_TEST_SUITE_P(
    Edges, ViewBox,
    ::testing::Values(ViewBoxCase{"LeftInside", {{-0.8f, 3.0f}, {-0.3f, 3.5f}}, false},
                      ViewBoxCase{"LeftTouching", {{-1.3125f, 3.0f}, {-0.8125f, 3.5f}}, false},
                      ViewBoxCase{"LeftOutside", {{-1.32f, 3.0f}, {-0.82f, 3.5f}}, true},
                      ViewBoxCase{"RightInside", {{4.3f, 3.0f}, {4.8f, 3.5f}}, false},
                      ViewBoxCase{"RightTouching", {{4.8125f, 3.0f}, {5.3125f, 3.5f}}, false},
                      ViewBoxCase{"RightOutside", {{4.82f, 3.0f}, {5.32f, 3.5f}}, true},
                      ViewBoxCase{"BottomInside", {{2.0f, -1.99f}, {2.5f, -1.49f}}, false},
                      ViewBoxCase{"BottomTouching", {{2.0f, -2.5f}, {2.5f, -2.0f}}, false},
                      ViewBoxCase{"BottomOutside", {{2.0f, -2.51f}, {2.5f, -2.01f}}, true},
                      ViewBoxCase{"TopInside", {{2.0f, 7.49f}, {2.5f, 7.99f}}, false},
                      ViewBoxCase{"TopTouching", {{2.0f, 8.0f}, {2.5f, 8.5f}}, false},
                      ViewBoxCase{"TopOutside", {{2.0f, 8.01f}, {2.5f, 8.51f}}, true},
                      ViewBoxCase{"LargerThanTheView", {{-10.0f, -10.0f}, {10.0f, 10.0f}}, false}),
    [](const ::testing::TestParamInfo<ViewBoxCase>& info) { return std::string(info.param.name); });

// Counts the calls its object's renderers make when they leave the view.
struct InvisibleCounter : Component {
    int calls = 0;
    void OnBecameInvisible() override { ++calls; }
};

std::shared_ptr<Sprite> UnitSprite() {
    return Sprite::FromTexture(Texture::White(), 1.0f); // 1 pixel at 1 pixel a unit: one unit square
}

class Visibility : public CameraAt {
protected:
    // Puts the renderer and the counter on one object, because the renderer's notice goes to the
    // components of its own object. The returned reference belongs to the scene.
    InvisibleCounter& AddSprite(glm::vec3 position) {
        SceneObject& object = scene.CreateObject("Sprite");
        object.transform.SetPosition(position);
        object.AddComponent<SpriteRenderer>().sprite = UnitSprite();
        return object.AddComponent<InvisibleCounter>();
    }

    // Runs whole frames at a fixed step of a sixtieth of a second, so results don't depend on real
    // time.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            RunFrame(scene, 1.0f / 60.0f);
        }
    }
};

// The notice marks the change from seen to unseen. At y 20 the sprite spans 19.5 … 20.5, above the
// top edge at 8; the three further frames out there must add nothing.
TEST_F(Visibility, ASpriteThatLeavesTheViewTellsItsObjectOnce) {
    InvisibleCounter& counter = AddSprite({2.0f, 3.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(counter.calls, 0);
    counter.Owner().transform.SetPosition({2.0f, 20.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(counter.calls, 1);
    Frames(3);
    EXPECT_EQ(counter.calls, 1);
}

TEST_F(Visibility, ASpriteComingBackAndLeavingAgainTellsAgain) {
    InvisibleCounter& counter = AddSprite({2.0f, 3.0f, 0.0f});
    // This frame lets the sprite be seen first; without it the move away would not count as
    // leaving.
    Frames(1);
    counter.Owner().transform.SetPosition({2.0f, 20.0f, 0.0f});
    Frames(1);
    counter.Owner().transform.SetPosition({2.0f, 3.0f, 0.0f});
    Frames(1);
    // Leaves by the left edge this time, where the first departure was over the top.
    counter.Owner().transform.SetPosition({-20.0f, 3.0f, 0.0f});
    Frames(1);
    EXPECT_EQ(counter.calls, 2);
}

// Moving from one unseen place to another is no departure, even when the sprite starts out of
// view.
TEST_F(Visibility, ASpriteNeverInViewNeverTells) {
    InvisibleCounter& counter = AddSprite({2.0f, 30.0f, 0.0f});
    Frames(2);
    counter.Owner().transform.SetPosition({2.0f, 40.0f, 0.0f});
    Frames(2);
    EXPECT_EQ(counter.calls, 0);
}

TEST_F(Visibility, LeavingIsJudgedByTheWholeSpriteNotItsPosition) {
    // Centred half a unit above the top edge: its lower half still shows.
    InvisibleCounter& counter = AddSprite({2.0f, 3.0f, 0.0f});
    Frames(1);
    // The unit square now spans y 7.9 … 8.9, so a strip 0.1 high is still below the top edge at 8.
    counter.Owner().transform.SetPosition({2.0f, 8.4f, 0.0f});
    Frames(1);
    EXPECT_EQ(counter.calls, 0);
    // Now it spans 8.1 … 9.1 and nothing of it is left in the view.
    counter.Owner().transform.SetPosition({2.0f, 8.6f, 0.0f});
    Frames(1);
    EXPECT_EQ(counter.calls, 1);
}

} // namespace
} // namespace rimshot
