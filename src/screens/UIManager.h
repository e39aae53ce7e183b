#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "screens/ExternalAddresses.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace rimshot {

class AdsManager;
class AnimationEntry;
class Button;
class CanvasGroup;
class Heart;
class ParticleSystem;
class RectTransform;
class SkeletonData;
class SkinManager;
class SkinScriptableObject;
struct Sprite;
class UiImage;
class PlatformManager;
class Player;
class Scene;
class SceneObject;
class SkeletonGraphic;
class Slider;
class UiText;

// Drives every screen: the menu and title, the in-game display (score, level bar, hearts), the level-up
// screen, the end screen with its popup, the settings and social panels, the reset popup, the rate-us
// panel, the exit question and the back key; the skins screen's fields and calls are here too. One class,
// several files: UIManager.cpp (creation, statics, wiring before the first frame, reload hooks),
// UIManagerFlow.cpp (menu, title, start and end of a run, end popup, restarts), UIManagerInGame.cpp
// (score, level bar, flag, hearts, level-up), UIManagerPanels.cpp (panels, reset, rate-us, addresses,
// back key, exit) and UIManagerSkins.cpp (the skins screen and unlock announcements).
class UIManager : public Component {
public:
    using Template = std::function<SceneObject&(Scene&)>;

    // Seconds of game time the screens take to come and go.
    static constexpr float kToggleSeconds = 0.5f;
    static constexpr float kEndFadeSeconds = 1.0f;
    static constexpr float kLevelBarSeconds = 0.3f;
    static constexpr float kLeaderboardFadeSeconds = 0.2f;
    // The best-progress flag never stands beyond the bar position of the required score.
    static constexpr float kMaxProgressFlag = 0.82f;
    // The menu's best level at which a level-up offers the rate-us panel.
    static constexpr int kRateUsLevel = 5;
    // The settings and social panels' fans.
    static constexpr float kSettingsFanRadius = 180.0f;
    static constexpr float kSocialFanRadius = 200.0f;
    // The title's place on the skins screen and on the menu.
    static constexpr glm::vec3 kSkinsTitleScale{0.6f, 0.6f, 1.0f};
    static constexpr glm::vec2 kSkinsTitleAnchor{0.3f, 0.86f};
    static constexpr glm::vec3 kMenuTitleScale{1.0f, 1.0f, 1.0f};
    static constexpr glm::vec2 kMenuTitleAnchor{0.5f, 0.835f};
    static constexpr float kTitleMoveDelay = 0.1f;
    // The unlock popup moves in, stays and moves out.
    static constexpr float kUnlockMoveSeconds = 0.5f;
    static constexpr float kUnlockHoldSeconds = 2.0f;
    // Stars that also open the store page.
    static constexpr int kStoreStars = 5;

    // Fields in the order of the screens' table; the comment's tag says which screen uses the field.
    static Ref<UIManager> instance;                   // flow
    std::vector<Ref<SceneObject>> skinsPopupElements; // skins: the challenge panel's elements
    std::vector<Ref<SceneObject>> menuElements;       // flow
    std::vector<Ref<SceneObject>> titleElements;      // flow, skins
    std::vector<Ref<SceneObject>> inPlayElements;     // flow
    Ref<RectTransform> skinsGrid;                     // skins: parent of the skin cells
    Ref<UiText> popupDescription;                     // skins: challenge text
    Ref<UiText> popupProgress;                        // skins: "12/50"
    Ref<Slider> popupProgressSlider;                  // skins
    Ref<UiImage> popupPanel;                          // skins: touch-blocking backgrounds
    Ref<UiImage> popupSubPanel;                       // skins
    Ref<UiText> popupVideosLeftToUnlock;              // skins
    Ref<Button> popupVideosButton;                    // skins
    bool isPopupOpen = false;                         // skins: the challenge panel is open

    // In-game display.
    Ref<Player> player;                          // the character, whose Health the hearts show
    Ref<RectTransform> livesGrid;                // the hearts' parent, with a GridLayout
    std::vector<Ref<Heart>> hearts;              // run time: the hearts shown, in creation order
    Template heartPrefab;                        // builds one heart: a HeartTemplate's Build
    Ref<ParticleSystem> lostHeartParticleSystem; // one particle where a life is lost
    Ref<UiText> levelCurrentText;                // level number at the bar's left end
    Ref<UiText> levelNextText;                   // level number at its right end
    Ref<UiText> scoreText;                       // flow: best score on the menu
    Ref<UiText> scoreInGameText;                 // score during play
    Ref<CanvasGroup> inGameScoreCanvasGroup;     // flow: fades the in-game score
    Ref<UiText> scoreInGameShadowText;           // shadow copy of the in-game score
    Ref<UiText> scoreEndGameText;                // flow: the run's score on the end screen
    Ref<Slider> levelSlider;                     // the level bar, 0 to 1
    Ref<Slider> maxProgressSlider;               // the best-progress flag on the bar; inactive at load
    Tween tweener;                               // before the first frame: the level bar's tween

    // End screen (flow).
    Ref<CanvasGroup> endCanvasGroup;        // on canvasEndGame
    Ref<SceneObject> panelEnd;              // carries the restart Button, non-interactable at load
    Ref<SceneObject> endNewBestScoreVisual; // inactive at load
    Ref<SceneObject> endBestScoreVisual;    // inactive at load
    Ref<UiText> lastBestScore;              // best score before this run, inside endBestScoreVisual
    Ref<Slider> levelEndSlider;
    Ref<UiText> levelEndCurrentText;
    Ref<UiText> levelEndNextText;
    Ref<UiText> levelEndPercentText;     // its object inactive at load
    Ref<SkeletonGraphic> unlockedSkin;   // skins: picture of the skin the end popup announces
    Ref<UiText> unlockedSkinDescription; // skins: that skin's challenge text
    Ref<SceneObject> endPopupPanel;      // carries a UiImage
    bool DidUnlockNewSkin = false;       // run time: a skin was announced since the scene loaded

    // Level-up screen (in-game display).
    Ref<UiText> passedLevelText;
    Ref<SceneObject> backgroundGameobject; // inactive at load
    Ref<UiText> passedLevelScoreText;

    Ref<SceneObject> resetPopup;                // panels: carries a UiImage
    Ref<RectTransform> inGamePopup;             // skins: the unlock popup
    Ref<SkeletonGraphic> inGamePopupSkin;       // skins
    Ref<SkeletonGraphic> inGamePopupSkinShadow; // skins
    Ref<PlatformManager> platformManager;       // flow, skins: shows and hides the character
    Ref<SceneObject> panelPlay;                 // flow: the menu's play panel; its Button starts the run
    Ref<Button> backButton;                     // skins: the skins screen's back button
    Ref<Button> resetButton;                    // panels
    Ref<Button> audioButton;                    // panels: the sound switch
    Ref<Button> vibrationButton;                // panels: the vibration switch
    Ref<Button> rateUsButton;                   // panels: opens the rate-us panel
    Ref<Button> leaderboardButton;              // flow: with a CanvasGroup
    Ref<Button> newBestLeaderboardButton;       // flow: with a CanvasGroup, in the new-best block
    Ref<UiImage> lockImage;                     // panels: the reset button's icon
    std::shared_ptr<Sprite> lockSprite;         // panels: the icon while no reset is open
    std::shared_ptr<Sprite> resetSprite;        // panels: the icon while a reset is open
    Ref<SceneObject> canvasMenu;                // flow: the six screen canvases
    Ref<SceneObject> canvasSkins;
    Ref<SceneObject> canvasInGame;  // inactive at load
    Ref<SceneObject> canvasEndGame; // inactive at load
    Ref<SceneObject> canvasTitle;
    Ref<SceneObject> canvasLevelUp;                             // inactive at load
    Ref<SkeletonGraphic> titleAnimation;                        // flow, skins: the animated logo
    Ref<SkeletonGraphic> bestScoreAnimation;                    // flow: the menu's best-score badge
    Ref<SkeletonGraphic> newBestScoreAnimation;                 // flow: the end screen's new-best badge
    Ref<SceneObject> settingsPanel;                             // panels: with a Button and a CanvasGroup
    Ref<CanvasGroup> startPanelCanvasGroup;                     // panels: faded while a panel is open
    std::vector<Ref<RectTransform>> settingsSubButtonRects;     // panels: each with a CanvasGroup
    Ref<RectTransform> settingsButtonRect;                      // panels: with a Button
    Ref<SceneObject> socialPanel;                               // panels
    std::vector<Ref<RectTransform>> socialSubButtonRects;       // panels
    Ref<RectTransform> socialButtonRect;                        // panels
    Ref<CanvasGroup> rateUsCanvasGroup;                         // panels: the rate-us panel
    Ref<UiImage> rateUsBackgroundImage;                         // panels: its dimming background
    std::vector<Ref<SceneObject>> rateUsHeartGameobjects;       // panels: the stars (hearts), in order
    std::deque<Sequence> animationQueue;                        // skins: the unlock queue
    Sequence unlockSequence;                                    // skins: the unlock popup now playing
    glm::vec2 cachedPosition{0.0f};                             // skins: the unlock popup's authored place
    Ref<SkinManager> skinManager;                               // skins: found at creation
    Ref<AdsManager> adsManager;                                 // found at creation
    static bool skinsAreOpen;                                   // skins: open, or to open at the next load
    static std::shared_ptr<SkeletonData> lastUnlockedSkinAsset; // skins: kept across a reload
    static std::string lastUnlockedSkinDescription;             // skins: kept across a reload
    int starsSelected = 0;                                      // panels: stars chosen on rate-us
    ExternalAddresses externalAddresses;                        // panels: the pages the links open

    // Lifecycle (UIManager.cpp).
    void OnCreate() override;
    // Opens the menu or the skins screen, wires the buttons and sets the tweens' auto-play.
    void OnStart() override;
    // Plays the next queued unlock popup when none is playing.
    void OnUpdate() override;
    void OnDisable() override;
    // Scene-load hooks of the restarts: they run on the new scene after its creation steps and before its
    // first frame, and act on the new scene's instance.
    static void OnSceneReload();
    static void OnSceneReloadWithPopup();

    // Screen flow (UIManagerFlow.cpp).
    Routine ToggleMenuUI(bool show);
    Routine ToggleInGameUI(bool show);
    // Hands over from the menu to play; the game manager runs it and waits for it.
    Routine TurnOffUIGameStart();
    // Shows the end screen; the game manager runs it.
    Routine InitiateEndSequence();
    void ToggleEndPopup(bool show);
    // Reloads the scene (after the player reset) and shows the remembered unlock on the new menu.
    void RestartWithEndPopup();
    // Opens the skins screen, reloading the scene first when the run has ended.
    void RestartWithOpenSkins();
    // Completion handlers of the interface's skeleton animations; each detaches itself.
    void OnMenuTitleAnimationComplete(const AnimationEntry& entry);
    void OnShowSkinsTitleAnimationComplete(const AnimationEntry& entry);
    void OnBestScoreStartAnimationComplete(const AnimationEntry& entry);
    void OnNewBestScoreStartAnimationComplete(const AnimationEntry& entry);

    // In-game display (UIManagerInGame.cpp).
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

    // Panels and dialogs (UIManagerPanels.cpp).
    void ToggleSettingsPanel(bool active);
    void ToggleSocialPanel(bool active);
    void ToggleResetButton();
    void ToggleResetPopup(bool show);
    void CheckShowRateUs();
    void RateUsShow();
    void SetStars(int count);
    void RateUsSuccess();
    void RateUsCancel();
    void RateUsHide();
    void RateApp();
    void OpenTwitterURL();
    void OpenFacebookURL();
    void OpenInstagramURL();
    // What the back key does: closes the topmost thing.
    void EscapeButtonPressed();
    void ExitGame();

    // Skins screen (UIManagerSkins.cpp).
    void ToggleSkins(bool show);
    Routine ToggleSkinsUI(bool show);
    void BackButtonPressed();
    void TurnOnChallengePanel(SkinScriptableObject& skinAsset);
    void TurnOffChallengePanel();
    void SetupEndPopup(SkinScriptableObject& skinAsset);
    void PlayUnlockAnimation(std::shared_ptr<SkeletonData> skeletonAsset);

    // The question the back key asks where nothing else is open.
    void ShowExitDialog();

private:
    // Each element's graphics take touches exactly when shown; its animations play forward or back.
    void ToggleGroup(const std::vector<Ref<SceneObject>>& elements, bool show);
    static void SetTouchable(SceneObject& root, bool touchable);
    void WireButtons();
    void OpenMenuBeforeFirstFrame();
    void OpenSkinsBeforeFirstFrame();
    void CreateHeart(int lives);
    void CreateLevelBarTween();
    void ShowEndScores();
    void ShowEndLevel();
    void ToggleFanPanel(const Ref<SceneObject>& panel, const Ref<RectTransform>& opener,
                        const std::vector<Ref<RectTransform>>& subButtons, float radius, bool active,
                        Tween& panelFade);
    void OpenAddress(const std::string& address, const char* what);
    bool IsRateUsPanelActive() const;
    Routine SwapMenuAndSkins(bool show);
    void MoveTitle(glm::vec3 scale, glm::vec2 anchor, float delay);
    // The panels' running fades: a new toggle replaces the last one, so that a fade-out still running
    // cannot switch off a panel opened again meanwhile.
    Tween settingsPanelFade;
    Tween socialPanelFade;
    Tween rateUsFade;
    // Registers a restart's hook on the scene's next load; it unregisters itself when it runs.
    static void RegisterSceneLoadHook(Scene& scene, void (*hook)());
};

} // namespace rimshot
