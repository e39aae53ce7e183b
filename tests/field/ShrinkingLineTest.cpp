/*
 * Checks one half of a broken line: how SetupLine turns a color, a width and a sprite into a
 * sliced bar, and when the half removes itself. The fixture gives the scene a camera with known
 * edges, and tests move that camera up and down rather than the bar. Removal depends on a change
 * over frames, from seen to no longer seen, so each move of the view is followed by a frame. Weak
 * references to the bar's object tell whether it still exists.
 */
#include "field/ShrinkingLine.h"

#include "content/GameWorld.h"
#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <memory>

namespace rimshot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A main camera over x −3 to 3 and y −5 to 5, and one half at (x, y) of width 2.
class ShrinkingHalf : public ::testing::Test {
protected:
    ShrinkingHalf() {
        // The bar's layer is looked up by name, so the game's sorting layers are set before a half
        // is made.
        SetGameSortingLayers();
        scene.screen.width = 600;
        scene.screen.height = 1000;
        SceneObject& camera = scene.CreateObject("Main Camera");
        camera.tag = "MainCamera";
        view = camera.AddComponent<Camera>();
        // This is half the view's height. The width follows from the screen's shape: 5 × 600 ÷
        // 1000 = 3 to either side.
        view->orthographicSize = 5.0f;
        sprite->rect = {0.0f, 0.0f, 100.0f, 100.0f};
        sprite->border = glm::vec4(40.0f);
    }

    ShrinkingLine& MakeHalf(glm::vec2 at, float width = 2.0f) {
        SceneObject& object = scene.CreateObject("Shrinking Left Line");
        object.transform.SetPosition({at, 0.0f});
        auto& half = object.AddComponent<ShrinkingLine>();
        // The height is set before SetupLine, which must replace the width and leave the height
        // alone.
        half.spriteRenderer->size.y = 0.86f;
        half.SetupLine({0.2f, 0.4f, 0.6f, 1.0f}, width, sprite);
        return half;
    }

    void MoveViewTo(float y) { view->GetTransform().SetPosition({0.0f, y, -10.0f}); }

    Scene scene;
    Ref<Camera> view;
    std::shared_ptr<Sprite> sprite = std::make_shared<Sprite>();
};

TEST_F(ShrinkingHalf, IsASlicedBarOnTheLineLayerThatKeepsItsHeight) {
    const SpriteRenderer& bar = *MakeHalf({-3.0f, 0.0f}, 4.5f).spriteRenderer;
    EXPECT_EQ(bar.sprite, sprite);
    EXPECT_EQ(bar.color, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(bar.size, glm::vec2(4.5f, 0.86f));
    EXPECT_EQ(bar.drawMode, SpriteDrawMode::Sliced);
    EXPECT_EQ(bar.SortingLayerName(), "Horizontal Line");
}

TEST_F(ShrinkingHalf, AWidthOfZeroOrLessDrawsNothing) {
    // Covers zero, a value just below it and a clearly negative one. Each has to end as a width of
    // exactly 0, with no vertices and no extent, and not as a mirrored bar.
    for (const float width : {0.0f, -0.01f, -3.0f}) {
        ShrinkingLine& half = MakeHalf({-3.0f, 0.0f}, width);
        const SpriteRenderer& bar = *half.spriteRenderer;
        EXPECT_EQ(bar.size.x, 0.0f) << width;
        DrawList list;
        bar.Collect(list);
        EXPECT_TRUE(list.Vertices().empty()) << width;
        const Bounds bounds = bar.WorldBounds();
        EXPECT_EQ(bounds.Size().x, 0.0f) << width;
    }
}

TEST_F(ShrinkingHalf, StaysWhileInViewAndGoesOnceItHasLeftIt) {
    // Holds the object through a Ref, which turns false once the object is destroyed; a plain
    // reference would be left dangling.
    const Ref<SceneObject> half(MakeHalf({-3.0f, 0.0f}).Owner());
    for (int i = 0; i < 30; ++i) {
        RunFrame(scene, kFrame);
    }
    ASSERT_TRUE(half);
    // The view now spans y −1 to 9 and still contains the bar at y 0.
    MoveViewTo(4.0f); // still overlaps the bar's bottom edge
    RunFrame(scene, kFrame);
    ASSERT_TRUE(half);
    // The view spans y 15 to 25, and one frame is enough for the bar to go.
    MoveViewTo(20.0f);
    RunFrame(scene, kFrame);
    EXPECT_FALSE(half);
}

// Only leaving counts: a half made outside the view waits there until it has been seen.
TEST_F(ShrinkingHalf, AHalfNeverSeenIsNotRemovedUntilItHasBeenInViewAndLeft) {
    const Ref<SceneObject> half(MakeHalf({-3.0f, 30.0f}).Owner());
    for (int i = 0; i < 10; ++i) {
        RunFrame(scene, kFrame);
    }
    ASSERT_TRUE(half);
    // At y 30 the view spans 25 to 35, so this frame is the first that sees the bar. Going back to
    // y 0 afterwards is what removes it, although the same view left it alone for the first ten
    // frames.
    MoveViewTo(30.0f);
    RunFrame(scene, kFrame);
    ASSERT_TRUE(half);
    MoveViewTo(0.0f);
    RunFrame(scene, kFrame);
    EXPECT_FALSE(half);
}

} // namespace
} // namespace rimshot
