#include "flow/InputManager.h"

#include "content/sound/GameAudio.h"
#include "field/PlatformManager.h"
#include "field/Wire.h"
#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "look/SfxManager.h"
#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "screens/UIManager.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace rimshot {
namespace {

using testing::Harness;

// At a 1080 × 1920 screen a reference pixel of the canvas is a screen pixel.
constexpr glm::vec2 kOverButton{540, 1400};
constexpr glm::vec2 kOverImage{540, 500};
constexpr glm::vec2 kOverNothing{20, 20};

// An interface with one button and one plain image, the input step and the sound manager.
class ClickScene {
public:
    ClickScene() {
        scene.screen.width = 1080;
        scene.screen.height = 1920;
        canvas = &scene.CreateObject("Canvas").AddComponent<Canvas>();
        events = &EventSystem::Ensure(scene);
        AddElement("Button", kOverButton).AddComponent<Button>();
        AddElement("Picture", kOverImage);
        BuildSfxManager(scene).OnPlayed.Add(
            [this](std::string_view name) { clicks += name == "UIButtonClick"; });
        scene.CreateObject("Input Manager").AddComponent<InputManager>();
    }

    void Frame() {
        RunFrame(scene, 1.0f / 60.0f);
        scene.input.BeginFrame();
    }
    // Touch 0 goes down at the point and lifts in the next frame; true when the click sound played in the
    // frame it went down.
    bool TapPlaysClick(glm::vec2 point) {
        const int before = clicks;
        scene.input.touchBegan = true;
        scene.input.touchHeld = true;
        scene.input.touchCount = 1;
        scene.input.touchPosition = point;
        Frame();
        const bool played = clicks > before;
        scene.input.touchEnded = true;
        scene.input.touchHeld = false;
        scene.input.touchCount = 0;
        Frame();
        return played;
    }

    Scene scene;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
    int clicks = 0; // times the click sound played

private:
    SceneObject& AddElement(std::string name, glm::vec2 centre) {
        RectTransform& rect =
            scene.CreateObject(std::move(name), &canvas->GetTransform()).AddComponent<RectTransform>();
        rect.SetPlacement({0, 0}, {0, 0}, centre, {300, 120});
        rect.Owner().AddComponent<UiImage>();
        return rect.Owner();
    }
};

struct ClickCase {
    const char* name;
    bool pressButtonFirst; // an earlier tap on the button leaves it selected
    glm::vec2 point;
    bool plays;
};

class ClickSound : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickSound, PlaysOnlyOverAnElementWhileAnObjectIsSelected) {
    const ClickCase& c = GetParam();
    ClickScene ui;
    if (c.pressButtonFirst) {
        ASSERT_TRUE(ui.TapPlaysClick(kOverButton));
    }
    EXPECT_EQ(ui.TapPlaysClick(c.point), c.plays);
}

INSTANTIATE_TEST_SUITE_P(
    Touches, ClickSound,
    ::testing::Values(ClickCase{"OnAButton", false, kOverButton, true},
                      ClickCase{"OnAPictureWithNothingSelected", false, kOverImage, false},
                      // The button pressed before stays selected: over any element the click sounds.
                      ClickCase{"OnAPictureWhileAButtonStaysSelected", true, kOverImage, true},
                      // A press over nothing clears the selection, and the pointer is over nothing.
                      ClickCase{"OverNothingAfterAButton", true, kOverNothing, false}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST(ClickSoundInput, NeedsATouchThatBeginsInThisFrameAndNoBackKey) {
    ClickScene ui;
    // Held over the button since an earlier frame.
    ui.scene.input.touchHeld = true;
    ui.scene.input.touchCount = 1;
    ui.scene.input.touchPosition = kOverButton;
    ui.Frame();
    ui.scene.input.touchHeld = true;
    ui.scene.input.touchCount = 1;
    ui.Frame();
    EXPECT_EQ(ui.clicks, 0) << "a touch that did not begin this frame";

    ui.scene.input.touchBegan = true;
    ui.scene.input.touchHeld = true;
    ui.scene.input.touchCount = 1;
    ui.scene.input.backReleased = true;
    ui.Frame();
    EXPECT_EQ(ui.clicks, 0) << "the back key takes the frame";
}

// The real game scene, its run started and the current wire waiting for the first tap (mode Start).
// Frames run with input set here, not the runner's own.
class GameInput : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(GameManager::instance);
        GameManager::instance->StartGame();
        for (int frame = 0; frame < 1200 && GameState::Mode != GameMode::Start; ++frame) {
            Frame();
        }
        ASSERT_EQ(GameState::Mode, GameMode::Start);
        ASSERT_FALSE(WireWasShot());
    }

    Scene& GetScene() { return harness.GetScene(); }
    void Frame() {
        RunFrame(GetScene(), 1.0f / 60.0f);
        GetScene().input.BeginFrame();
    }
    // Touch 0 over no interface element, in this frame only.
    void FrameWithTouch(bool began, int fingers, bool back = false) {
        Input& input = GetScene().input;
        input.touchBegan = began;
        input.touchHeld = fingers > 0;
        input.touchCount = fingers;
        input.touchPosition = {GetScene().screen.width * 0.5f, GetScene().screen.height * 0.5f};
        input.backReleased = back;
        Frame();
        input.touchHeld = false;
        input.touchCount = 0;
    }
    // Link gives the waiting wire its path.
    bool WireWasShot() {
        const PlatformManager* platforms = GetScene().FindObjectOfType<PlatformManager>();
        return platforms != nullptr && platforms->currentWire && !platforms->currentWire->lrPoints.empty();
    }

    Harness harness;
};

struct ModeCase {
    GameMode mode;
    bool links;
};

class TapInMode : public GameInput, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(TapInMode, ShootsAWireOnlyInStartAndPlaying) {
    const ModeCase& c = GetParam();
    GameState::Mode = c.mode;
    FrameWithTouch(true, 1);
    EXPECT_EQ(WireWasShot(), c.links);
    EXPECT_EQ(GameState::Mode, c.links ? GameMode::Drawing : c.mode);
}

INSTANTIATE_TEST_SUITE_P(Modes, TapInMode,
                         ::testing::Values(ModeCase{GameMode::Start, true}, ModeCase{GameMode::Playing, true},
                                           ModeCase{GameMode::Drawing, false},
                                           ModeCase{GameMode::Menu, false}, ModeCase{GameMode::End, false},
                                           ModeCase{GameMode::LevelUp, false}),
                         [](const ::testing::TestParamInfo<ModeCase>& info) {
                             return std::string(GameModeName(info.param.mode));
                         });

TEST_F(GameInput, OnlyTheFrameInWhichTouchZeroBeginsCounts) {
    FrameWithTouch(false, 1);
    FrameWithTouch(false, 2);
    EXPECT_FALSE(WireWasShot()) << "a touch held from an earlier frame";
    // Pressed and lifted between two frames: no finger is down, yet the touch began.
    FrameWithTouch(true, 0);
    EXPECT_TRUE(WireWasShot());
}

TEST_F(GameInput, TheBackKeyTakesTheFrameBeforeAnyTouch) {
    UIManager* ui = UIManager::instance.Get();
    ASSERT_NE(ui, nullptr);
    ui->ShowLevelUpUI();
    ASSERT_EQ(GameState::Mode, GameMode::LevelUp);
    // The back key leaves the level-up screen, which accepts taps again, yet this frame's touch is not
    // looked at.
    FrameWithTouch(true, 1, true);
    EXPECT_EQ(GameState::Mode, GameMode::Playing);
    EXPECT_FALSE(WireWasShot());
    FrameWithTouch(true, 1);
    EXPECT_TRUE(WireWasShot());
}

TEST_F(GameInput, TheBackKeyDuringPlayLeavesTheMode) {
    FrameWithTouch(false, 0, true);
    EXPECT_EQ(GameState::Mode, GameMode::Start);
    EXPECT_FALSE(WireWasShot());
}

} // namespace
} // namespace rimshot
