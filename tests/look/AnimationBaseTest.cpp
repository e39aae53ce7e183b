/*
 * Plays the look animations in a small interface scene and checks where they leave their element,
 * both on the way in and on the way back. AnimationScene supplies the canvas, one centred element
 * and the frame stepping; a test puts a component on that element, calls Animate or
 * AnimateBackwards, steps just past one duration and compares. The scale and fade components share
 * one parameterized body each, fed by tables of functions that hide the concrete types. Tests
 * author the starting state before adding the component, because the way back is measured against
 * it. The closing tests send calls through PlayAnimations to a whole subtree.
 */
#include "look/AnimationBase.h"
#include "look/AnimationCurves.h"
#include "look/DespawnAnimation.h"
#include "look/ExpandHeightAnimation.h"
#include "look/FadeInImageAnimation.h"
#include "look/FadeInTextAnimation.h"
#include "look/FadeInTextMeshUIAnimation.h"
#include "look/FadeInTextOutline.h"
#include "look/MoveInFromOutside.h"
#include "look/MoveTopLeftCornerAnimation.h"
#include "look/RollLeftAnimation.h"
#include "look/SpawnAnimation.h"
#include "platform/render/Camera.h"
#include "platform/ui/InterfaceScene.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace rimshot {
namespace {

constexpr float kSeconds = 0.5f; // every component's duration here

// A 1080 × 1920 canvas (a reference pixel is a screen pixel) with a main camera, stepped 1/60 s a frame.
struct AnimationScene : testing::InterfaceScene {
    AnimationScene() {
        SceneObject& camera = scene.CreateObject("Main Camera");
        camera.tag = "MainCamera";
        camera.AddComponent<Camera>();
        // Centred anchors with no offset put the element in the middle of the canvas, at y 960 of
        // 1920. The expected positions and sizes further down are worked out from this placement
        // and the 400 × 200 size.
        element = &AddElement("Element", {0.5f, 0.5f}, {0, 0}, {400, 200});
    }
    // Gives the component the shared duration as soon as it exists, so it must be added here, not
    // directly, for Run(kSeconds) to outlast its tweens.
    template <class T>
    T& Add(RectTransform& on) {
        T& animation = on.Owner().AddComponent<T>();
        animation.duration = kSeconds;
        return animation;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // Steps frames for the given game seconds and one more, so that a tween ending then has ended.
    void Run(float seconds) { Frames(FramesOf(seconds) + 1); }
    // Steps frames through one duration, calling `sample` after each.
    void RunSampling(const std::function<void()>& sample) {
        // The bound is inclusive: for 0.5 s this takes 31 samples, i from 0 to 30, the same extra
        // frame that Run steps.
        for (int i = 0; i <= FramesOf(kSeconds); ++i) {
            Frame();
            sample();
        }
    }
    // Converts at 60 frames a second: 0.5 s gives 30 and 0.25 s gives 15. Rounding, not
    // truncating, keeps a float product just below a whole number from losing a frame.
    static int FramesOf(float seconds) { return static_cast<int>(std::lround(seconds * 60.0f)); }
    RectTransform* element;
};

void ExpectNear(glm::vec4 actual, glm::vec4 expected, const std::string& where) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << where << ", component " << i;
    }
}

// The two scale members: authored with the shared pop curves, whose overshoot shows the ease each way
// uses (the default ease never leaves the range of its ends).
struct ScaleCase {
    // Becomes the suffix of the generated test name, so it must be unique in its suite and hold
    // only letters, digits and underscores.
    const char* name;
    std::function<AnimationBase&(AnimationScene&)> add;
};

class ScaleAnimation : public ::testing::TestWithParam<ScaleCase> {};

// Returns the component as its base so that every instance has the same signature and fits
// ScaleCase::add. Both curves are set before the first play.
template <class T>
AnimationBase& AddScaleMember(AnimationScene& ui) {
    T& animation = ui.Add<T>(*ui.element);
    animation.animationCurve = AnimationCurves::GetSpawnAnimationCurve();
    animation.reverseAnimationCurve = AnimationCurves::GetDespawnAnimationCurve();
    return animation;
}

TEST_P(ScaleAnimation, GrowsFromZeroToFullSizeAndBackToZero) {
    AnimationScene ui;
    Transform& transform = ui.element->GetTransform();
    transform.SetLocalScale(glm::vec3(0.0f));
    AnimationBase& animation = GetParam().add(ui);

    animation.Animate();
    // The overshoot exists only in the middle of the tween, and the last frame shows 1 again, so
    // the peak has to be collected frame by frame.
    float largest = 0.0f;
    ui.RunSampling([&] { largest = std::max(largest, transform.LocalScale().x); });
    EXPECT_GT(largest, 1.05f) << "the forward ease overshoots";
    EXPECT_NEAR(transform.LocalScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(transform.LocalScale().y, 1.0f, 1e-4f);

    animation.AnimateBackwards();
    // Without this reset the peak of the forward run would satisfy the second overshoot check by
    // itself.
    largest = 0.0f;
    ui.RunSampling([&] { largest = std::max(largest, transform.LocalScale().x); });
    EXPECT_GT(largest, 1.05f) << "the way back wobbles with its own ease";
    EXPECT_NEAR(transform.LocalScale().x, 0.0f, 1e-4f);
    EXPECT_NEAR(transform.LocalScale().z, 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Members, ScaleAnimation,
                         ::testing::Values(ScaleCase{"Spawn", AddScaleMember<SpawnAnimation>},
                                           ScaleCase{"ExpandHeight", AddScaleMember<ExpandHeightAnimation>}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) { return info.param.name; });

// The fade members: each fades one color of its element to colorTo and back to the one it had at
// creation.
constexpr glm::vec4 kAuthored{0.2f, 0.4f, 0.6f, 0.0f};
// Differs from kAuthored in all four components, so a channel that does not fade cannot pass
// unnoticed.
constexpr glm::vec4 kColorTo{1.0f, 0.5f, 0.0f, 1.0f};

struct FadeCase {
    const char* name;
    std::function<AnimationBase&(AnimationScene&)> add; // on an element authored in kAuthored
    // Reads back the color this case fades, which for the outline is not the graphic's own color.
    std::function<glm::vec4(AnimationScene&)> read;
};

class FadeAnimation : public ::testing::TestWithParam<FadeCase> {};

// Colors the graphic first and adds the animation after it, so that kAuthored is the color found
// at creation. The outline variant leaves the graphic's own color alone and authors the outline
// instead.
template <class T, class Graphic>
AnimationBase& AddFade(AnimationScene& ui) {
    Graphic& graphic = ui.element->Owner().AddComponent<Graphic>();
    if constexpr (std::is_same_v<T, FadeInTextOutline>) {
        graphic.SetOutline(kAuthored, 0.1f);
    } else {
        graphic.color = kAuthored;
    }
    T& animation = ui.Add<T>(*ui.element);
    animation.colorTo = kColorTo;
    // With a linear ease the color at half time is the plain mean of both ends, which the fade
    // test relies on.
    animation.animationCurve = Ease::Linear;
    return animation;
}

// Looks the graphic up by its base type, so the same reader serves images and texts.
glm::vec4 GraphicColor(AnimationScene& ui) {
    return ui.element->Owner().GetComponent<UiGraphic>()->color;
}

TEST_P(FadeAnimation, FadesToItsColorAndBackToTheColorOfCreation) {
    AnimationScene ui;
    AnimationBase& animation = GetParam().add(ui);

    animation.Animate();
    // Exactly 15 of the 30 frames, without the extra one Run adds: a 16th frame would put a linear
    // fade at about 0.533 and miss the tolerance below.
    ui.Frames(AnimationScene::FramesOf(kSeconds / 2.0f));
    const glm::vec4 half = GetParam().read(ui);
    for (int i = 0; i < 4; ++i) {
        // The expected means are 0.6, 0.45, 0.3 and 0.5.
        EXPECT_NEAR(half[i], (kAuthored[i] + kColorTo[i]) / 2.0f, 1e-3f)
            << "half way in, linear, component " << i;
    }
    ui.Run(kSeconds);
    ExpectNear(GetParam().read(ui), kColorTo, "in");

    animation.AnimateBackwards();
    ui.Run(kSeconds);
    ExpectNear(GetParam().read(ui), kAuthored, "back");
}

INSTANTIATE_TEST_SUITE_P(
    Members, FadeAnimation,
    ::testing::Values(FadeCase{"Image", AddFade<FadeInImageAnimation, UiImage>, GraphicColor},
                      FadeCase{"Text", AddFade<FadeInTextAnimation, UiText>, GraphicColor},
                      FadeCase{"TextMesh", AddFade<FadeInTextMeshUIAnimation, UiText>, GraphicColor},
                      FadeCase{"TextOutline", AddFade<FadeInTextOutline, UiText>,
                               [](AnimationScene& ui) {
                                   return ui.element->Owner().GetComponent<UiText>()->OutlineColor();
                               }}),
    [](const ::testing::TestParamInfo<FadeCase>& info) { return info.param.name; });

// SetColor moves the two ends of the fade, each keeping its alpha, and leaves the current color alone.
template <class T, class Graphic>
void ExpectSetColorMovesOnlyTheEnds() {
    AnimationScene ui;
    // The downcast holds because AddFade has just created a T; the concrete type is needed for
    // SetColor and the two end colors.
    T& animation = static_cast<T&>(AddFade<T, Graphic>(ui));
    // Alpha 0.3 matches neither end of the fade (0 and 1), so an alpha wrongly taken over from
    // this color would show.
    const glm::vec4 green{0.0f, 1.0f, 0.0f, 0.3f};

    animation.SetColor(green);
    // Nothing has been played yet; a full duration passes to show that SetColor starts no fade of
    // its own.
    ui.Run(kSeconds);
    ExpectNear(GraphicColor(ui), kAuthored, "current color after SetColor");
    ExpectNear(animation.colorTo, {0.0f, 1.0f, 0.0f, kColorTo.a}, "colorTo");
    ExpectNear(animation.cachedColor, {0.0f, 1.0f, 0.0f, kAuthored.a}, "cachedColor");

    animation.Animate();
    ui.Run(kSeconds);
    ExpectNear(GraphicColor(ui), {0.0f, 1.0f, 0.0f, kColorTo.a}, "Animate");
    animation.AnimateBackwards();
    ui.Run(kSeconds);
    ExpectNear(GraphicColor(ui), {0.0f, 1.0f, 0.0f, kAuthored.a}, "AnimateBackwards");
}

TEST(FadeSetColor, ChangesWhereTheFadesLeadButNotTheCurrentColor) {
    ExpectSetColorMovesOnlyTheEnds<FadeInImageAnimation, UiImage>();
    ExpectSetColorMovesOnlyTheEnds<FadeInTextAnimation, UiText>();
}

TEST(FadeSetColor, BeforeItsObjectWasEverActiveIsKeptWhenItFirstPlays) {
    AnimationScene ui;
    // Deactivated before the component is added, so the recoloring reaches an animation whose
    // object has not been active since.
    ui.element->Owner().SetActive(false);
    ui.element->Owner().AddComponent<UiImage>().color = kAuthored;
    FadeInImageAnimation& animation = ui.Add<FadeInImageAnimation>(*ui.element);
    animation.SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    ui.element->Owner().SetActive(true);

    animation.AnimateBackwards();
    ui.Run(kSeconds);
    // The alpha passed to SetColor was 1, yet the end keeps the authored 0: only red, green and
    // blue are replaced.
    ExpectNear(GraphicColor(ui), {0.0f, 1.0f, 0.0f, kAuthored.a}, "back to the recolored start");
}

TEST(MoveInFromOutside, SlidesToItsAnchorsAndBackOutside) {
    AnimationScene ui;
    // Set before the component is added, as this is the outside position the way back must return
    // to.
    ui.element->SetAnchoredPosition({0.0f, -2000.0f});
    MoveInFromOutside& animation = ui.Add<MoveInFromOutside>(*ui.element);

    animation.Animate();
    ui.Run(kSeconds);
    EXPECT_NEAR(ui.element->AnchoredPosition().y, 0.0f, 1e-3f);
    // Anchored offset 0 at centred anchors is half the canvas height, 1920 / 2 = 960.
    EXPECT_NEAR(ui.element->GetTransform().Position().y, 960.0f, 1e-3f);
    animation.AnimateBackwards();
    ui.Run(kSeconds);
    EXPECT_NEAR(ui.element->AnchoredPosition().y, -2000.0f, 1e-3f);
}

TEST(MoveTopLeftCornerAnimation, TwiceShrinksTwiceAndBackwardsRestoresSizeAndAnchors) {
    AnimationScene ui;
    MoveTopLeftCornerAnimation& animation = ui.Add<MoveTopLeftCornerAnimation>(*ui.element);
    animation.anchorMin = {0.0f, 1.0f};
    animation.anchorMax = {0.1f, 1.0f};

    animation.Animate();
    ui.Run(kSeconds);
    animation.Animate();
    ui.Run(kSeconds);
    // The second Animate shrinks the size the first one left, so the factor applies twice.
    const float twice = MoveTopLeftCornerAnimation::scale * MoveTopLeftCornerAnimation::scale;
    EXPECT_NEAR(ui.element->SizeDelta().x, 400.0f * twice, 1e-2f);
    EXPECT_NEAR(ui.element->SizeDelta().y, 200.0f * twice, 1e-2f);
    EXPECT_EQ(ui.element->AnchorMin(), glm::vec2(0.0f, 1.0f));
    EXPECT_EQ(ui.element->AnchorMax(), glm::vec2(0.1f, 1.0f));

    // One call back undoes both plays: the size must be the one from before the first Animate, not
    // the one between them.
    animation.AnimateBackwards();
    ui.Run(kSeconds);
    EXPECT_NEAR(ui.element->SizeDelta().x, 400.0f, 1e-2f);
    EXPECT_NEAR(ui.element->SizeDelta().y, 200.0f, 1e-2f);
    EXPECT_EQ(ui.element->AnchorMin(), glm::vec2(0.5f));
    EXPECT_EQ(ui.element->AnchorMax(), glm::vec2(0.5f));
}

TEST(RollLeftAnimation, RollsOneScreenWidthLeftWithAWholeTurnAndDoesNotComeBack) {
    AnimationScene ui;
    RollLeftAnimation& animation = ui.Add<RollLeftAnimation>(*ui.element);
    Transform& transform = ui.element->GetTransform();
    const glm::vec3 start = transform.Position();

    animation.Animate();
    float turned = 0.0f;
    // A whole turn ends at the angle it began with, so the final angle proves nothing and the
    // largest one seen is kept. The limit stays under 360 because the angle is read only once a
    // frame.
    ui.RunSampling([&] { turned = std::max(turned, transform.EulerAngles().z); });
    EXPECT_GT(turned, 300.0f) << "a whole roll, not the short way to an unchanged angle";
    EXPECT_NEAR(transform.Position().x, start.x - 1080.0f, 1e-2f);
    EXPECT_NEAR(transform.Position().y, start.y, 1e-2f);
    ui.Frame();
    EXPECT_NEAR(transform.Position().x, start.x - 1080.0f, 1e-2f) << "the layout keeps it there";

    // Here the way back is expected to do nothing: the element stays one canvas width (1080) to
    // the left, and no tween remains in the list.
    animation.AnimateBackwards();
    ui.Run(kSeconds);
    EXPECT_NEAR(transform.Position().x, start.x - 1080.0f, 1e-2f);
    EXPECT_TRUE(animation.tweeners.empty());
}

// An element with an image and an inactive child with another.
struct DespawnScene : AnimationScene {
    DespawnScene() {
        parentImage = &element->Owner().AddComponent<UiImage>();
        parentImage->color = {0.1f, 0.2f, 0.3f, 1.0f};
        RectTransform& child = AddElement("Child", {0.5f, 0.5f}, {0, 0}, {50, 50}, element);
        childImage = &child.Owner().AddComponent<UiImage>();
        childImage->color = {0.9f, 0.8f, 0.7f, 0.6f};
        child.Owner().SetActive(false);
        // Added last, once both images exist and the child is inactive, since a test reads the
        // collected images before any frame has run.
        animation = &Add<DespawnAnimation>(*element);
    }
    UiImage* parentImage;
    UiImage* childImage;
    DespawnAnimation* animation;
};

TEST(DespawnAnimation, BackwardsBeforeAnyAnimateDoesNothing) {
    DespawnScene ui;
    // Compares against a count taken beforehand, so the check is about tweens this call adds.
    const int tweensBefore = ui.scene.tweens.ActiveCount();
    ui.animation->AnimateBackwards();
    ui.Run(kSeconds);
    EXPECT_EQ(ui.scene.tweens.ActiveCount(), tweensBefore);
    ExpectNear(ui.parentImage->color, {0.1f, 0.2f, 0.3f, 1.0f}, "parent");
}

TEST(DespawnAnimation, FadesEveryImageOutAndBackwardsRestoresTheirColors) {
    DespawnScene ui;
    ASSERT_EQ(ui.animation->images.size(), 2u) << "the inactive child's image is collected too";

    ui.animation->Animate();
    ui.Run(kSeconds);
    // The target is transparent white, so the fade changes the whole color and the way back has to
    // restore red, green and blue as well as alpha.
    ExpectNear(ui.parentImage->color, {1, 1, 1, 0}, "parent faded");
    ExpectNear(ui.childImage->color, {1, 1, 1, 0}, "child faded");

    ui.animation->AnimateBackwards();
    ui.Run(kSeconds);
    ExpectNear(ui.parentImage->color, {0.1f, 0.2f, 0.3f, 1.0f}, "parent restored");
    ExpectNear(ui.childImage->color, {0.9f, 0.8f, 0.7f, 0.6f}, "child restored");
    // One tween per image. The assertion also keeps the loop below from passing on an empty list.
    ASSERT_EQ(ui.animation->tweeners.size(), 2u) << "killed tweens stay in the list";
    for (const Tween& tween : ui.animation->tweeners) {
        EXPECT_FALSE(tween.IsActive()) << "killed once rewound";
    }
}

TEST(DespawnAnimation, ItsTweensGoWithTheElement) {
    DespawnScene ui;
    ui.animation->Animate();
    ui.Run(kSeconds / 2.0f);
    // A copy of the handle, taken because the element and its component are destroyed next while
    // the tween's state is still to be asked.
    const Tween kept = ui.animation->tweeners.front();
    ASSERT_TRUE(kept.IsActive());
    ui.scene.Destroy(ui.element->Owner());
    ui.Run(kSeconds);
    EXPECT_FALSE(kept.IsActive());
    EXPECT_EQ(ui.scene.tweens.ActiveCount(), 0);
}

// Logs each call with its object's name.
class LoggingAnimation : public AnimationBase {
public:
    // Borrowed from the test and shared by all loggers, which gives one common order of calls. It
    // must be set before either method runs, as neither checks for null.
    std::vector<std::string>* log = nullptr;
    void Animate() override { log->push_back("in " + Owner().name); }
    void AnimateBackwards() override { log->push_back("out " + Owner().name); }
};

TEST(PlayAnimations, ReachesEveryComponentBelowInactiveOnesIncludedInHierarchyOrder) {
    AnimationScene ui;
    std::vector<std::string> log;
    RectTransform& first = ui.AddElement("First", {0.5f, 0.5f}, {0, 0}, {10, 10}, ui.element);
    RectTransform& below = ui.AddElement("Below", {0.5f, 0.5f}, {0, 0}, {10, 10}, &first);
    RectTransform& second = ui.AddElement("Second", {0.5f, 0.5f}, {0, 0}, {10, 10}, ui.element);
    for (RectTransform* on : {ui.element, &first, &below, &second}) {
        on->Owner().AddComponent<LoggingAnimation>().log = &log;
    }
    first.Owner().SetActive(false);
    // A second logger on the same object, to show that all components of an object are reached:
    // "in Element" is expected twice.
    ui.element->Owner().AddComponent<LoggingAnimation>().log = &log;

    PlayAnimations(ui.element->Owner(), true);
    // Starts at Second, so only that object logs "out". In the call before, Below comes ahead of
    // Second because a child's subtree is finished before its next sibling.
    PlayAnimations(second.Owner(), false);
    EXPECT_EQ(log, (std::vector<std::string>{"in Element", "in Element", "in First", "in Below", "in Second",
                                             "out Second"}));
}

TEST(PlayAnimations, PlaysAComponentWhoseObjectWasNeverActiveFromItsAuthoredState) {
    AnimationScene ui;
    RectTransform& panel = ui.AddElement("Panel", {0.5f, 0.5f}, {0, -2000}, {10, 10}, ui.element);
    panel.Owner().SetActive(false);
    ui.Add<MoveInFromOutside>(panel);

    // Going out first is the telling case: the panel already lies at its authored -2000 and must
    // stay there, though no Animate has ever run on it.
    PlayAnimations(ui.element->Owner(), false);
    ui.Run(kSeconds);
    EXPECT_NEAR(panel.AnchoredPosition().y, -2000.0f, 1e-3f) << "already out: stays";
    PlayAnimations(ui.element->Owner(), true);
    ui.Run(kSeconds);
    EXPECT_NEAR(panel.AnchoredPosition().y, 0.0f, 1e-3f);
}

} // namespace
} // namespace rimshot
