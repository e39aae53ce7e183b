#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tween.h"

#include <functional>
#include <vector>

namespace rimshot {

class AdsManager;
class AnimationEntry;
class Button;
class CanvasGroup;
class Heart;
class ParticleSystem;
class PlatformManager;
class Player;
class Scene;
class SceneObject;
class SkeletonGraphic;
class Slider;
class UiText;

// Drives the screens: the menu, the hand-over to play, the in-game display (score, level bar, hearts),
// the level-up screen and the end screen. For now only what the core loop needs; the panels, the skins
// screen and the interface animations come later and their operations only log.
class UIManager : public Component {
public:
    using Template = std::function<SceneObject&(Scene&)>;

    static Ref<UIManager> instance;

    // Seconds of game time the screens take to come and go.
    static constexpr float kToggleSeconds = 0.5f;
    static constexpr float kEndFadeSeconds = 1.0f;
    static constexpr float kLevelBarSeconds = 0.3f;
    // The best-progress flag never stands beyond the bar position of the required score.
    static constexpr float kMaxProgressFlag = 0.82f;
    // From this level progress on the end screen shows the percent line.
    static constexpr float kPercentLineFrom = 0.6f;

    // Authored. Element lists whose graphics take touches only while their screen is shown.
    std::vector<Ref<SceneObject>> menuElements;
    std::vector<Ref<SceneObject>> titleElements;
    std::vector<Ref<SceneObject>> inPlayElements;

    // Authored: the in-game display.
    Ref<Player> player;                          // the character, whose Health the hearts show
    Ref<SceneObject> livesGrid;                  // interface element with a GridLayout: the hearts' parent
    std::vector<Ref<Heart>> hearts;              // run time: the hearts shown, in creation order
    Template heartPrefab;                        // builds one heart: a HeartTemplate's Build
    Ref<ParticleSystem> lostHeartParticleSystem; // one particle where a life is lost
    Ref<UiText> levelCurrentText;                // level number at the bar's left end
    Ref<UiText> levelNextText;                   // level number at its right end
    Ref<UiText> scoreText;                       // best score on the menu
    Ref<UiText> scoreInGameText;                 // score during play
    Ref<CanvasGroup> inGameScoreCanvasGroup;     // fades the in-game score
    Ref<UiText> scoreInGameShadowText;           // shadow copy of the in-game score
    Ref<UiText> scoreEndGameText;                // the run's score on the end screen
    Ref<Slider> levelSlider;                     // the level bar, 0 to 1
    Ref<Slider> maxProgressSlider;               // the best-progress flag on the bar; inactive at load
    Tween tweener;                               // run time: the level bar's tween, auto-kill off

    // Authored: the end screen.
    Ref<CanvasGroup> endCanvasGroup;        // on canvasEndGame
    Ref<SceneObject> panelEnd;              // carries the restart Button, non-interactable at load
    Ref<SceneObject> endNewBestScoreVisual; // inactive at load
    Ref<SceneObject> endBestScoreVisual;    // inactive at load
    Ref<UiText> lastBestScore;              // inside endBestScoreVisual
    Ref<Slider> levelEndSlider;
    Ref<UiText> levelEndCurrentText;
    Ref<UiText> levelEndNextText;
    Ref<UiText> levelEndPercentText; // its object inactive at load
    Ref<SceneObject> endPopupPanel;  // carries a UiImage
    bool DidUnlockNewSkin = false;   // run time

    // Authored: the level-up screen. Its resume control's OnClick is bound to ResumeFromLevelUp.
    Ref<UiText> passedLevelText;
    Ref<SceneObject> backgroundGameobject; // inactive at load
    Ref<UiText> passedLevelScoreText;

    // Authored: the rest.
    Ref<PlatformManager> platformManager;
    Ref<SceneObject> panelPlay;  // the menu's play panel; its Button starts the run
    Ref<Button> audioButton;     // the menu's sound switch
    Ref<Button> vibrationButton; // the menu's vibration switch
    Ref<SceneObject> canvasMenu;
    Ref<SceneObject> canvasSkins;
    Ref<SceneObject> canvasInGame;  // inactive at load
    Ref<SceneObject> canvasEndGame; // inactive at load
    Ref<SceneObject> canvasTitle;
    Ref<SceneObject> canvasLevelUp; // inactive at load
    Ref<SkeletonGraphic> titleAnimation;
    Ref<SkeletonGraphic> bestScoreAnimation;
    Ref<SkeletonGraphic> newBestScoreAnimation;

    Ref<AdsManager> adsManager; // found at creation

    void OnCreate() override;
    // Opens the menu, creates the level bar's tween and sets the tweens' auto-play.
    void OnStart() override;
    void OnDisable() override;

    // Screen flow.
    Routine ToggleMenuUI(bool show);
    Routine ToggleInGameUI(bool show);
    // Hands over from the menu to play; the game manager runs it and waits for it.
    Routine TurnOffUIGameStart();
    // Shows the end screen; the game manager runs it.
    Routine InitiateEndSequence();
    void ToggleEndPopup(bool show);
    // Reloads the scene (after the player reset).
    void RestartWithEndPopup();
    // What the back key does.
    void EscapeButtonPressed();

    // In-game display.
    void UpdateScoreText();
    void UpdateLevelSlider();
    void UpdateLevelText();
    void SetMaxProgressFlag(float maxProgress);
    // Builds the hearts from the character's Health: two lives a heart, a half heart last.
    void GenerateLives();
    // Empties one life in the last heart that still has one.
    void LoseLife();
    void ShowLevelUpUI();
    void ResumeFromLevelUp();

    // Completion handlers of the interface's skeleton animations.
    void OnMenuTitleAnimationComplete(const AnimationEntry& entry);
    void OnBestScoreStartAnimationComplete(const AnimationEntry& entry);
    void OnNewBestScoreStartAnimationComplete(const AnimationEntry& entry);

private:
    void ToggleGroup(const std::vector<Ref<SceneObject>>& elements, bool show);
    void CreateHeart(int lives);
    void CreateLevelBarTween();
    void ShowEndScores();
    void ShowEndLevel();
    void SetPanelEndInteractable(bool interactable);
    void SetPanelPlayInteractable(bool interactable);
};

} // namespace rimshot
