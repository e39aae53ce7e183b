/*
 * Checks SkeletonView, which plays skeleton data on a scene object and draws it in the world.
 * RunFrame advances the view's animation state, which raises OnComplete to its handlers; Collect
 * then appends the current pose to a DrawList, and SortAndBatch groups that list into commands.
 * WorldBounds is compared with what is really drawn, for various transforms, looks and poses.
 * Rebuild has to be called after skeletonData is replaced, and it clears both the playing
 * animation and the handlers, so these are set up again afterwards.
 */
#include "platform/anim/SkeletonView.h"

#include "TestSkeletons.h"
#include "platform/core/Frame.h"
#include "platform/core/Scene.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace rimshot {
namespace {

using testing::MakeCharacter;
using testing::MakeLook;

constexpr float kFrame = 1.0f / 60.0f;

void RunFrames(Scene& scene, int frames) {
    for (int i = 0; i < frames; ++i) {
        RunFrame(scene, kFrame);
    }
}

struct TimeCase {
    float sceneTimeScale;
    float stateTimeScale;
    int frames;
    // How often the idle has reached its end by the last frame; a loop still under way does not
    // count.
    int completions; // of a 0.4 s idle
};

class ViewTime : public ::testing::TestWithParam<TimeCase> {};

TEST_P(ViewTime, AdvancesWithGameTimeTimesItsOwnScale) {
    const TimeCase& c = GetParam();
    Scene scene;
    scene.time.timeScale = c.sceneTimeScale;
    auto& view = scene.CreateObject("Character").AddComponent<SkeletonView>(MakeCharacter());
    view.state.timeScale = c.stateTimeScale;
    int completions = 0;
    // The handler is added before the animation is set, so no completion can be missed.
    view.state.OnComplete.Add([&](const AnimationEntry&) { ++completions; });
    view.state.SetAnimation(0, "1 idle", true);
    RunFrames(scene, c.frames);
    // Both scales multiply the frame time: 50 frames at a scene scale of 1 and a state scale of 2
    // are about 1.67 s. The track time keeps growing over the loops and is not wrapped at 0.4 s,
    // so it can be compared with this sum directly.
    const float seconds = static_cast<float>(c.frames) * kFrame * c.sceneTimeScale * c.stateTimeScale;
    EXPECT_NEAR(view.state.GetCurrent(0)->TrackTime(), seconds, 1e-4f);
    EXPECT_EQ(completions, c.completions);
}

// At 0.4 s a loop, 0.83 s completes two, 0.17 s none, 0.5 s one and 1.67 s four. The frame counts
// end well away from a multiple of 0.4 s, so rounding cannot change the result. A scene scale of 0
// is a paused game.
INSTANTIATE_TEST_SUITE_P(Scales, ViewTime,
                         ::testing::Values(TimeCase{1.0f, 1.0f, 50, 2}, TimeCase{0.2f, 1.0f, 50, 0},
                                           TimeCase{0.2f, 1.0f, 150, 1}, TimeCase{1.0f, 2.0f, 50, 4},
                                           TimeCase{0.0f, 1.0f, 50, 0}));

// The character's pattern: a reaction plays once, its completion handler idles and detaches itself.
struct Reacting : Component {
    // Has to be set before the first completion, because the handler goes through it without a
    // check.
    Ref<SkeletonView> view;
    int reactionsEnded = 0;
    void OnReactionComplete(const AnimationEntry&) {
        ++reactionsEnded;
        view->state.SetAnimation(0, "1 idle", true);
        // The handler removes itself while the event is still calling it, so OnComplete has to
        // allow removal during a call. If it stayed attached, each later loop of the idle would
        // count as another reaction.
        view->state.OnComplete.Remove(this, &Reacting::OnReactionComplete);
    }
};

TEST(SkeletonView, CompletionHandlersRunInsideTheFrame) {
    Scene scene;
    SceneObject& object = scene.CreateObject("Character");
    auto& view = object.AddComponent<SkeletonView>(MakeCharacter());
    auto& reacting = object.AddComponent<Reacting>();
    reacting.view = view;
    view.state.SetAnimation(0, "1 wrong", false);
    view.state.OnComplete.Add(&reacting, &Reacting::OnReactionComplete);
    // One second: the reaction ends after 0.5 s, and the rest is long enough for the 0.4 s idle to
    // complete once. A count of one therefore also proves that the handler was detached.
    RunFrames(scene, 60);
    EXPECT_EQ(reacting.reactionsEnded, 1);
    EXPECT_EQ(view.state.GetCurrent(0)->Name(), "1 idle");
    EXPECT_TRUE(view.state.GetCurrent(0)->loop);
}

TEST(SkeletonView, RebuildTakesTheNewDataAndStopsWhatPlayed) {
    Scene scene;
    auto& view = scene.CreateObject("Character").AddComponent<SkeletonView>(MakeCharacter());
    int heard = 0;
    view.state.OnComplete.Add([&](const AnimationEntry&) { ++heard; });
    view.state.SetAnimation(0, "1 idle", true);
    // 10 frames are about 0.17 s, short of the 0.4 s loop, so nothing has completed before the
    // rebuild.
    RunFrames(scene, 10);
    auto skin = MakeCharacter(Accessory::Crown);
    view.skeletonData = skin;
    view.Rebuild();
    EXPECT_EQ(view.state.Data(), skin);
    EXPECT_EQ(view.state.TopEntry(), nullptr);
    view.state.SetAnimation(0, "1 idle", true);
    RunFrames(scene, 60);
    // The second idle completes twice in its 60 frames, so silence here shows that Rebuild dropped
    // the handler and not merely the animation.
    EXPECT_EQ(heard, 0);
}

// The smallest box around the drawn vertices. The list must hold at least one, as the box starts
// at the first; starting at the origin would stretch it for figures that stand elsewhere.
Bounds DrawnArea(const DrawList& list) {
    Bounds area = Bounds::Around(glm::vec2(list.Vertices().front().position));
    for (const DrawVertex& vertex : list.Vertices()) {
        area.Encapsulate(glm::vec2(vertex.position));
    }
    return area;
}

struct PlacementCase {
    glm::vec3 parentPosition;
    glm::vec3 position;
    float scale;
    float degrees;
};

class ViewPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(ViewPlacement, BoundsFollowTheTransform) {
    const PlacementCase& c = GetParam();
    Scene scene;
    // An untouched twin at the origin gives the bounds at rest, so the expected values follow from
    // the transform alone and need no fixed measurements.
    auto& reference = scene.CreateObject("Reference").AddComponent<SkeletonView>(MakeCharacter());
    SceneObject& parent = scene.CreateObject("Platform");
    parent.transform.SetLocalPosition(c.parentPosition);
    SceneObject& object = scene.CreateObject("Character", &parent.transform);
    object.transform.SetLocalPosition(c.position);
    object.transform.SetLocalScale(glm::vec3(c.scale));
    object.transform.SetLocalEulerAngles({0.0f, 0.0f, c.degrees});
    auto& view = object.AddComponent<SkeletonView>(MakeCharacter());
    const Bounds atRest = reference.WorldBounds();
    // Taken before any animation is set; the same box has to hold the pose drawn at the end of the
    // test.
    const Bounds placed = view.WorldBounds();
    // The parent is neither turned nor scaled, so the two positions simply add up: (1, 5) and
    // (0.5, 0) put the object at (1.5, 5).
    const glm::vec2 shift = glm::vec2(c.parentPosition + c.position);
    if (c.degrees == 0.0f) {
        // Scale comes before the shift. In the second case the top edge is 2.5 times the one at
        // rest, plus 5.
        EXPECT_NEAR(placed.min.x, atRest.min.x * c.scale + shift.x, 1e-4f);
        EXPECT_NEAR(placed.max.y, atRest.max.y * c.scale + shift.y, 1e-4f);
    } else {
        // At 90 degrees and half size, the placed width must be half the height at rest.
        EXPECT_NEAR(placed.Size().x, atRest.Size().y * c.scale, 1e-4f) << "a quarter turn swaps the sides";
    }
    view.state.SetAnimation(0, "1 death", false);
    // 30 frames reach the middle of the 1 s death, where the figure is already away from its rest
    // pose.
    RunFrames(scene, 30);
    DrawList list;
    view.Collect(list);
    const Bounds drawn = DrawnArea(list);
    EXPECT_TRUE(placed.Contains(drawn.min) && placed.Contains(drawn.max));
}

INSTANTIATE_TEST_SUITE_P(Transforms, ViewPlacement,
                         ::testing::Values(PlacementCase{{0, 0, 0}, {3, -2, 0}, 1.0f, 0.0f},
                                           PlacementCase{{1, 5, 0}, {0.5f, 0, 0}, 2.5f, 0.0f},
                                           PlacementCase{{0, 0, 0}, {0, 0, 0}, 0.5f, 90.0f}));

struct LookCase {
    const char* label;
    SkeletonLook look;
};

// GoogleTest finds this by argument lookup and prints the label in place of the raw bytes of the
// case.
void PrintTo(const LookCase& c, std::ostream* out) {
    *out << c.label;
}

std::vector<LookCase> EveryLook() {
    std::vector<LookCase> looks;
    // Indexed by the number of the accessory, so the names must keep the enum's order, and a value
    // added up to Ears needs its own entry. They also become test names, so they must be unique
    // and contain no spaces.
    const char* accessories[] = {"None", "Hat", "Bow", "Crown", "Glasses", "Antenna", "Leaf", "Ears"};
    for (int i = 0; i <= static_cast<int>(Accessory::Ears); ++i) {
        SkeletonLook look =
            SkeletonLooks::Character({0.9f, 0.5f, 0.6f}, static_cast<Accessory>(i), EyeStyle::Big);
        look.heightRatio = i % 2 == 0 ? 0.5f : 2.0f; // the widest and the narrowest bodies
        // Steps of two for the height and three for the roundness bring all four combinations
        // together within the first four accessories: 0 is wide and square, 1 narrow and round, 2
        // wide and round, 3 narrow and square.
        look.roundness = i % 3 == 0 ? 0.0f : 1.0f;
        looks.push_back({accessories[i], look});
    }
    looks.push_back({"Grass", SkeletonLooks::Grass({0.3f, 0.8f, 0.3f}, 7)});
    looks.push_back({"Title", SkeletonLooks::Title({1, 1, 1}, {1, 0, 0})});
    looks.push_back({"Badge", SkeletonLooks::Badge({1, 0.8f, 0}, {1, 0, 0})});
    looks.push_back({"Shadow", SkeletonLooks::Shadow()});
    return looks;
}

class EveryPose : public ::testing::TestWithParam<LookCase> {};

// A view whose bounds missed part of a pose would be culled while still on screen.
TEST_P(EveryPose, StaysInsideTheBounds) {
    Scene scene;
    SceneObject& object = scene.CreateObject("Figure");
    object.transform.SetLocalPosition({2.0f, -1.0f, 0.0f});
    object.transform.SetLocalScale({1.5f, 1.5f, 1.0f});
    auto& view = object.AddComponent<SkeletonView>(MakeLook(GetParam().look));
    // Read once, before anything plays, so a single box has to hold all the animations.
    const Bounds bounds = view.WorldBounds();
    int posesDrawn = 0;
    for (const NamedAnimation& animation : view.skeletonData->Animations()) {
        // Not looping, so the last sample shows the end of the motion instead of wrapping to its
        // start.
        view.state.SetAnimation(0, animation.name, false);
        // 41 samples, a fortieth of the duration apart; for a 1 s animation that is 0.025 s. The
        // update sits in the loop's header so that it also runs after a continue, or a faded pose
        // would be sampled again and again.
        for (int step = 0; step <= 40; ++step, view.state.Update(animation.duration / 40.0f)) {
            DrawList list;
            view.Collect(list);
            if (list.Vertices().empty()) {
                continue; // faded out entirely
            }
            ++posesDrawn;
            const Bounds drawn = DrawnArea(list);
            ASSERT_TRUE(bounds.Contains(drawn.min) && bounds.Contains(drawn.max))
                << animation.name << " at " << view.state.GetCurrent(0)->Progress();
        }
    }
    // MakeLook's 11 animations at 41 samples give 451 poses. The limit leaves room for faded ones,
    // yet fails if most of the samples drew nothing and so tested nothing.
    EXPECT_GT(posesDrawn, 300);
}

INSTANTIATE_TEST_SUITE_P(Looks, EveryPose, ::testing::ValuesIn(EveryLook()),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(SkeletonView, CollectAppendsTrianglesUnderItsKey) {
    Scene scene;
    auto data = MakeCharacter(Accessory::Glasses);
    data->material = std::make_shared<Material>("Sprite", "skeleton atlas");
    auto& view = scene.CreateObject("Character").AddComponent<SkeletonView>(data);
    view.sortingLayer = 2;
    view.sortingOrder = 7;
    DrawList list;
    list.Begin({});
    // Four vertices go in first, so the figure's indices are wrong unless they are offset by what
    // the list already holds.
    list.AddQuad({}, {}, {}, {});
    view.Collect(list);
    list.SortAndBatch();
    ASSERT_EQ(list.Commands().size(), 2u);
    // The figure's layer 2 and order 7 sort it behind the plain quad in the list, which makes its
    // command the last one.
    const DrawCommand& drawn = list.Commands().back();
    EXPECT_EQ(drawn.key.texture, Texture::White().get());
    EXPECT_EQ(drawn.key.material, data->material.get()) << "the data's material when the view has none";
    EXPECT_EQ(drawn.key.sortingLayer, 2);
    EXPECT_EQ(drawn.key.sortingOrder, 7);
    EXPECT_GT(drawn.indexCount, 100u) << "a whole figure, not a placeholder";
    // A count that is not a multiple of three would leave an incomplete triangle.
    EXPECT_EQ(drawn.indexCount % 3, 0u);
    for (uint32_t i = drawn.firstIndex; i < drawn.firstIndex + drawn.indexCount; ++i) {
        ASSERT_GE(list.Indices()[i], 4u) << "indices point past the quad that was there first";
        ASSERT_LT(list.Indices()[i], list.Vertices().size());
    }

    // With a material of its own the view no longer uses the one from the data. A fresh list is
    // used so that its first command can only be the figure's.
    view.SetSharedMaterial(std::make_shared<Material>("Spread"));
    DrawList own;
    view.Collect(own);
    own.SortAndBatch();
    EXPECT_EQ(own.Commands().front().key.material, view.ActiveMaterial());
}

TEST(SkeletonView, WithoutDataItDrawsNothing) {
    Scene scene;
    auto& view = scene.CreateObject("Empty").AddComponent<SkeletonView>();
    // Updating must cope with missing data as well as drawing, so two frames run before the
    // collect.
    RunFrames(scene, 2);
    DrawList list;
    view.Collect(list);
    EXPECT_TRUE(list.Vertices().empty());
}

} // namespace
} // namespace rimshot
