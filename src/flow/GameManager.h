#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace rimshot {

class AdsManager;
class PlatformManager;
class SceneObject;
class UIManager;

// Drives one run: starts it (the start sequence), ends it, and restarts the game by reloading the scene.
class GameManager : public Component {
public:
    static Ref<GameManager> instance;

    static constexpr int kTargetFrameRate = 60;

    // Authored references.
    Ref<SceneObject> panelStart;
    Ref<UIManager> uiManager;
    Ref<PlatformManager> platformManager;
    Ref<AdsManager> adsManager;

    void OnCreate() override;

    // Bound to the menu's start control: hides the start panel and runs the start sequence.
    void StartGame();
    // Dismisses the menu, fills the field and shoots the first wire; the mode stays Menu throughout.
    Routine InitiateStartSequence();
    // Ends the run: mode End, ads, easier difficulty, then the end screen.
    void EndGame();
    // Bound to the end screen's restart control: reloads the scene after this frame.
    void Restart();

private:
    void ReportLostRun();
};

} // namespace rimshot
