#include "screens/UIControls.h"

#include "flow/GameState.h"
#include "look/SfxManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/YesNoDialog.h"
#include "screens/UIManager.h"
#include "support/Harness.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace rimshot::testing {
namespace {

// The real game scene, settled on its menu.
class NamedControls : public ::testing::Test {
protected:
    NamedControls() { harness.Step(60); }

    Scene& GetScene() { return harness.GetScene(); }
    UIManager& Screens() { return *GetScene().FindObjectOfType<UIManager>(); }
    // Presses by name as the frame's input does, then runs the frame.
    void PressAndStep(const std::string& name) {
        GetScene().input.Press(name);
        UIControls::PressAll(GetScene());
        harness.Step();
    }

    LogCapture log;
    Harness harness;
};

TEST_F(NamedControls, EveryNameFindsItsButtonInTheGameScene) {
    // The question's buttons exist once a question has been asked.
    EXPECT_EQ(UIControls::Find(GetScene(), "dialogYes"), nullptr);
    Screens().ShowExitDialog();
    for (const std::string& name : UIControls::Names()) {
        // The stand-in SDKs' close controls exist while their views are up (tested with them).
        if (name == "adClose" || name == "leaderboardClose") {
            EXPECT_EQ(UIControls::Find(GetScene(), name), nullptr) << name;
            continue;
        }
        EXPECT_NE(UIControls::Find(GetScene(), name), nullptr) << name;
    }
    // One name for each control of the arrays.
    const std::vector<std::string> names = UIControls::Names();
    const auto count = [&names](const std::string& field) {
        return std::count_if(names.begin(), names.end(),
                             [&field](const std::string& name) { return name.starts_with(field + "["); });
    };
    EXPECT_EQ(count("settingsSubButtonRects"), static_cast<long>(Screens().settingsSubButtonRects.size()));
    EXPECT_EQ(count("socialSubButtonRects"), static_cast<long>(Screens().socialSubButtonRects.size()));
    EXPECT_EQ(count("rateUsHeartGameobjects"), static_cast<long>(Screens().rateUsHeartGameobjects.size()));
    EXPECT_EQ(UIControls::Find(GetScene(), "panelPlay"), Screens().panelPlay->GetComponent<Button>());
    EXPECT_EQ(UIControls::Find(GetScene(), "noSuchControl"), nullptr);
}

TEST_F(NamedControls, PressClicksAnActiveInteractableControl) {
    ASSERT_EQ(GameState::Mode, GameMode::Menu);
    const int audioBefore = GetScene().prefs.GetInt(SfxManager::kAudioKey, 0);
    // The sound switch sits in the settings panel.
    PressAndStep("settingsButtonRect");
    PressAndStep("audioButton");
    EXPECT_NE(GetScene().prefs.GetInt(SfxManager::kAudioKey, 0), audioBefore);
    PressAndStep("settingsPanel");
    harness.Step(60);
    PressAndStep("panelPlay");
    harness.Step(60);
    EXPECT_NE(GameState::Mode, GameMode::Menu);
}

TEST_F(NamedControls, PressOfAHiddenOrLockedControlDoesNothingAndSaysWhy) {
    struct Case {
        const char* name;
        bool showEndScreen; // the end screen up, its restart control not yet interactable
        const char* reason;
    };
    const Case cases[] = {
        {"panelEnd", false, "not active"},
        {"levelUpResume", false, "not active"},
        {"panelEnd", true, "not interactable"},
    };
    for (const Case& test : cases) {
        Screens().canvasEndGame->SetActive(test.showEndScreen);
        Screens().panelEnd->SetActive(test.showEndScreen);
        log.Clear();
        const Ref<UIManager> screens = &Screens();
        PressAndStep(test.name);
        harness.Step(30);
        // A restart would have rebuilt the scene; a resume would have left the menu.
        EXPECT_TRUE(screens) << test.name;
        EXPECT_TRUE(log.Contains(std::string("Press ") + test.name + ": the control is " + test.reason))
            << test.name;
        EXPECT_EQ(GameState::Mode, GameMode::Menu) << test.name;
    }
}

// While a view that takes every touch is up, a press reaches only its own controls, as a touch would.
TEST_F(NamedControls, APressBehindTheShownQuestionIsRefusedAndItsOwnAnswersWork) {
    Screens().ShowExitDialog();
    harness.Step();
    log.Clear();
    PressAndStep("panelPlay");
    harness.Step(60);
    EXPECT_EQ(GameState::Mode, GameMode::Menu);
    EXPECT_TRUE(log.Contains("Press panelPlay: the control is behind a view that takes every touch"));
    PressAndStep("dialogNo");
    EXPECT_FALSE(YesNoDialog::IsShownIn(GetScene()));
    PressAndStep("panelPlay");
    harness.Step(60);
    EXPECT_NE(GameState::Mode, GameMode::Menu) << "with the question gone the menu takes presses again";
}

} // namespace
} // namespace rimshot::testing
