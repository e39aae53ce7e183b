/*
 * Checks the tweens that change interface properties, through whole frames of a scene. TweenScene
 * builds one element carrying an image, a group and a text; a table row starts a tween on it and
 * says how to read the property back. Each tween lasts one second and RunHalf advances half a
 * second, so values can be compared half way and at the end. Further tests cover the direction of
 * turns and what becomes of a tween when its element or component is destroyed.
 */
#include "InterfaceScene.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InterfaceTweens.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <gtest/gtest.h>

#include <functional>

namespace rimshot {
namespace {

using testing::InterfaceScene;

// An element with an image and a canvas group, at the canvas's centre.
struct TweenScene : InterfaceScene {
    TweenScene() {
        rect = &AddElement("Element", {0.5f, 0.5f}, {0, 0}, {100, 100});
        image = &rect->Owner().AddComponent<UiImage>();
        group = &rect->Owner().AddComponent<CanvasGroup>();
        text = &rect->Owner().AddComponent<UiText>();
        // Gives OutlineColorTo a known start, opaque black; towards transparent red the half-way
        // value is then {0.5, 0, 0, 0.5}.
        text->SetOutline({0, 0, 0, 1}, 0.1f);
    }
    // Runs the tween half way (it is linear over one second), then to its end.
    void RunHalf() { RunFrame(scene, 0.5f); }
    RectTransform* rect;
    UiImage* image;
    CanvasGroup* group;
    UiText* text;
};

struct PropertyCase {
    const char* name;
    std::function<Tween(TweenScene&)> start; // towards (ends), from the element's defaults
    // Widens the property to four numbers so that one test can compare them all. Spare components
    // are zero, or repeat the value for the group's alpha, and half and end must be filled the
    // same way.
    std::function<glm::vec4(TweenScene&)> read;
    glm::vec4 half;
    glm::vec4 end;
};

class PropertyTween : public ::testing::TestWithParam<PropertyCase> {};

TEST_P(PropertyTween, RunsFromTheCurrentValueToTheEnd) {
    TweenScene ui;
    // The half column is worked out for linear easing, where half the time gives the mean of start
    // and end; another ease could miss it.
    GetParam().start(ui).SetEase(Ease::Linear);
    ui.RunHalf();
    const glm::vec4 half = GetParam().read(ui);
    ui.RunHalf();
    const glm::vec4 end = GetParam().read(ui);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(half[i], GetParam().half[i], 1e-4f) << "half way, component " << i;
        EXPECT_NEAR(end[i], GetParam().end[i], 1e-4f) << "at the end, component " << i;
    }
}

// The position on the canvas, not the offset from the anchor: an untouched element reads {540,
// 960}, the centre of a 1080 by 1920 screen.
glm::vec4 Position(TweenScene& ui) {
    return {ui.rect->GetTransform().Position(), 0};
}

// Each name becomes part of a test's name, so it has to be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Properties, PropertyTween,
    ::testing::Values(PropertyCase{"AnchoredPosition",
                                   [](TweenScene& ui) {
                                       // The offset goes from {0, 0} to {100, -40}, so the
                                       // position runs from {540, 960} over {590, 940} to {640,
                                       // 920}.
                                       return AnchoredPositionTo(*ui.rect, {100, -40}, 1);
                                   },
                                   Position,
                                   {590, 940, 0, 0},
                                   {640, 920, 0, 0}},
                      PropertyCase{"Position",
                                   [](TweenScene& ui) {
                                       return PositionTo(*ui.rect, {340, 1000, 0}, 1);
                                   },
                                   Position,
                                   {440, 980, 0, 0},
                                   {340, 1000, 0, 0}},
                      PropertyCase{"SizeDelta",
                                   [](TweenScene& ui) {
                                       return SizeDeltaTo(*ui.rect, {300, 0}, 1);
                                   },
                                   [](TweenScene& ui) { return glm::vec4(ui.rect->Size(), 0, 0); },
                                   {200, 50, 0, 0},
                                   {300, 0, 0, 0}},
                      PropertyCase{"AnchorMin",
                                   [](TweenScene& ui) {
                                       // The size is the size delta of 100 plus the anchor span
                                       // times the canvas. Half way the span is 0.25, giving 270 +
                                       // 100 = 370 and 480 + 100 = 580; at the end it is 0.5,
                                       // giving 640 and 1060.
                                       return AnchorMinTo(*ui.rect, {0, 0}, 1);
                                   },
                                   [](TweenScene& ui) { return glm::vec4(ui.rect->Size(), 0, 0); },
                                   {370, 580, 0, 0},
                                   {640, 1060, 0, 0}},
                      PropertyCase{"AnchorMax",
                                   [](TweenScene& ui) {
                                       // The upper anchor moves instead, by the same 0.5, so the
                                       // span and the sizes match the case above.
                                       return AnchorMaxTo(*ui.rect, {1, 1}, 1);
                                   },
                                   [](TweenScene& ui) { return glm::vec4(ui.rect->Size(), 0, 0); },
                                   {370, 580, 0, 0},
                                   {640, 1060, 0, 0}},
                      PropertyCase{"ImageColor",
                                   [](TweenScene& ui) {
                                       return ColorTo(*ui.image, {0, 0, 1, 0}, 1);
                                   },
                                   [](TweenScene& ui) { return ui.image->color; },
                                   {0.5f, 0.5f, 1, 0.5f},
                                   {0, 0, 1, 0}},
                      PropertyCase{"TextOutlineColor",
                                   [](TweenScene& ui) {
                                       return OutlineColorTo(*ui.text, {1, 0, 0, 0}, 1);
                                   },
                                   [](TweenScene& ui) { return ui.text->OutlineColor(); },
                                   {0.5f, 0, 0, 0.5f},
                                   {1, 0, 0, 0}},
                      PropertyCase{"ImageAlpha",
                                   [](TweenScene& ui) { return FadeTo(*ui.image, 0, 1); },
                                   [](TweenScene& ui) { return ui.image->color; },
                                   {1, 1, 1, 0.5f},
                                   {1, 1, 1, 0}},
                      PropertyCase{"GroupAlpha", [](TweenScene& ui) { return FadeTo(*ui.group, 0.5f, 1); },
                                   [](TweenScene& ui) { return glm::vec4(ui.group->alpha); },
                                   glm::vec4(0.75f), glm::vec4(0.5f)},
                      PropertyCase{
                          "LocalScale",
                          [](TweenScene& ui) {
                              return LocalScaleTo(*ui.rect, {3, 0, 1}, 1);
                          },
                          [](TweenScene& ui) { return glm::vec4(ui.rect->GetTransform().LocalScale(), 0); },
                          {2, 0.5f, 1, 0},
                          {3, 0, 1, 0}}),
    [](const ::testing::TestParamInfo<PropertyCase>& info) { return info.param.name; });

struct TurnCase {
    const char* name;
    float from;
    float to;
    RotateMode mode;
    float half; // Euler z half way, in [0, 360)
};

class RotationTween : public ::testing::TestWithParam<TurnCase> {};

TEST_P(RotationTween, TurnsTheWayTheModeAsks) {
    TweenScene ui;
    ui.rect->GetTransform().SetLocalEulerAngles({0, 0, GetParam().from});
    RotateZTo(*ui.rect, GetParam().to, 1, GetParam().mode).SetEase(Ease::Linear);
    ui.RunHalf();
    EXPECT_NEAR(ui.rect->GetTransform().LocalEulerAngles().z, GetParam().half, 1e-2f);
}

// Shortest takes the smaller turn: 20 to 300 is 80 back, so half way is -20, read as 340.
// FullAngle takes the plain difference: 340 to 20 is 320 back, half way 180, and 0 to 360 is a
// whole turn.
INSTANTIATE_TEST_SUITE_P(Modes, RotationTween,
                         ::testing::Values(TurnCase{"ShortWayOverZero", 340, 20, RotateMode::Shortest, 0},
                                           TurnCase{"ShortWayBack", 20, 300, RotateMode::Shortest, 340},
                                           TurnCase{"FullRoll", 0, 360, RotateMode::FullAngle, 180},
                                           TurnCase{"FullAngleTheLongWay", 340, 20, RotateMode::FullAngle,
                                                    180}),
                         [](const ::testing::TestParamInfo<TurnCase>& info) { return info.param.name; });

TEST(InterfaceTween, IsKilledWithItsElement) {
    TweenScene ui;
    const Tween tween = FadeTo(*ui.image, 0, 1);
    ui.scene.Destroy(ui.rect->Owner());
    ui.RunHalf(); // the object is freed at the end of this frame
    // By now the element has been freed, so this frame must run without the tween touching it.
    ui.RunHalf();
    EXPECT_FALSE(tween.IsActive());
}

TEST(InterfaceTween, OutlivesItsComponentHarmlessly) {
    TweenScene ui;
    const Tween tween = FadeTo(*ui.image, 0, 1);
    // Destroys the component alone; the element lives on, so the tween is not killed and has to
    // run out its second with no image to write to.
    ui.scene.Destroy(*ui.image);
    ui.RunHalf();
    ui.RunHalf();
    EXPECT_FALSE(tween.IsActive()) << "ran to its end without the image";
}

} // namespace
} // namespace rimshot
