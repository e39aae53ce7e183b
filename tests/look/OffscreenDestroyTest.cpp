/*
 * Tests a component that removes its object once the object's renderer lies outside the main
 * camera's view. The fixture sets up a camera and makes watched squares whose renderer counts how
 * often it is collected for drawing. Objects can be made at different moments of a frame, through
 * helper components or a tween, because the removal has to come before the first draw in each
 * case. A handle to the watched object tells afterwards whether it still exists.
 */
#include "look/OffscreenDestroy.h"

#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameDrawing.h"
#include "platform/render/SpriteRenderer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace rimshot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A sprite renderer that counts how often it is collected into a frame's draw list.
class CountingRenderer : public SpriteRenderer {
public:
    // Must be set before the first frame is drawn. It is a pointer because Collect is const and
    // could not change a plain counter member.
    int* draws = nullptr;

    void Collect(DrawList& list) const override {
        ++*draws;
        SpriteRenderer::Collect(list);
    }
};

// Calls a function in its first update, then goes.
class RunOnFirstUpdate : public Component {
public:
    std::function<void()> action;
    void OnUpdate() override {
        action();
        // Removes this component so that the action runs once and not again in the next update.
        GetScene().Destroy(*this);
    }
};

// Calls a function after the first frame's wait, from a routine.
class RunInRoutine : public Component {
public:
    std::function<void()> action;
    void OnStart() override { StartRoutine(Run()); }

private:
    Routine Run() {
        // Puts the action off to a later frame and into the routine step, away from ordinary
        // updates.
        co_await NextFrame();
        action();
    }
};

enum class MadeIn { BeforeTheFrame, AnUpdate, ARoutine, ATweenCallback };

// A main camera seeing x in [−3, 3] and y in [−6, 6]; every frame is drawn into a draw list.
class OffscreenView : public ::testing::Test {
protected:
    // The orthographic size is half the height, 6 units, and the aspect of 512 / 1024 = 0.5 makes
    // half the width 3.
    OffscreenView() {
        scene.screen.width = 512;
        scene.screen.height = 1024;
        SceneObject& camera = scene.CreateObject("Main Camera");
        camera.tag = "MainCamera";
        camera.AddComponent<Camera>().orthographicSize = 6.0f;
        sprite.rect = {0.0f, 0.0f, 100.0f, 100.0f}; // one unit square about its centre
    }

    // A one-unit square at the position, with OffscreenDestroy; its draws are counted in `draws`.
    SceneObject& MakeWatched(glm::vec3 position) {
        SceneObject& object = scene.CreateObject("Watched");
        object.transform.SetPosition(position);
        auto& renderer = object.AddComponent<CountingRenderer>();
        renderer.sprite = std::make_shared<Sprite>(sprite);
        renderer.draws = &draws;
        object.AddComponent<OffscreenDestroy>();
        watched = &object;
        return object;
    }

    // For the last three places the object does not exist yet when this returns; it appears while
    // frames are run.
    void Make(MadeIn where, glm::vec3 position) {
        auto make = [this, position] { MakeWatched(position); };
        switch (where) {
        case MadeIn::BeforeTheFrame:
            make();
            break;
        case MadeIn::AnUpdate:
            scene.CreateObject("Maker").AddComponent<RunOnFirstUpdate>().action = make;
            break;
        case MadeIn::ARoutine:
            scene.CreateObject("Maker").AddComponent<RunInRoutine>().action = make;
            break;
        case MadeIn::ATweenCallback:
            // The tween lasts half a frame, so the first frame that advances it already passes its
            // end and calls make.
            scene.tweens.Create([] { return 0.0f; }, [](float) {}, 1.0f, kFrame * 0.5f).OnComplete(make);
            break;
        }
    }

    // Collecting the draw list is passed in as the frame's drawing step, so draws counts what
    // would really reach the screen in that frame.
    void Frame() {
        RunFrame(scene, kFrame, [this] { CollectFrame(scene, list); });
    }

    Scene scene;
    Sprite sprite;
    DrawList list;
    int draws = 0;
    // Tests as false once the object is destroyed, while IsSet still tells that one was assigned.
    Ref<SceneObject> watched;
};

struct MadeCase {
    const char* name;
    MadeIn where;
};

class MadeOutsideTheView : public OffscreenView, public ::testing::WithParamInterface<MadeCase> {};

TEST_P(MadeOutsideTheView, IsRemovedWithoutEverBeingDrawn) {
    Make(GetParam().where, {10.0f, 0.0f, 0.0f});
    // Five frames leave room for the makers that need a frame or more before the object exists.
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    // Without this check the test would also pass if the maker never ran, since an empty handle is
    // false and nothing is drawn.
    ASSERT_TRUE(watched.IsSet()) << "the object was never made";
    EXPECT_FALSE(watched);
    EXPECT_EQ(draws, 0);
}

class MadeInsideTheView : public OffscreenView, public ::testing::WithParamInterface<MadeCase> {};

TEST_P(MadeInsideTheView, IsDrawnEveryFrameAndStays) {
    Make(GetParam().where, {1.0f, 2.0f, 0.0f});
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    ASSERT_TRUE(watched);
    // Not 5, because an object made during a frame or after a routine's wait misses the earliest
    // draws.
    EXPECT_GE(draws, 3);
}

// Shared by both suites, so a new place of creation is tested inside and outside the view alike.
const auto kPlaces = ::testing::Values(
    MadeCase{"BeforeTheFrame", MadeIn::BeforeTheFrame}, MadeCase{"InAnUpdate", MadeIn::AnUpdate},
    MadeCase{"InARoutine", MadeIn::ARoutine}, MadeCase{"InATweenCallback", MadeIn::ATweenCallback});
const auto kCaseName = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Places, MadeOutsideTheView, kPlaces, kCaseName);
INSTANTIATE_TEST_SUITE_P(Places, MadeInsideTheView, kPlaces, kCaseName);

struct EdgeCase {
    const char* name;
    glm::vec3 position;
    bool stays;
};

class StartingPlace : public OffscreenView, public ::testing::WithParamInterface<EdgeCase> {};

// Only a box wholly outside goes: one that overlaps or touches the edge is seen.
TEST_P(StartingPlace, DecidesFromTheWholeBoxOfTheRenderer) {
    const EdgeCase& c = GetParam();
    MakeWatched(c.position);
    // A single frame has to settle it: the object is either gone with no draw or present with one.
    Frame();
    EXPECT_EQ(static_cast<bool>(watched), c.stays);
    EXPECT_EQ(draws, c.stays ? 1 : 0);
}

// The square reaches half a unit from its centre and the view ends at x = 3. At 3.4 its left side
// is at 2.9, at 3.5 exactly on the edge, and at 3.51 just outside at 3.01. Above and below, 6.6 -
// 0.5 = 6.1 clears the edge at 6.
INSTANTIATE_TEST_SUITE_P(Edges, StartingPlace,
                         ::testing::Values(EdgeCase{"Overlapping", {3.4f, 0.0f, 0.0f}, true},
                                           EdgeCase{"TouchingTheRightEdge", {3.5f, 0.0f, 0.0f}, true},
                                           EdgeCase{"JustPastTheRightEdge", {3.51f, 0.0f, 0.0f}, false},
                                           EdgeCase{"BelowTheView", {0.0f, -6.6f, 0.0f}, false},
                                           EdgeCase{"AboveTheView", {0.0f, 6.6f, 0.0f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The place that counts is the one before the first frame, not the one the object was made at.
TEST_F(OffscreenView, AnObjectMovedIntoTheViewBeforeItsFirstFrameStays) {
    MakeWatched({10.0f, 0.0f, 0.0f}).transform.SetPosition({0.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_TRUE(watched);
    EXPECT_EQ(draws, 1);
}

TEST_F(OffscreenView, AnObjectThatLeavesTheViewGoesInThatFrame) {
    SceneObject& object = MakeWatched({0.0f, 0.0f, 0.0f});
    Frame();
    Frame();
    ASSERT_EQ(draws, 2);
    // The top of the square is now at -8.5, below the view's lower edge at -6. The count staying
    // at 2 shows it was removed before that frame was drawn.
    object.transform.SetPosition({0.0f, -9.0f, 0.0f});
    Frame();
    EXPECT_FALSE(watched);
    EXPECT_EQ(draws, 2);
}

// The view moving away leaves the object behind just as well.
TEST_F(OffscreenView, AnObjectLeftBehindByTheRisingViewGoes) {
    // Covers y from -5.5 to -4.5. With the camera at 1 the lower edge is at -5 and cuts through
    // it; with the camera at 12 the edge is at 6, far above.
    MakeWatched({0.0f, -5.0f, 0.0f});
    Frame();
    Camera::Main(scene)->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    Frame();
    EXPECT_TRUE(watched) << "still partly in view";
    Camera::Main(scene)->GetTransform().SetPosition({0.0f, 12.0f, 0.0f});
    Frame();
    EXPECT_FALSE(watched);
}

TEST_F(OffscreenView, AnObjectWithoutARendererIsToldAboutAndStays) {
    // Has to exist before the component is added, so that an error logged at any point after that
    // is caught.
    testing::LogCapture capture;
    SceneObject& object = scene.CreateObject("Bare");
    object.transform.SetPosition({50.0f, 0.0f, 0.0f});
    object.AddComponent<OffscreenDestroy>();
    const Ref<SceneObject> bare = &object;
    Frame();
    Frame();
    EXPECT_TRUE(bare);
    // One error after two frames: the missing renderer is reported once and not again each frame.
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_TRUE(capture.Contains("Bare"));
}

} // namespace
} // namespace rimshot
