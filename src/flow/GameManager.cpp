/*
 * Moves a run through its stages by calling the other managers in a fixed order. StartGame hides
 * the menu panel and launches a routine that waits for the interface to clear before it fills the
 * field, then counts and reports the start. EndGame switches the shared mode first, then handles
 * ads, difficulty, the end screen and the report. Each manager is looked up at the point of use,
 * and its step is skipped when it is absent.
 */
#include "flow/GameManager.h"

#include "field/PlatformManager.h"
#include "flow/GameState.h"
#include "look/SfxManager.h"
#include "platform/core/Scene.h"
#include "progress/DifficultyManager.h"
#include "progress/PrefsKeys.h"
#include "progress/ProgressManager.h"
#include "screens/UIManager.h"
#include "services/AdsManager.h"
#include "services/Analytics.h"

namespace rimshot {

Ref<GameManager> GameManager::instance;

namespace {

// The level being played, 0 when the scene has no difficulty manager.
int CurrentLevel() {
    DifficultyManager* difficulty = DifficultyManager::instance.Get();
    return difficulty == nullptr ? 0 : difficulty->CurrentLevel();
}

} // namespace

void GameManager::OnCreate() {
    instance = this;
    // The mode is static and outlives a scene reload, so without this a restarted game would still
    // be in End.
    GameState::Mode = GameMode::Menu;
    GetScene().time.targetFrameRate = kTargetFrameRate;
}

void GameManager::StartGame() {
    if (SceneObject* panel = panelStart.Get()) {
        panel->SetActive(false);
    }
    StartRoutine(InitiateStartSequence());
}

Routine GameManager::InitiateStartSequence() {
    if (SfxManager* sfx = SfxManager::instance.Get()) {
        sfx->ToggleMusicVolume(true);
    }
    // Run as a routine of this component, so that stopping the interface's routines leaves it going.
    if (UIManager* ui = uiManager.Get()) {
        // The field is not started until this routine finishes; with no interface there is no
        // wait.
        co_await ui->TurnOffUIGameStart();
    }
    if (PlatformManager* platforms = platformManager.Get()) {
        platforms->StartSequence();
    }
    ProgressManager::IncrementGameStart();
    if (Analytics* analytics = Analytics::instance.Get()) {
        analytics->LevelStart(CurrentLevel());
    }
    // Looked up again, because the pointer used before the wait could be stale by now.
    if (UIManager* ui = uiManager.Get()) {
        ui->UpdateScoreText();
    }
}

void GameManager::EndGame() {
    // Set before anything else, so taps stop firing wires: InputManager links only in Start and
    // Playing.
    GameState::Mode = GameMode::End;
    if (AdsManager* ads = adsManager.Get()) {
        ads->OnGameOver();
    }
    if (DifficultyManager* difficulty = DifficultyManager::instance.Get()) {
        difficulty->DecreaseDifficulty();
    }
    // A routine of this component: stopping the interface's routines does not end the end screen.
    if (UIManager* ui = uiManager.Get()) {
        StartRoutine(ui->InitiateEndSequence());
    }
    ReportLostRun();
}

void GameManager::ReportLostRun() {
    Analytics* analytics = Analytics::instance.Get();
    if (analytics == nullptr) {
        return;
    }
    analytics->LevelLost(CurrentLevel());
    // A key that was never stored reads as 0, so such a loss is reported both as a level loss and
    // a tutorial loss.
    if (GetScene().prefs.GetInt(PrefsKeys::TutorialPlayed, 0) == 0) {
        analytics->TutorialLose();
    }
}

void GameManager::Restart() {
    GetScene().RequestReload();
}

} // namespace rimshot
