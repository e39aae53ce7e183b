/*
 * Checks which element a tap would reach on the running scene by asking the event system at chosen
 * points, without clicking anything. At turns reference points into screen pixels, and IsWithin
 * then tells whether the element found belongs to the expected panel: the play panel on the open
 * menu, or the popup just opened above it.
 */
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "screens/UIManager.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace rimshot::testing {
namespace {

// What a finger meets on the real game scene, settled on its menu.
class TouchTargets : public ::testing::Test {
protected:
    // Sixty steps let the menu come to rest, so the hit tests do not meet elements still on the
    // move.
    TouchTargets() { harness.Step(60); }

    Scene& GetScene() { return harness.GetScene(); }
    UIManager& Screens() { return *GetScene().FindObjectOfType<UIManager>(); }

    // The element under a point of the reference rectangle (origin bottom left), or null.
    SceneObject* At(glm::vec2 reference) {
        const float scale = Canvas::ScaleFactor(GetScene().screen);
        return EventSystem::Current(GetScene())->ElementAt(reference * scale);
    }

    // A tap that meets nothing gives null, which counts as outside and fails the expectation with
    // "nothing" in its message.
    static bool IsWithin(const SceneObject* element, const SceneObject* ancestor) {
        return element != nullptr && ancestor != nullptr && element->transform.IsChildOf(ancestor->transform);
    }

    Harness harness;
};

// Points of the field that no control covers, at 9:16 (reference units from the bottom left).
constexpr glm::vec2 kOpenField[] = {{540.0f, 1100.0f}, {100.0f, 900.0f}, {980.0f, 700.0f}, {540.0f, 1250.0f}};
// Points beside the popups' boxes.
constexpr glm::vec2 kBesideBoxes[] = {{40.0f, 960.0f}, {1040.0f, 1400.0f}, {540.0f, 300.0f}};

TEST_F(TouchTargets, ATapAnywhereOnTheMenusFieldLandsOnThePlayPanel) {
    for (const glm::vec2 point : kOpenField) {
        SceneObject* element = At(point);
        EXPECT_TRUE(IsWithin(element, Screens().panelPlay.Get()))
            << point.x << "," << point.y << ": " << (element ? element->name : std::string("nothing"));
    }
}

TEST_F(TouchTargets, TheRateUsPanelAndThePopupsTakeTheTapsBesideTheirControls) {
    UIManager& ui = Screens();
    // Functions rather than values, so each popup opens only in its own turn and its holder is
    // looked up after that.
    const struct {
        const char* name;
        std::function<void()> open;
        std::function<void()> close;
        std::function<const SceneObject*()> holder;
    } cases[] = {
        {"rate us", [&] { ui.RateUsShow(); }, [&] { ui.RateUsHide(); },
         [&] { return &ui.rateUsCanvasGroup->Owner(); }},
        {"reset popup", [&] { ui.ToggleResetPopup(true); }, [&] { ui.ToggleResetPopup(false); },
         [&] { return ui.resetPopup.Get(); }},
        {"end popup",
         [&] {
             // The end canvas is inactive at load, so the popup's canvas and group are made
             // visible by hand before it opens.
             ui.canvasEndGame->SetActive(true);
             ui.endCanvasGroup->alpha = 1.0f;
             ui.ToggleEndPopup(true);
         },
         [&] { ui.ToggleEndPopup(false); }, [&] { return ui.endPopupPanel.Get(); }},
    };
    for (const auto& popup : cases) {
        popup.open();
        harness.Step(60);
        // These points lie outside the box, so a hit on the holder shows that the tap does not
        // fall through to the menu underneath.
        for (const glm::vec2 point : kBesideBoxes) {
            SceneObject* element = At(point);
            EXPECT_TRUE(IsWithin(element, popup.holder()))
                << popup.name << " at " << point.x << "," << point.y << ": "
                << (element ? element->name : std::string("nothing"));
        }
        popup.close();
        harness.Step(60);
    }
}

} // namespace
} // namespace rimshot::testing
