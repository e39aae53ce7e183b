/*
 * Tests the skins screen on the real scene in two ways: SkinsScreen checks what the skin manager
 * was given and how the challenge panel answers taps, and SkinsScreenAt measures the layout on
 * each screen shape. The tap test lets frames pass after each opening and closing before it goes
 * on. The layout tests start with OpenFullGrid, which sets the screen size, fills the grid and
 * forces scales and positions to their open state; they then measure in reference units against
 * Usable, the screen less the banner strip.
 */
#include "content/interface/InterfaceKit.h"
#include "content/interface/ReferenceRects.h"
#include "content/interface/SkinCells.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "screens/UIManager.h"
#include "skins/SkinManager.h"
#include "skins/SkinScriptableObject.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace rimshot::testing {
namespace {

// The real scene's skins screen and the skin manager its builder filled.
class SkinsScreen : public ::testing::Test {
protected:
    // Each test starts one step into the running scene, not on the scene as it was just built.
    SkinsScreen() { harness.Step(); }

    Scene& GetScene() { return harness.GetScene(); }
    UIManager& Screens() { return *GetScene().FindObjectOfType<UIManager>(true); }
    SkinManager& Skins() { return *GetScene().FindObjectOfType<SkinManager>(true); }

    // The lambda spells out its return type because a plain one would return the object by value
    // instead of passing the prefab's reference on.
    SceneObject& Instantiate(const std::function<SceneObject&(Scene&)>& prefab) {
        return GetScene().Instantiate([&](Scene& scene) -> SceneObject& { return prefab(scene); });
    }

    // The challenge box's control other than the video button.
    Button* CloseButton() {
        // Returns the first button under the box that is not the video button, or null when there
        // is none, which the caller asserts against.
        UIManager& ui = Screens();
        std::vector<Button*> buttons;
        ui.popupSubPanel->Owner().GetComponentsInChildren(buttons, true);
        for (Button* button : buttons) {
            if (button != ui.popupVideosButton.Get()) {
                return button;
            }
        }
        return nullptr;
    }

    // Null on either side counts as not within, so a hit test that met nothing can be passed
    // straight in.
    static bool IsWithin(const SceneObject* element, const SceneObject* ancestor) {
        return element != nullptr && ancestor != nullptr && element->transform.IsChildOf(ancestor->transform);
    }

    Harness harness;
};

TEST_F(SkinsScreen, TheSkinManagerGetsTheScreensGridTemplatesShadowAndHighlight) {
    SkinManager& skins = Skins();
    ASSERT_TRUE(skins.skinGrid);
    // Compared by identity: the manager has to fill the very grid that the screen shows.
    EXPECT_EQ(skins.skinGrid.Get(), Screens().skinsGrid.Get());
    EXPECT_NE(skins.skinGrid->GetComponent<GridLayout>(), nullptr);
    ASSERT_TRUE(skins.skinUnlockedPrefab);
    ASSERT_TRUE(skins.skinLockedPrefab);
    // The shadow plays the pictures' idle animation of every color set.
    ASSERT_NE(skins.shadowAsset, nullptr);
    EXPECT_EQ(skins.shadowAsset->look.kind, SkeletonKind::Shadow);
    EXPECT_NE(skins.shadowAsset->FindAnimation("1 idle"), nullptr);
    // The highlight stands beside the grid: the grid holds only the cells.
    ASSERT_TRUE(skins.selectionHighlightRect);
    const Transform& highlight = skins.selectionHighlightRect->GetTransform();
    // As a child of the grid, the highlight would be counted among the cells by OpenFullGrid and
    // the cell test, which take each child for one.
    EXPECT_FALSE(highlight.IsChildOf(skins.skinGrid->GetTransform()));
    EXPECT_EQ(highlight.Parent(), skins.skinGrid->GetTransform().Parent());
    EXPECT_EQ(highlight.LocalScale().x, 0.0f) << "hidden until the skins screen opens";
    // The unlock popup's and the end popup's skins stand on the same soft shadow.
    EXPECT_EQ(Screens().inGamePopupSkinShadow->skeletonData, skins.shadowAsset);
    // The end popup has no field for its shadow, so it is looked for among the figures under the
    // skin's parent and recognised by the shared asset.
    const Transform* endPicture = Screens().unlockedSkin->GetTransform().Parent();
    std::vector<SkeletonGraphic*> endFigures;
    endPicture->Owner().GetComponentsInChildren(endFigures, true);
    EXPECT_TRUE(std::any_of(endFigures.begin(), endFigures.end(), [&](const SkeletonGraphic* figure) {
        return figure->skeletonData == skins.shadowAsset;
    }));
}

TEST_F(SkinsScreen, TheCellTemplatesHoldTheMarkAndTheButtonTheSkinManagerLooksFor) {
    SkinManager& skins = Skins();
    SceneObject& unlocked = Instantiate(skins.skinUnlockedPrefab);
    const SceneObject* mark = nullptr;
    // Only direct children are looked at, so a mark nested deeper would leave the pointer null and
    // fail the assertion.
    for (const Transform* child : unlocked.transform.Children()) {
        if (child->Owner().name == kit::kNotificationName) {
            mark = &child->Owner();
        }
    }
    ASSERT_NE(mark, nullptr) << "a direct child named " << kit::kNotificationName;
    EXPECT_FALSE(mark->ActiveSelf());
    EXPECT_EQ(unlocked.GetComponentInChildren<Button>(true), nullptr) << "the picture takes the taps";

    SceneObject& locked = Instantiate(skins.skinLockedPrefab);
    const Button* button = locked.GetComponentInChildren<Button>(true);
    ASSERT_NE(button, nullptr);
    // The whole cell is the button.
    Canvas::LayoutAll(GetScene());
    const RectTransform* cell = locked.GetComponent<RectTransform>();
    const RectTransform* face = button->GetComponent<RectTransform>();
    // Sizes are compared only after the layout pass, on rectangles it has worked out. Equal sizes
    // mean that no edge of the cell is left without a button.
    EXPECT_EQ(cell->Rect().Size(), face->Rect().Size());
}

TEST_F(SkinsScreen, TheChallengePanelClosesOnItsShadeAndItsCloseButtonButNotOnItsBox) {
    UIManager& ui = Screens();
    ui.ToggleSkins(true);
    // Gives the opening time to play out, so that the taps meet the screen at rest.
    harness.Step(90);
    // Lives outside the loop, so the same skin stays valid through each opening and closing.
    SkinScriptableObject skin;
    skin.id = 99;
    skin.challenge = {Challenges::GameStartCount, 50, "START 50 GAMES"};
    skin.requiredRewardedVideoCount = 3;
    // Points are written in reference units while ElementAt works in screen pixels, so each one is
    // multiplied by this.
    const float scale = Canvas::ScaleFactor(GetScene().screen);
    const EventSystem& events = *EventSystem::Current(GetScene());
    const SceneObject* shade = &ui.popupPanel->Owner();
    // A point of the shade, or (none) the box's close button.
    const struct {
        const char* how;
        glm::vec2 point; // reference units from the bottom left
    } closers[] = {{"the shade above the box", {540.0f, 1700.0f}},
                   {"the shade beside the box", {30.0f, 960.0f}},
                   {"the close button", {-1.0f, -1.0f}}};
    for (const auto& closer : closers) {
        // The panel is opened afresh for each closer, because the round before ended with it
        // closed.
        ui.TurnOnChallengePanel(skin);
        harness.Step(40);
        ASSERT_TRUE(ui.isPopupOpen);
        // The box's middle takes the tap without closing anything.
        const SceneObject* onBox = events.ElementAt(glm::vec2(540.0f, 960.0f) * scale);
        EXPECT_TRUE(IsWithin(onBox, &ui.popupSubPanel->Owner())) << (onBox ? onBox->name : "nothing");
        // IsWithin follows parents, so this also keeps the box out of the shade's own branch;
        // otherwise a hit on the box would pass for a hit on the shade.
        EXPECT_FALSE(IsWithin(onBox, shade));
        Button* button = CloseButton();
        // A negative x means that there is no point to test: the close button found above is
        // clicked directly. For the shade, the button is taken from whatever element the point
        // really meets.
        if (closer.point.x >= 0.0f) {
            SceneObject* hit = events.ElementAt(closer.point * scale);
            // Has to be an assertion: it also fails on a null hit, which the next line would
            // dereference.
            ASSERT_TRUE(IsWithin(hit, shade)) << closer.how << ": " << (hit ? hit->name : "nothing");
            button = hit->GetComponent<Button>();
        }
        ASSERT_NE(button, nullptr) << closer.how;
        button->Click();
        // Checked straight after the click, so the flag has to drop at once and not when the
        // closing animation ends.
        EXPECT_FALSE(ui.isPopupOpen) << closer.how;
        // Lets the closing finish before the next round opens the panel again.
        harness.Step(40);
    }
}

// The grid full to its capacity, the back button and the challenge box, laid out on a screen of each
// shape with the title in its skins-screen corner.
class SkinsScreenAt : public SkinsScreen, public ::testing::WithParamInterface<Aspect> {
protected:
    // Returns void because googletest's fatal assertions need that. The order matters: the screen
    // size first, then the cells and scales, and the layout last, so that it works on the final
    // state.
    void OpenFullGrid() {
        GetScene().screen.width = GetParam().width;
        GetScene().screen.height = GetParam().height;
        UIManager& ui = Screens();
        ui.canvasSkins->SetActive(true);
        Transform& grid = ui.skinsGrid->GetTransform();
        const size_t capacity = static_cast<size_t>(kit::kSkinColumns * kit::kSkinRows);
        ASSERT_LE(grid.Children().size(), capacity) << "the authored skins fit the grid";
        // Tops the grid up by alternating the two templates on the index. With 10 authored skins
        // and room for 12, cell 10 would be a locked one and cell 11 an unlocked one.
        for (size_t i = grid.Children().size(); i < capacity; ++i) {
            SkinManager& skins = Skins();
            Instantiate(i % 2 == 0 ? skins.skinLockedPrefab : skins.skinUnlockedPrefab)
                .transform.SetParent(&grid, false);
        }
        // Runs after the filling, so authored and added cells alike are at full scale; a cell left
        // at zero would measure as having no size.
        for (Transform* cell : grid.Children()) {
            cell->SetLocalScale(glm::vec3(1.0f));
        }
        RectTransform& title = *ui.titleAnimation->GetComponent<RectTransform>();
        // The title as it stands on the skins screen, come in from above and moved to its corner.
        title.SetAnchors(UIManager::kSkinsTitleAnchor, UIManager::kSkinsTitleAnchor);
        // The offset counts from the anchors set just before, so zero puts the title exactly on
        // its corner.
        title.SetAnchoredPosition(glm::vec2(0.0f));
        title.GetTransform().SetLocalScale(UIManager::kSkinsTitleScale);
        ui.backButton->GetTransform().SetLocalScale(glm::vec3(1.0f));
        // The box is brought to full scale as well, since the challenge box test measures it
        // without opening the panel.
        ui.popupSubPanel->GetTransform().SetLocalScale(glm::vec3(1.0f));
        Canvas::LayoutAll(GetScene());
    }

    // The component's object must have a RectTransform, and the result is only as fresh as the
    // last layout.
    ReferenceRect RectOf(const Component& element) {
        return ReferenceRectOf(GetScene(), *element.GetComponent<RectTransform>());
    }

    // Above the banner strip, inside the screen.
    ReferenceRect Usable() {
        const glm::vec2 screen = ReferenceScreen(GetScene());
        return {{0.0f, kit::kBannerHeight}, screen};
    }
};

TEST_P(SkinsScreenAt, EveryCellIsAFingerWideInsideTheScreenAboveTheBannerAndClearOfTheCorners) {
    OpenFullGrid();
    UIManager& ui = Screens();
    const ReferenceRect back = RectOf(*ui.backButton);
    const ReferenceRect title = RectOf(*ui.titleAnimation);
    // Contains allows half a unit of slack on each side, while the size checks here allow none.
    EXPECT_TRUE(Usable().Contains(back));
    EXPECT_GE(back.Size().x, kit::kMinTouch);
    int cells = 0;
    for (const Transform* cell : ui.skinsGrid->GetTransform().Children()) {
        const ReferenceRect place = RectOf(*cell->Owner().GetComponent<RectTransform>());
        // The running number tells cells of the same template apart in a failure message, and the
        // same counter gives the total checked at the end.
        const std::string name = cell->Owner().name + " " + std::to_string(cells++);
        EXPECT_GE(std::min(place.Size().x, place.Size().y), kit::kMinTouch) << name;
        EXPECT_TRUE(Usable().Contains(place)) << name;
        EXPECT_FALSE(place.Overlaps(back)) << name;
        EXPECT_FALSE(place.Overlaps(title)) << name;
    }
    // An exact count shows that the grid was neither short of cells nor over its capacity when
    // measured.
    EXPECT_EQ(cells, kit::kSkinColumns * kit::kSkinRows);
}

TEST_P(SkinsScreenAt, TheChallengeBoxAndItsControlsFitTheScreen) {
    OpenFullGrid();
    UIManager& ui = Screens();
    EXPECT_TRUE(Usable().Contains(RectOf(*ui.popupSubPanel)));
    std::vector<Button*> buttons;
    ui.popupSubPanel->Owner().GetComponentsInChildren(buttons, true);
    ASSERT_GE(buttons.size(), 2u) << "the video button and a close button";
    for (const Button* button : buttons) {
        const ReferenceRect place = RectOf(*button);
        EXPECT_GE(std::min(place.Size().x, place.Size().y), kit::kMinTouch) << button->Owner().name;
        // The controls have to stay inside the box itself, which is stricter than staying on the
        // screen.
        EXPECT_TRUE(RectOf(*ui.popupSubPanel).Contains(place)) << button->Owner().name;
    }
}

// The unlock popup waits wholly off the screen (its box and every picture on it) and slides in whole.
TEST_P(SkinsScreenAt, TheUnlockPopupRestsOffTheScreenAndComesInWhole) {
    OpenFullGrid();
    UIManager& ui = Screens();
    RectTransform& popup = *ui.inGamePopup;
    // OpenFullGrid leaves this popup alone, so it still stands where it waits.
    EXPECT_EQ(popup.AnchoredPosition(), ui.cachedPosition);
    std::vector<RectTransform*> parts;
    popup.Owner().GetComponentsInChildren(parts, true);
    for (const RectTransform* part : parts) {
        // A right edge at or left of zero, give or take half a unit, puts the part beyond the left
        // side. Each part is tested because a picture may stick out past the box.
        EXPECT_LE(ReferenceRectOf(GetScene(), *part).max.x, 0.5f) << part->Owner().name;
    }
    popup.SetAnchoredPosition(glm::vec2(0.0f));
    // The popup was moved after the first layout, so the canvases are laid out again before it is
    // measured.
    Canvas::LayoutAll(GetScene());
    EXPECT_TRUE(Usable().Contains(RectOf(popup)));
    EXPECT_TRUE(Usable().Contains(RectOf(*ui.inGamePopupSkin)));
}

INSTANTIATE_TEST_SUITE_P(Screens, SkinsScreenAt, ::testing::ValuesIn(kScreenShapes),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rimshot::testing
