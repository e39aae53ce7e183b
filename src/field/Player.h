#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string_view>
#include <vector>

namespace rimshot {

class AnimationEntry;
class MaterialManager;
class Platform;
class SkeletonData;
class SkeletonView;
class UIManager;

// The character on the current platform: its lives in the run and its reactions (close at a tap, a
// cheer on landing, a wince on failure, its death on the last life), played on every one of its views.
class Player : public Component {
public:
    // Divides a platform's local scale into the character's.
    static constexpr float kPlatformScaleDivisor = 1.8f;
    // A player starts with two lives and one more for each reset made, up to the most the hearts show.
    static constexpr int kStartingLives = 2;
    static constexpr int kMaxLives = 100;

    static constexpr std::string_view kIdle = " idle";
    static constexpr std::string_view kMoveStart = " move start";
    static constexpr std::string_view kRight = " right";
    static constexpr std::string_view kWrong = " wrong";
    static constexpr std::string_view kDeath = " death";

    // Authored references.
    Ref<MaterialManager> materialManager; // its color set picks the animation set
    Ref<UIManager> uiManager;             // shows the lives
    // Every view plays the same animations; the first takes a new skin (at least two are expected).
    std::vector<Ref<SkeletonView>> characterAnimations;

    // Lives left in the run.
    int Health() const { return health; }
    void SetHealth(int value) { health = value; }
    // The number that names the current color set's animations.
    int AnimationIndex() const;

    // Invisible until placed on a platform.
    void OnCreate() override;
    // Sets the lives, builds the hearts and starts idling.
    void OnStart() override;
    void OnDestroy() override;

    // The first view takes the skin's skeleton data; the first two are rebuilt; every view idles.
    void ChangeSkin(std::shared_ptr<SkeletonData> asset);
    // A wire failed: one life fewer; the last one ends the run.
    void TakeDamage();
    // Stands on the platform at once, sized to it, and cheers.
    void MoveToPlatform(Platform& platform);
    // Every view plays " move start" once (at each tap).
    void CloseAnimation();
    // Detaches DeathEvent and OpenEvent from every view's completion event.
    void ClearEvents();
    // Completion handlers: every view dies, or idles, then both handlers are detached.
    void DeathEvent(const AnimationEntry& entry);
    void OpenEvent(const AnimationEntry& entry);

private:
    // Sets the animation of that suffix on track 0 of every view.
    void PlayOnEveryView(std::string_view suffix, bool loop);
    void AttachToEveryView(void (Player::*handler)(const AnimationEntry&));
    void PlayHaptic() const;

    int health = 0;
};

} // namespace rimshot
