#include "field/Player.h"

#include "field/Platform.h"
#include "flow/GameManager.h"
#include "look/MaterialManager.h"
#include "look/SfxManager.h"
#include "platform/anim/SkeletonView.h"
#include "platform/core/Scene.h"
#include "platform/device/Haptics.h"
#include "progress/ProgressManager.h"
#include "screens/UIManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace rimshot {

namespace {

constexpr int kTrack = 0;

// The run's lives from the resets made so far. A count read from an edited file may be out of range:
// below zero gives no fewer lives than a new player has, and a huge one no more than the cap.
int StartingLives() {
    const int resets =
        std::clamp(ProgressManager::ProgressData().ResetCount, 0, Player::kMaxLives - Player::kStartingLives);
    return resets + Player::kStartingLives;
}

// Room for any int followed by the longest suffix.
using AnimationName = std::array<char, 32>;

// The animation's name: the decimal index followed by the suffix, written into the caller's buffer.
std::string_view ComposeName(AnimationName& buffer, int index, std::string_view suffix) {
    char* end = std::to_chars(buffer.data(), buffer.data() + 12, index).ptr;
    const size_t room = static_cast<size_t>(buffer.data() + buffer.size() - end);
    const size_t copied = std::min(suffix.size(), room);
    std::memcpy(end, suffix.data(), copied);
    return {buffer.data(), static_cast<size_t>(end - buffer.data()) + copied};
}

} // namespace

int Player::AnimationIndex() const {
    const MaterialManager* materials = materialManager.Get();
    return (materials != nullptr ? materials->ColorSetIndex() : 0) + 1;
}

void Player::OnCreate() {
    GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
}

void Player::OnStart() {
    health = StartingLives();
    // The hearts are built from Health, so it is set first.
    if (UIManager* ui = uiManager.Get()) {
        ui->GenerateLives();
    }
    PlayOnEveryView(kIdle, true);
}

void Player::OnDestroy() {
    // The views may outlive the character; their completion events must not call back into it.
    ClearEvents();
}

void Player::ChangeSkin(std::shared_ptr<SkeletonData> asset) {
    // The first view wears the skin; the second (its companion) is rebuilt from its own data.
    for (size_t i = 0; i < characterAnimations.size() && i < 2; ++i) {
        SkeletonView* view = characterAnimations[i].Get();
        if (view == nullptr) {
            continue;
        }
        if (i == 0) {
            view->skeletonData = asset;
        }
        view->Rebuild();
    }
    PlayOnEveryView(kIdle, true);
}

void Player::TakeDamage() {
    --health;
    if (UIManager* ui = uiManager.Get()) {
        ui->LoseLife();
    }
    PlayHaptic();
    PlayOnEveryView(kWrong, false);
    if (health > 0) {
        AttachToEveryView(&Player::OpenEvent);
        return;
    }
    AttachToEveryView(&Player::DeathEvent);
    if (GameManager* game = GameManager::instance.Get()) {
        game->EndGame();
    }
}

void Player::PlayHaptic() const {
    if (!SfxManager::IsVibrationEnabled()) {
        return;
    }
    if (Haptics::IsSupported()) {
        Haptics::MediumImpact();
    } else {
        Haptics::Vibrate();
    }
}

void Player::MoveToPlatform(Platform& platform) {
    Transform& placed = GetTransform();
    placed.SetPosition(platform.GetTransform().Position());
    placed.SetLocalScale(platform.GetTransform().LocalScale() / kPlatformScaleDivisor);
    PlayOnEveryView(kRight, false);
    AttachToEveryView(&Player::OpenEvent);
}

void Player::CloseAnimation() {
    PlayOnEveryView(kMoveStart, false);
}

void Player::ClearEvents() {
    for (const Ref<SkeletonView>& slot : characterAnimations) {
        if (SkeletonView* view = slot.Get()) {
            view->state.OnComplete.Remove(this, &Player::DeathEvent);
            view->state.OnComplete.Remove(this, &Player::OpenEvent);
        }
    }
}

void Player::DeathEvent(const AnimationEntry& /*entry*/) {
    PlayOnEveryView(kDeath, false);
    ClearEvents();
}

void Player::OpenEvent(const AnimationEntry& /*entry*/) {
    PlayOnEveryView(kIdle, true);
    ClearEvents();
}

void Player::PlayOnEveryView(std::string_view suffix, bool loop) {
    // Read now: after a color change the next animation comes from the new set.
    AnimationName buffer;
    const std::string_view name = ComposeName(buffer, AnimationIndex(), suffix);
    for (const Ref<SkeletonView>& slot : characterAnimations) {
        if (SkeletonView* view = slot.Get()) {
            view->state.SetAnimation(kTrack, name, loop);
        }
    }
}

void Player::AttachToEveryView(void (Player::*handler)(const AnimationEntry&)) {
    // Once per view: attached twice, a handler would run twice and outlive ClearEvents.
    const HandlerKey key = MakeHandlerKey(this, handler);
    for (const Ref<SkeletonView>& slot : characterAnimations) {
        if (SkeletonView* view = slot.Get(); view != nullptr && !view->state.OnComplete.Contains(key)) {
            view->state.OnComplete.Add(this, handler);
        }
    }
}

} // namespace rimshot
