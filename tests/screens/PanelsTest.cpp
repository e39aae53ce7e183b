/*
 * Opens and closes the menu's panels through their real controls and checks positions, labels,
 * stored values and opened addresses at chosen moments. Times matter throughout: Seconds advances
 * the scene to a point before, during or after a movement or fade. Tests with several cases reset
 * what the previous case left, by reloading the scene or by clearing preferences and the list of
 * opened addresses. Player and progress data are set directly, and the interface is then updated
 * or given time to react.
 */
#include "ScreensFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/WallClock.h"
#include "screens/ScreenRules.h"

#include <chrono>

namespace rimshot::testing {
namespace {

using namespace std::chrono_literals;

constexpr float kNear = 0.5f; // interface units

// Names one fanning panel by pointers to UIManager members, so that a single test body runs for
// both settings and social. The panel's name serves to check whether it shows and also to press
// it, which closes it.
struct Fan {
    const char* opener;
    const char* panelName;
    std::vector<Ref<RectTransform>> UIManager::*subButtons;
    Ref<RectTransform> UIManager::*button;
    float radius;
};

using Panels = ScreensTest;

TEST_F(Panels, SubButtonsFanOutFromTheirButtonLastFirstAndReturnFirstFirst) {
    const Fan fans[] = {
        {"settingsButtonRect", "settingsPanel", &UIManager::settingsSubButtonRects,
         &UIManager::settingsButtonRect, UIManager::kSettingsFanRadius},
        {"socialButtonRect", "socialPanel", &UIManager::socialSubButtonRects, &UIManager::socialButtonRect,
         UIManager::kSocialFanRadius},
    };
    Seconds(0.6f);
    for (const Fan& fan : fans) {
        SCOPED_TRACE(fan.panelName);
        const std::vector<Ref<RectTransform>>& subs = Ui().*fan.subButtons;
        const int n = static_cast<int>(subs.size());
        // With a single sub-button the first and the last would be the same one, and the checks on
        // their order would contradict each other.
        ASSERT_GE(n, 2);
        // Taken before the panel opens, because each sub-button's target is its resting place plus
        // its own fan offset.
        std::vector<glm::vec2> rest;
        for (const Ref<RectTransform>& sub : subs) {
            rest.push_back(sub->AnchoredPosition());
        }
        harness.PressAndStep(fan.opener);
        EXPECT_TRUE(Shows(fan.panelName));
        // The last one starts after 0.1 s, the first after n × 0.1 s.
        Seconds(0.15f);
        EXPECT_NE(subs.back()->AnchoredPosition(), rest.back());
        EXPECT_EQ(subs.front()->AnchoredPosition(), rest.front());
        // Leaves even the first sub-button time to arrive. With three of them it starts 0.3 s
        // after the press and is checked at 0.65 s.
        Seconds(0.2f + 0.1f * static_cast<float>(n));
        for (int k = 0; k < n; ++k) {
            const glm::vec2 expected = rest[static_cast<size_t>(k)] + FanOffset(k, n, fan.radius);
            EXPECT_NEAR(subs[static_cast<size_t>(k)]->AnchoredPosition().x, expected.x, kNear) << k;
            EXPECT_NEAR(subs[static_cast<size_t>(k)]->AnchoredPosition().y, expected.y, kNear) << k;
        }
        EXPECT_FLOAT_EQ(Ui().startPanelCanvasGroup->alpha, 0.0f)
            << "the start panel fades while a panel is open";

        // A copy of where the last sub-button came to rest, used to show that it has not moved
        // while the first is already on its way.
        const glm::vec2 open = subs.back()->AnchoredPosition();
        harness.PressAndStep(std::string(fan.panelName));
        // The first one leaves at once, the last after (n - 1) × 0.1 s.
        Seconds(0.05f);
        EXPECT_NE(subs.front()->AnchoredPosition(), rest.front() + FanOffset(0, n, fan.radius));
        EXPECT_EQ(subs.back()->AnchoredPosition(), open);
        EXPECT_TRUE(Shows(fan.panelName)) << "a panel fading out is still up";
        // With three sub-buttons the last starts back after 0.2 s and is checked about 0.95 s
        // after the press.
        Seconds(0.6f + 0.1f * static_cast<float>(n));
        // On closing they gather at the position of the button that opened them.
        const glm::vec2 home = (Ui().*fan.button)->AnchoredPosition();
        for (const Ref<RectTransform>& sub : subs) {
            EXPECT_NEAR(sub->AnchoredPosition().x, home.x, kNear);
            EXPECT_NEAR(sub->AnchoredPosition().y, home.y, kNear);
        }
        EXPECT_FALSE(Shows(fan.panelName));
        // The start panel fades back in after the panel has gone, and must be fully visible again
        // before the next fan is opened.
        Seconds(0.6f);
        EXPECT_FLOAT_EQ(Ui().startPanelCanvasGroup->alpha, 1.0f);
    }
}

TEST_F(Panels, TheResetButtonShowsWhetherAResetIsOpen) {
    // From level 30 the button can be pressed and shows only the level. Below that it is locked
    // and shows the progress, as in 12/30.
    const struct {
        int level;
        bool available;
        const char* label;
    } cases[] = {{30, true, "Lvl. 30"}, {12, false, "Lvl. 12/30"}};
    for (const auto& c : cases) {
        Difficulty().playerData.currentLevel = c.level;
        // Called after the level is set, since the button's state and label are worked out from it
        // here.
        Ui().ToggleResetButton();
        const Button& reset = *Ui().resetButton;
        EXPECT_EQ(reset.Interactable(), c.available) << c.label;
        EXPECT_EQ(reset.Owner().GetComponentInChildren<UiText>(true)->text, c.label);
        EXPECT_EQ(Ui().lockImage->sprite, c.available ? Ui().resetSprite : Ui().lockSprite) << c.label;
    }
}

TEST_F(Panels, TheResetPopupComesAndGoesWithItsControls) {
    // Level 30 makes the reset available; otherwise the button could not be pressed to open the
    // popup.
    Difficulty().playerData.currentLevel = 30;
    Ui().ToggleResetButton();
    Seconds(0.6f);
    OpenSettings();
    harness.PressAndStep("resetButton");
    EXPECT_TRUE(Shows("resetPopup"));
    harness.PressAndStep("resetCancel");
    EXPECT_FALSE(Shows("resetPopup"));
    // Cancelling only closes the popup, so the game is still in the menu.
    EXPECT_EQ(GameState::Mode, GameMode::Menu);
}

TEST_F(Panels, TheMenuPromptsForARatingMoreThanADayAfterTheLastPrompt) {
    // The first two cases lie on either side of 24 hours. The third is well past it, but a rating
    // already given keeps the prompt away.
    const struct {
        const char* name;
        std::chrono::system_clock::duration since;
        int rated;
        bool prompts;
    } cases[] = {
        {"23 hours", 23h, 0, false},
        {"24 hours and a minute", 24h + 1min, 0, true},
        {"rated, two days", 48h, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The prompt belongs to the start of the menu, so each case loads it anew. The preference
        // and the date are set after the reload and before the 0.9 s in which the prompt may
        // appear.
        GetScene().RequestReload();
        harness.Step();
        GetScene().prefs.SetInt(PrefsKeys::Rated, c.rated);
        const auto last = WallClockNow() - c.since;
        ProgressManager::ProgressData().LastRateUsShowDateTime = last;
        Seconds(0.9f);
        EXPECT_EQ(Shows("rateUsCanvasGroup"), c.prompts);
        const auto stored = ProgressManager::ProgressData().LastRateUsShowDateTime;
        if (c.prompts) {
            // The old date was more than 24 hours back, so a date within the last minute can only
            // have been stored by this prompt. Without a prompt the date must stay exactly as it
            // was.
            EXPECT_GT(stored, WallClockNow() - 1min) << "the moment of this prompt is stored";
        } else {
            EXPECT_EQ(stored, last);
        }
    }
}

TEST_F(Panels, StarsRateAndFiveOpenTheStorePage) {
    // Confirming without stars rates nothing, four stars count as a rating but open no page, and
    // five do both.
    const struct {
        int stars;
        bool rated;
        bool opensStore;
    } cases[] = {{0, false, false}, {4, true, false}, {5, true, true}};
    Seconds(0.6f);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stars << " stars");
        // The case before may have left a rating and an opened address, which would make the
        // checks below pass or fail wrongly.
        GetScene().prefs.DeleteKey(PrefsKeys::Rated);
        opened.clear();
        OpenSettings();
        harness.PressAndStep("rateUsButton");
        Seconds(0.4f);
        ASSERT_TRUE(Shows("rateUsCanvasGroup"));
        if (c.stars > 0) {
            // The hearts count from 0, so four stars means pressing heart 3, and hearts 0 to 3
            // must then be active.
            harness.PressAndStep("rateUsHeartGameobjects[" + std::to_string(c.stars - 1) + "]");
        }
        EXPECT_EQ(Ui().starsSelected, c.stars);
        for (size_t i = 0; i < Ui().rateUsHeartGameobjects.size(); ++i) {
            EXPECT_EQ(Ui().rateUsHeartGameobjects[i]->ActiveSelf(), static_cast<int>(i) < c.stars) << i;
        }
        harness.PressAndStep("rateUsConfirm");
        EXPECT_EQ(GetScene().prefs.HasKey(PrefsKeys::Rated), c.rated);
        EXPECT_EQ(opened, c.opensStore ? std::vector<std::string>{Ui().externalAddresses.store}
                                       : std::vector<std::string>{});
        // The stars are forgotten only at the end of the fade, so the count is read after it.
        Seconds(0.4f);
        EXPECT_FALSE(Shows("rateUsCanvasGroup"));
        EXPECT_EQ(Ui().starsSelected, 0) << "the panel forgets its stars once it has faded out";
    }
}

TEST_F(Panels, TheSocialSubButtonsOpenTheMakersPages) {
    const ExternalAddresses& addresses = Ui().externalAddresses;
    // Checks the addresses against the allowed ones first, including the store's, which no button
    // in this test opens.
    for (const std::string* address :
         {&addresses.twitter, &addresses.facebook, &addresses.instagram, &addresses.store}) {
        EXPECT_TRUE(ExternalAddress::IsAllowed(*address)) << *address;
    }
    Seconds(0.6f);
    harness.PressAndStep("socialButtonRect");
    // Pressed one after another straight after opening, without waiting for the fan to spread. The
    // addresses must be opened in the same order as the buttons.
    for (int k = 0; k < 3; ++k) {
        harness.PressAndStep("socialSubButtonRects[" + std::to_string(k) + "]");
    }
    EXPECT_EQ(opened, (std::vector<std::string>{addresses.twitter, addresses.facebook, addresses.instagram}));
}

} // namespace
} // namespace rimshot::testing
