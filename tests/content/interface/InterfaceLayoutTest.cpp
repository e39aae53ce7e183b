/*
 * Checks the interface on the real built scene: first the links and load state UIManager starts
 * with and the animations its skeleton views hold, then the measured place of the controls on each
 * screen shape. The parameterised tests share one path: ShowEverything sets the screen size,
 * brings hidden and slid-out elements into place and lays the canvases out, and only then do they
 * read rectangles through RectOf. Those rectangles are in reference units, found by dividing by a
 * scale taken from the scene's current screen, so a measurement holds only for the size last laid
 * out.
 */
#include "content/interface/InterfaceKit.h"
#include "content/interface/ReferenceRects.h"
#include "field/Heart.h"
#include "field/PlatformManager.h"
#include "field/Player.h"
#include "look/MoveInFromOutside.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "screens/UIManager.h"
#include "services/AdsManager.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace rimshot::testing {
namespace {

class InterfaceLayout : public ::testing::Test {
protected:
    // Declared before the scene reference, which is bound from it while the fixture is
    // constructed.
    Harness harness;
    Scene& scene = harness.GetScene();

    // The scene must hold a UIManager, since the result is dereferenced at once; inactive objects
    // are searched too.
    UIManager& Screens() { return *scene.FindObjectOfType<UIManager>(true); }

    // Every object of every canvas shown in its "in" place and at full scale, so that every control is
    // laid out where the player meets it.
    void ShowEverything(int width, int height) {
        // The size comes first: the layout at the end works for it, and each later RectOf takes
        // its scale from it.
        scene.screen.width = width;
        scene.screen.height = height;
        std::vector<RectTransform*> rects;
        scene.FindObjectsOfType(rects, true);
        for (RectTransform* rect : rects) {
            rect->Owner().SetActive(true);
            // A scale of zero would shrink the rectangle to a point with no size to measure. Only
            // x is looked at, and a scale other than zero stays, so a control authored at 0.8 is
            // measured at 0.8.
            if (rect->Owner().transform.LocalScale().x == 0.0f) {
                rect->Owner().transform.SetLocalScale(glm::vec3(1.0f));
            }
        }
        std::vector<MoveInFromOutside*> slides;
        scene.FindObjectsOfType(slides, true);
        for (MoveInFromOutside* slide : slides) {
            // Zero is the "in" place whichever side the element waits on. The slide's object must
            // carry a RectTransform.
            slide->Owner().GetComponent<RectTransform>()->SetAnchoredPosition(glm::vec2(0.0f));
        }
        // The cross-promotion panel where the ads manager slides it in.
        if (const AdsManager* ads = scene.FindObjectOfType<AdsManager>(true)) {
            // Only x changes; the panel keeps the y it already has.
            RectTransform& panel = *ads->largeCrossPromoObject;
            panel.SetAnchoredPosition({0.0f, panel.AnchoredPosition().y});
        }
        // Comes last, so that the corners read afterwards include the changes made above.
        Canvas::LayoutAll(scene);
    }

    ReferenceRect RectOf(const RectTransform& rect) const { return ReferenceRectOf(scene, rect); }

    glm::vec2 ReferenceScreen() const { return testing::ReferenceScreen(scene); }

    // A button that covers the whole screen is a tap-anywhere field (the play panel, a panel's closer).
    bool CoversScreen(const ReferenceRect& rect) const {
        const glm::vec2 size = ReferenceScreen();
        // Half a unit of slack on each side absorbs rounding from the division by the scale. On a
        // reference screen of 1080 by 1920, a rectangle from (0.3, 0) to (1079.8, 1920) still
        // counts as covering it.
        return rect.min.x <= 0.5f && rect.min.y <= 0.5f && rect.max.x >= size.x - 0.5f &&
               rect.max.y >= size.y - 0.5f;
    }

    // Includes buttons on inactive objects, so the list itself does not depend on what is shown;
    // their sizes do, which is why ShowEverything has to run before they are measured.
    std::vector<Button*> Buttons() const {
        std::vector<Button*> buttons;
        scene.FindObjectsOfType(buttons, true);
        return buttons;
    }
};

TEST_F(InterfaceLayout, EveryScreenFieldIsARealElementAndStartsInItsLoadState) {
    UIManager& ui = Screens();
    // Asserted rather than expected, because the checks that follow dereference these fields.
    for (const auto* canvas : {&ui.canvasMenu, &ui.canvasTitle, &ui.canvasSkins, &ui.canvasInGame,
                               &ui.canvasEndGame, &ui.canvasLevelUp}) {
        ASSERT_TRUE(*canvas);
    }
    EXPECT_TRUE(ui.canvasMenu->ActiveSelf());
    EXPECT_TRUE(ui.canvasTitle->ActiveSelf());
    for (const auto* hidden : {&ui.canvasSkins, &ui.canvasInGame, &ui.canvasEndGame, &ui.canvasLevelUp,
                               &ui.endNewBestScoreVisual, &ui.endBestScoreVisual, &ui.backgroundGameobject,
                               &ui.settingsPanel, &ui.socialPanel, &ui.panelEnd}) {
        ASSERT_TRUE(*hidden);
        EXPECT_FALSE((*hidden)->ActiveSelf()) << (*hidden)->name;
    }
    // The end panel carries its button from the start, but one that cannot be pressed until
    // something enables it.
    EXPECT_FALSE(ui.panelEnd->GetComponent<Button>()->IsInteractable());
    EXPECT_FALSE(ui.maxProgressSlider->Owner().ActiveSelf());
    EXPECT_FALSE(ui.levelEndPercentText->Owner().ActiveSelf());
    EXPECT_FALSE(ui.rateUsCanvasGroup->Owner().ActiveSelf());
    EXPECT_NE(ui.panelPlay->GetComponent<Button>(), nullptr);
    EXPECT_NE(ui.settingsPanel->GetComponent<Button>(), nullptr);
    EXPECT_NE(ui.settingsPanel->GetComponent<CanvasGroup>(), nullptr);
    EXPECT_NE(ui.settingsButtonRect->Owner().GetComponent<Button>(), nullptr);
    EXPECT_NE(ui.socialButtonRect->Owner().GetComponent<Button>(), nullptr);
    EXPECT_NE(ui.leaderboardButton->Owner().GetComponent<CanvasGroup>(), nullptr);
    EXPECT_NE(ui.newBestLeaderboardButton->Owner().GetComponent<CanvasGroup>(), nullptr);
    EXPECT_NE(ui.resetPopup->GetComponent<UiImage>(), nullptr);
    EXPECT_NE(ui.endPopupPanel->GetComponent<UiImage>(), nullptr);
    // Three in each list is what gives the fan angles of 135, 90 and 45 degrees in the fan test.
    ASSERT_EQ(ui.settingsSubButtonRects.size(), 3u);
    ASSERT_EQ(ui.socialSubButtonRects.size(), 3u);
    for (const auto* subs : {&ui.settingsSubButtonRects, &ui.socialSubButtonRects}) {
        for (const Ref<RectTransform>& sub : *subs) {
            ASSERT_TRUE(sub);
            EXPECT_NE(sub->Owner().GetComponent<CanvasGroup>(), nullptr);
        }
    }
    EXPECT_EQ(ui.rateUsHeartGameobjects.size(), 5u);
    ASSERT_TRUE(ui.lockImage);
    EXPECT_TRUE(ui.lockImage->sprite);
    EXPECT_TRUE(ui.lockSprite);
    EXPECT_TRUE(ui.resetSprite);
    // Two filled fields could still hold the same picture, so they are compared as well.
    EXPECT_NE(ui.lockSprite, ui.resetSprite);
    for (const auto* text : {&ui.scoreText, &ui.scoreInGameText, &ui.scoreInGameShadowText,
                             &ui.scoreEndGameText, &ui.levelCurrentText, &ui.levelNextText, &ui.lastBestScore,
                             &ui.levelEndCurrentText, &ui.levelEndNextText, &ui.levelEndPercentText,
                             &ui.passedLevelText, &ui.passedLevelScoreText, &ui.popupDescription,
                             &ui.popupProgress, &ui.popupVideosLeftToUnlock, &ui.unlockedSkinDescription}) {
        EXPECT_TRUE(*text);
    }
    // Nothing below dereferences these, so one joint expectation is enough.
    EXPECT_TRUE(ui.skinsGrid && ui.popupProgressSlider && ui.popupPanel && ui.popupSubPanel &&
                ui.popupVideosButton && ui.livesGrid && ui.heartPrefab && ui.lostHeartParticleSystem &&
                ui.levelSlider && ui.endCanvasGroup && ui.levelEndSlider && ui.unlockedSkin &&
                ui.inGamePopup && ui.inGamePopupSkin && ui.inGamePopupSkinShadow && ui.platformManager &&
                ui.player && ui.backButton && ui.resetButton && ui.audioButton && ui.vibrationButton &&
                ui.rateUsButton && ui.inGameScoreCanvasGroup && ui.startPanelCanvasGroup &&
                ui.rateUsBackgroundImage);
    EXPECT_FALSE(ui.menuElements.empty());
    EXPECT_FALSE(ui.titleElements.empty());
    EXPECT_FALSE(ui.inPlayElements.empty());
    EXPECT_FALSE(ui.skinsPopupElements.empty());
}

TEST_F(InterfaceLayout, TheSkeletonViewsCarryTheAnimationsTheScreensPlayByName) {
    UIManager& ui = Screens();
    const struct {
        // Refers to the field inside UIManager, which outlives this table.
        const Ref<SkeletonGraphic>& view;
        std::vector<const char*> names;
    } cases[] = {{ui.titleAnimation, {"start", "idle", "end", "Left", "Right"}},
                 {ui.bestScoreAnimation, {"Start", "Idle", "end"}},
                 {ui.newBestScoreAnimation, {"New Best Start", "New Best Idle"}}};
    // Spelling is part of the check: the title has "start" where the best score has "Start". The
    // view and its data are asserted first because the lookups go through them.
    for (const auto& c : cases) {
        ASSERT_TRUE(c.view);
        const SkeletonData* data = c.view->skeletonData.get();
        ASSERT_NE(data, nullptr);
        for (const char* name : c.names) {
            EXPECT_NE(data->FindAnimation(name), nullptr) << name;
        }
    }
}

// googletest builds a fresh fixture for each test and shape, so showing and resizing everything in
// one run leaves nothing behind for the next.
class InterfaceLayoutAt : public InterfaceLayout, public ::testing::WithParamInterface<Aspect> {};

TEST_P(InterfaceLayoutAt, EveryControlIsAFingerWideOnTheScreenAndClearOfTheBanner) {
    ShowEverything(GetParam().width, GetParam().height);
    const glm::vec2 screen = ReferenceScreen();
    int controls = 0;
    for (Button* button : Buttons()) {
        const RectTransform* rect = button->Owner().GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr) << button->Owner().name;
        const ReferenceRect place = RectOf(*rect);
        // Skipped before it is counted: such a field reaches down to the bottom edge and would
        // fail the banner check below.
        if (CoversScreen(place)) {
            continue;
        }
        const std::string name = button->Owner().name;
        ++controls;
        // The shorter side decides, so a wide but flat button does not pass on its width.
        EXPECT_GE(std::min(place.Size().x, place.Size().y), kit::kMinTouch - 0.5f) << name;
        EXPECT_GE(place.min.x, -0.5f) << name;
        EXPECT_LE(place.max.x, screen.x + 0.5f) << name;
        EXPECT_LE(place.max.y, screen.y + 0.5f) << name;
        // y grows upwards, so it is the lower edge that has to clear the banner strip.
        EXPECT_GE(place.min.y, kit::kBannerHeight - 0.5f) << name;
    }
    // Without a floor on the count, a scene that yields no buttons would pass with nothing
    // checked.
    EXPECT_GE(controls, 25) << "every screen's controls were measured";
}

// The cross-promotion panel and the best score beside it both fit: neither the best score's nor the new
// best's parts reach into the panel, and the panel stays on the screen.
TEST_P(InterfaceLayoutAt, TheCrossPromoPanelAndTheBestScoreFitSideBySide) {
    ShowEverything(GetParam().width, GetParam().height);
    const AdsManager& ads = *scene.FindObjectOfType<AdsManager>(true);
    const ReferenceRect panel = RectOf(*ads.largeCrossPromoObject);
    EXPECT_GE(panel.min.x, -0.5f);
    EXPECT_GE(panel.min.y, kit::kBannerHeight);
    std::vector<RectTransform*> rects;
    scene.FindObjectsOfType(rects, true);
    int parts = 0;
    for (const RectTransform* rect : rects) {
        // The parts of the end screen's two blocks, in the best-score display.
        const Transform* block = rect->GetTransform().Parent();
        // Picks exactly the grandchildren of the display; the blocks themselves and pieces nested
        // deeper are not compared. A rect without a parent has no block, hence the null test.
        const Transform* display = block != nullptr ? block->Parent() : nullptr;
        if (display != nullptr && display->Owner().name == "Best Score Display") {
            ++parts;
            // Overlaps compares strictly, so a part that only touches the panel's edge passes.
            EXPECT_FALSE(panel.Overlaps(RectOf(*rect))) << rect->Owner().name;
        }
    }
    // The display is found by its name, so a rename would leave the loop with nothing to compare;
    // this count catches that.
    EXPECT_GE(parts, 5);
}

// The fans open upwards from their buttons: every sub-button's open place stays on the screen.
TEST_P(InterfaceLayoutAt, TheFannedSubButtonsOpenInsideTheScreen) {
    ShowEverything(GetParam().width, GetParam().height);
    UIManager& ui = Screens();
    const glm::vec2 screen = ReferenceScreen();
    const struct {
        const std::vector<Ref<RectTransform>>& subs;
        float radius;
    } fans[] = {{ui.settingsSubButtonRects, 180.0f}, {ui.socialSubButtonRects, 200.0f}};
    for (const auto& fan : fans) {
        const int count = static_cast<int>(fan.subs.size());
        for (int k = 0; k < count; ++k) {
            // Places the buttons 45 degrees apart, evenly about straight up. With three, the first
            // stands at 90 + 2 × 22.5 = 135 degrees, the next at 90 and 45; at radius 180 the
            // offsets are about (-127, 127), (0, 180) and (127, 127).
            const float degrees =
                90.0f + static_cast<float>(count - 1) * 22.5f - static_cast<float>(k) * 45.0f;
            const glm::vec2 offset =
                fan.radius * glm::vec2(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
            // This is the closed place; the offset is added to it instead of moving the button.
            // The bottom edge goes unchecked because, with three buttons, each offset points
            // upwards.
            const ReferenceRect place = RectOf(*fan.subs[static_cast<size_t>(k)]);
            EXPECT_GE(place.min.x + offset.x, 0.0f) << fan.subs[static_cast<size_t>(k)]->Owner().name;
            EXPECT_LE(place.max.x + offset.x, screen.x) << fan.subs[static_cast<size_t>(k)]->Owner().name;
            EXPECT_LE(place.max.y + offset.y, screen.y);
        }
    }
}

// The shape's name becomes the end of the test's name, where googletest accepts only letters,
// digits and underscores and wants no duplicates.
INSTANTIATE_TEST_SUITE_P(Screens, InterfaceLayoutAt, ::testing::ValuesIn(kScreenShapes),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rimshot::testing
