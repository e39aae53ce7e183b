#pragma once

#include "content/ContentFiles.h"
#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "platform/core/Scene.h"
#include "platform/device/ExternalAddress.h"
#include "progress/DifficultyManager.h"
#include "progress/PrefsKeys.h"
#include "progress/ProgressManager.h"
#include "screens/UIManager.h"
#include "skins/SkinManager.h"
#include "support/Harness.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace rimshot::testing {

// The real game scene on its menu, for a player who has finished the tutorial, with the screens' state at
// hand: what `screens` lists, the managers, and time in seconds. Addresses opened are collected, not opened.
class ScreensTest : public ::testing::Test {
protected:
    ScreensTest() {
        previousOpener = ExternalAddress::SetOpener([this](const std::string& address) {
            opened.push_back(address);
            return true;
        });
        GetScene().prefs.SetInt(PrefsKeys::TutorialPlayed, 1);
        harness.Step();
    }
    ~ScreensTest() override {
        ExternalAddress::SetOpener(previousOpener);
        // What crosses a reload must not reach the next test.
        UIManager::skinsAreOpen = false;
        UIManager::lastUnlockedSkinAsset = nullptr;
        UIManager::lastUnlockedSkinDescription.clear();
    }

    Scene& GetScene() { return harness.GetScene(); }
    UIManager& Ui() { return *UIManager::instance; }
    DifficultyManager& Difficulty() { return *DifficultyManager::instance; }
    GameManager& Game() { return *GameManager::instance; }
    SkinManager& Skins() { return *GetScene().FindObjectOfType<SkinManager>(true); }
    // The catalogue's first skin with this kind of challenge.
    static SkinScriptableObject FirstSkinOf(Challenges kind) {
        for (const SkinScriptableObject& skin : GameContent::Get().skins) {
            if (skin.challenge.challengeType == kind) {
                return skin;
            }
        }
        return {};
    }

    void Seconds(float seconds) { harness.Step(std::lround(seconds * 60.0f)); }
    std::vector<std::string> Shown() const {
        return harness.State()["screens"].get<std::vector<std::string>>();
    }
    bool Shows(const std::string& name) const {
        const std::vector<std::string> shown = Shown();
        return std::find(shown.begin(), shown.end(), name) != shown.end();
    }
    // Booster-chain landings score 3 each.
    void ScoreUpTo(int score) {
        while (Difficulty().CurrentScore() < score) {
            Difficulty().AddScore();
        }
    }
    // From the menu: the play panel takes taps once the menu has come in; the in-game screen is in a
    // second later.
    void StartRun() {
        Seconds(0.6f);
        harness.PressAndStep("panelPlay");
        Seconds(1.2f);
    }
    // The run ends as a lost last life ends it; the end screen is up half a second later.
    void EndRun() {
        Game().EndGame();
        Seconds(0.6f);
    }
    // The reset and rate-us buttons sit in the settings panel's fan.
    void OpenSettings() {
        harness.PressAndStep("settingsButtonRect");
        Seconds(0.6f);
    }
    // Completes the level as the finish line does; the level-up screen shows.
    void CompleteLevel() {
        ScoreUpTo(12);
        Difficulty().LevelEnd();
        Difficulty().LevelUp();
    }

    LogCapture log;
    Harness harness;
    std::vector<std::string> opened;

private:
    ExternalAddress::Opener previousOpener;
};

} // namespace rimshot::testing
