/*
 * Runs the climb from platform to platform: it keeps a queue of coming platforms, the one the
 * character stands on, and the wire being shot from that one to the queue's front. Link shoots the
 * wire and hangs the outcome on its events; a landing pops the queue, makes the reached platform
 * current and creates the next wire, while a miss hurts the player and lets the same wire be shot
 * again. The manager's own transform is the anchor that Move scrolls upward and that landings
 * raise. GameState::Mode and the wireInFlight flag decide when scrolling and shooting may happen.
 * The handlers rely on running in the order they were added, because later ones read the queue and
 * wire that earlier ones changed.
 */
#include "field/PlatformManager.h"

#include "field/Platform.h"
#include "field/PlatformSpawner.h"
#include "field/Player.h"
#include "field/Wire.h"
#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "flow/ScreenManager.h"
#include "look/BrokenHeartSpawner.h"
#include "look/ComboSpawner.h"
#include "look/MaterialManager.h"
#include "look/RingSpawner.h"
#include "look/TextMeshAnimator.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/UiImage.h"
#include "progress/ComboManager.h"
#include "progress/DifficultyManager.h"
#include "progress/PrefsKeys.h"
#include "services/Analytics.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace rimshot {

namespace {

// Passed to the spawner once by StartSequence; later tutorial platforms come through the normal
// spawn request after each landing.
constexpr int kTutorialPlatforms = 2;
// The tutorial hand hides once fewer steps than this are left.
constexpr int kTutorialHandSteps = 4;
// The launch platform waits this many of its radii below the view.
constexpr float kLaunchRadiiBelowView = 3.0f;
// The start platform sits this fraction of its diameter below the view's centre.
constexpr float kStartDiametersBelowCentre = 0.66f;
constexpr float kFailShakeSeconds = 0.1f;
constexpr float kFailShakeStrength = 0.2f;
// Over the 0.1 s failure shake the phase reaches 30 * 0.1 = 3 radians, just under pi, so the sine
// stays positive: one push to the right and back, not a rattle. A longer shake swings both ways.
constexpr float kShakeFrequency = 30.0f; // radians per real second
constexpr float kShowPlayerSeconds = 0.3f;
constexpr float kHidePlayerSeconds = 0.5f;
// With the exclusive upper end, one burst is 4, 5 or 6 drops.
constexpr int kDropsFrom = 4;
constexpr int kDropsTo = 7; // exclusive
// A drop of this start size or more keeps only kSlowestDropFactor of its speed.
constexpr float kSlowestDropFactor = 0.1f;
constexpr int kComboLabelOrder = 1;

// An empty or dead reference yields the origin, so callers for whom that is a wrong place must
// check the platform first.
glm::vec3 PositionOf(const Ref<Platform>& platform) {
    const Platform* p = platform.Get();
    return p == nullptr ? glm::vec3(0.0f) : p->GetTransform().Position();
}

void SetPlatformMaterial(Platform& platform, const std::shared_ptr<Material>& material) {
    if (SpriteRenderer* circle = platform.circleRenderer.Get()) {
        circle->SetSharedMaterial(material);
    }
}

} // namespace

// A missing preference reads as 0, so a first run is a tutorial run. The flag must be settled
// before StartSequence, which picks the kind of platforms to spawn from it.
void PlatformManager::OnStart() {
    isTutorial = GetScene().prefs.GetInt(PrefsKeys::TutorialPlayed, 0) == 0;
    if (isTutorial) {
        if (SceneObject* hand = tutorialGameobject.Get()) {
            hand->SetActive(true);
        }
    }
    SetupStartingPlatform();
    SetBackground();
    UpdateEmitterColor();
    if (MaterialManager* materials = materialManager.Get()) {
        materials->OnMaterialChange.Add(this, &PlatformManager::OnMaterialChanged);
    }
}

void PlatformManager::OnUpdate() {
    Move();
}

void PlatformManager::OnDestroy() {
    if (MaterialManager* materials = materialManager.Get()) {
        materials->OnMaterialChange.Remove(this, &PlatformManager::OnMaterialChanged);
    }
}

// Leaves the launch platform as current and the start platform at the front of the queue, which is
// the state StartSequence needs to draw its first wire. Without a spawner nothing is set up.
void PlatformManager::SetupStartingPlatform() {
    PlatformSpawner* platformSpawner = spawner.Get();
    if (platformSpawner == nullptr) {
        return;
    }
    // The launch platform: below the view, where the automatic first wire starts.
    Enqueue(platformSpawner->SpawnPlatform());
    // Dequeuing at once makes the launch platform current, so the dereference below holds and the
    // start platform becomes the next front.
    Dequeue();
    Platform& launch = *currentPlatform;
    // With a width of 2 the radius is 1 and the centre lies 3 below the bottom border, so the
    // upper rim is still 2 units out of view.
    const float launchRadius = launch.Width() * 0.5f;
    launch.GetTransform().SetPosition({(ScreenManager::RightBorder() + ScreenManager::LeftBorder()) / 2.0f,
                                       ScreenManager::BottomBorder() - kLaunchRadiiBelowView * launchRadius,
                                       launch.GetTransform().Position().z});

    // The start platform: where the character stands; cleared, but still a target for the first wire.
    Platform& start = platformSpawner->SpawnPlatform();
    Enqueue(start);
    start.ClearPlatform();
    // Has to come after ClearPlatform, which ends the platform's role as a target. Dequeue clears
    // it again when the first wire lands.
    start.Owner().tag = "Platform";
    start.Owner().SetLayer("Platform");
    if (MaterialManager* materials = materialManager.Get()) {
        SetPlatformMaterial(start, materials->playerMat);
    }
    // For a diameter of 2 the centre drops by 1.32, which puts the top of the rim 0.32 below the
    // start centre.
    start.GetTransform().SetPosition(ScreenManager::ScreenStartCenter() -
                                     glm::vec3(0.0f, kStartDiametersBelowCentre * start.Width(), 0.0f));

    if (Player* character = player.Get()) {
        character->MoveToPlatform(start);
        // Gives TogglePlayer a scale to grow back to even if it is asked to show the character
        // before it ever hid it.
        cachedScale = character->GetTransform().LocalScale();
    }
    // The platform under the character is kept hidden; OnLinkSuccess shows it again when the
    // character leaves it.
    start.TogglePlatform(false);
    SpawnEmitter(start.GetTransform().Position());
}

void PlatformManager::SetBackground() {
    UiImage* background = backgroundPanel.Get();
    MaterialManager* materials = materialManager.Get();
    if (background != nullptr && materials != nullptr) {
        background->material = materials->backgroundMat;
    }
}

void PlatformManager::UpdateEmitterColor() {
    ParticleSystem* drops = dropEmitter.Get();
    MaterialManager* materials = materialManager.Get();
    if (drops != nullptr && materials != nullptr) {
        drops->SetSharedMaterial(materials->dropEmitterMat);
    }
}

// Keeps the current platform on the player material after a switch, since Dequeue assigns it just
// once, on landing.
void PlatformManager::OnMaterialChanged() {
    Platform* current = currentPlatform.Get();
    MaterialManager* materials = materialManager.Get();
    if (current != nullptr && materials != nullptr) {
        SetPlatformMaterial(*current, materials->playerMat);
    }
}

// Shoots the opening wire from the launch platform to the start platform. It bypasses Link, so
// this landing brings no score, no combo step and no damage handler. The start platform is already
// queued, so the newly spawned platforms line up behind it.
void PlatformManager::StartSequence() {
    if (isTutorial) {
        SpawnTutorialRequest();
    } else {
        SpawnPlatformsRequest();
    }
    CreateWire();
    Wire* wire = currentWire.Get();
    if (wire == nullptr || platforms.empty()) {
        return;
    }
    // The stub of this first wire leaves the mode alone: the game starts at the next wire's stub.
    wire->OnBeakCreated.Remove(this, &PlatformManager::ResumePlaying);
    Ref<Platform> first = platforms.front();
    AttachStartHandlers(PositionOf(first).y);
    wire->OnIntersected.Add(this, &PlatformManager::CheckWireIntersection);
    wire->StartDrawingLine({PositionOf(currentPlatform), PositionOf(first)}, first->Width());
}

// Order matters: Dequeue makes the start platform current and exposes the next target,
// StopRingEmitter moves the ring to that target, and CreateWire then builds the wire between the
// two.
void PlatformManager::AttachStartHandlers(float firstY) {
    Wire& wire = *currentWire;
    wire.OnSuccess.Add(this, &PlatformManager::Dequeue);
    wire.OnSuccess.Add(this, &PlatformManager::StopRingEmitter);
    wire.OnSuccess.Add(this, &PlatformManager::CreateWire);
    if (isTutorial) {
        wire.OnSuccess.Add(this, &PlatformManager::SetTutorialHand);
    }
    // The height is captured by value because the queue has moved on when the handler runs, and
    // the weak-style reference is tested because the wire may report after the manager is gone.
    Ref<PlatformManager> self = this;
    wire.OnSuccess.Add([self, firstY] {
        if (PlatformManager* manager = self.Get()) {
            manager->RaiseAnchorTo(firstY);
        }
    });
}

// Shoots the current wire at the front of the queue. It is also a success handler of the previous
// wire in a booster chain, so it must work without a tap.
void PlatformManager::Link() {
    Wire* wire = currentWire.Get();
    // A booster chain's next wire forms its stub while it is already on its way, which reopens taps: a
    // tap then must not shoot the same wire a second time.
    if (wire == nullptr || wireInFlight || platforms.empty() || !platforms.front()) {
        return;
    }
    if (Player* character = player.Get()) {
        character->CloseAnimation();
    }
    // A chain that links on while the level-up screen shows leaves the screen's mode in place; resuming
    // from it sets Drawing while this wire is still on its way.
    if (GameState::Mode != GameMode::LevelUp) {
        GameState::Mode = GameMode::Drawing;
    }
    // Blocks further shots until OnLinkSuccess clears it or, after a miss, until the retracted
    // wire has formed its stub again.
    wireInFlight = true;
    const glm::vec3 from = PositionOf(currentPlatform);
    Platform& target = *platforms.front();
    const glm::vec3 c = target.GetTransform().Position();

    // Decided now, from the queue as it stands when the wire is shot.
    const bool hasNext = platforms.size() > 1;
    // With A and B queued and B linked to its predecessor, the shot at A already plans to go on to
    // B. Index 1 is read only after the size check.
    const bool chainsOn = hasNext && platforms[1] && platforms[1]->ShouldLinkToPrev();
    // Handlers go on before StartDrawingLine so that no result of the shot can come before them.
    AttachSuccessHandlers(*wire, c, chainsOn, hasNext, target.ShouldLinkToPrev());
    AttachFailureHandlers(*wire, c);
    wire->OnIntersected.Add(this, &PlatformManager::CheckWireIntersection);
    wire->StartDrawingLine({from, c}, target.Width());
}

// Builds the landing's steps for one shot. The flags are fixed at the time of the shot, since
// OnLinkSuccess pops the queue before the later handlers run.
void PlatformManager::AttachSuccessHandlers(Wire& wire, glm::vec3 target, bool chainsOn, bool scores,
                                            bool targetIsChained) {
    wire.OnSuccess.Add(this, &PlatformManager::OnLinkSuccess);
    Ref<PlatformManager> self = this;
    wire.OnSuccess.Add([self, target] {
        if (PlatformManager* manager = self.Get()) {
            manager->RaiseAnchorTo(target.y);
        }
    });
    // Link works here because OnLinkSuccess, added earlier, has cleared wireInFlight and created
    // the next wire. The combo reset also precedes CheckForCombo, so landing on an unchained
    // platform that leads into a chain resets first and then takes its own step.
    if (chainsOn) {
        wire.OnSuccess.Add(this, &PlatformManager::Link);
        wire.OnSuccess.Add([] {
            if (ComboManager* combo = ComboManager::instance.Get()) {
                combo->ResetCombo();
            }
        });
    }
    // A landing with nothing queued behind the target at the time of the shot earns neither score
    // nor combo.
    if (!scores) {
        return;
    }
    // Chained landings happen without a tap, so they add score through AddScore alone and skip the
    // combo check.
    if (targetIsChained) {
        wire.OnSuccess.Add([] {
            if (DifficultyManager* difficulty = DifficultyManager::instance.Get()) {
                difficulty->AddScore();
            }
        });
        return;
    }
    wire.OnSuccess.Add([] {
        if (DifficultyManager* difficulty = DifficultyManager::instance.Get()) {
            difficulty->IncreaseScore();
        }
    });
    wire.OnSuccess.Add([] {
        if (ComboManager* combo = ComboManager::instance.Get()) {
            combo->CheckForCombo();
        }
    });
}

// Sets up damage, a shake and a broken heart for a miss. The target position is passed by value,
// so the heart appears where the target was when the wire was shot.
void PlatformManager::AttachFailureHandlers(Wire& wire, glm::vec3 target) {
    Ref<Player> character = player;
    wire.OnFailure.Add([character] {
        if (Player* hurt = character.Get()) {
            hurt->TakeDamage();
        }
    });
    Ref<PlatformManager> self = this;
    Ref<Wire> failed = &wire;
    wire.OnFailure.Add([self, failed] {
        PlatformManager* manager = self.Get();
        if (manager == nullptr) {
            return;
        }
        manager->StartRoutine(manager->ShakeCoroutine(kFailShakeSeconds, kFailShakeStrength));
        // The release is hooked up at the moment of failure, so it waits for the stub formed by
        // the retraction and not for an earlier one.
        if (Wire* retracting = failed.Get()) {
            manager->ReleaseWhenStubFormed(*retracting);
        }
    });
    Ref<BrokenHeartSpawner> heart = brokenHeartSpawner;
    wire.OnFailure.Add([heart, target] {
        if (BrokenHeartSpawner* spawner = heart.Get()) {
            spawner->GetTransform().SetPosition(target);
            spawner->Spawn();
        }
    });
}

// Registers a handler that runs once and then removes itself. Until it runs, wireInFlight stays
// set and Link refuses to shoot.
void PlatformManager::ReleaseWhenStubFormed(Wire& wire) {
    Ref<PlatformManager> self = this;
    Ref<Wire> retracting = &wire;
    // The handler needs its own key to remove itself, but Add returns that key only after the
    // handler has been built. Sharing it on the heap lets the value be filled in afterwards.
    auto key = std::make_shared<HandlerKey>();
    *key = wire.OnBeakCreated.Add([self, retracting, key] {
        if (PlatformManager* manager = self.Get()) {
            manager->wireInFlight = false;
        }
        if (Wire* formed = retracting.Get()) {
            formed->OnBeakCreated.Remove(*key);
        }
    });
}

// Moves the game one platform on. The flag is cleared first so that a chained Link running later
// in the same event is not turned away.
void PlatformManager::OnLinkSuccess() {
    wireInFlight = false;
    // Must precede Dequeue, after which currentPlatform is the reached platform and the one left
    // behind can no longer be found here.
    if (Platform* left = currentPlatform.Get()) {
        left->TogglePlatform(true);
    }
    Dequeue();
    // Refills an empty queue before the ring and the new wire below look for their target at its
    // front.
    KeepTargetAhead();
    if (Platform* reached = currentPlatform.Get()) {
        reached->TogglePlatform(false);
    }
    StopRingEmitter();
    CreateWire();
    Player* character = player.Get();
    if (character != nullptr && currentPlatform) {
        character->MoveToPlatform(*currentPlatform);
    }
    MoveDropEmitterToContact();
    // Move does nothing during the tutorial, so spawning has to happen here. It still runs on the
    // landing where SetTutorialHand ends the tutorial.
    if (isTutorial) {
        SetTutorialHand();
        SpawnPlatformsRequest();
    }
    EmitParticles(kDropsFrom, kDropsTo);
}

// Decides hit or miss with a ray between the two centres. From (0, 0) to a target of radius 1 at
// (0, 5) the ray meets the rim at (0, 4), and the landing counts only if a sub-platform covers
// that point at this moment.
bool PlatformManager::CheckWireIntersection() {
    if (platforms.empty() || !platforms.front() || !currentPlatform) {
        return false;
    }
    Platform& target = *platforms.front();
    const glm::vec3 a = PositionOf(currentPlatform);
    const glm::vec3 b = target.GetTransform().Position();
    const glm::vec2 origin(a);
    const glm::vec2 toTarget = glm::vec2(b) - origin;
    const std::optional<RaycastHit> hit =
        PhysicsWorld::Of(GetScene()).Raycast(origin, toTarget, glm::length(toTarget), raycastLayer);
    if (!hit) {
        return false;
    }
    // Stored even if the landing zone test fails; the drop emitter is moved to it after a landing.
    connectionPoint = hit->point;
    return target.IsPointInIntersection({hit->point, 0.0f});
}

// Runs when a new wire's stub has formed. From the menu it goes to Start, in which Move does not
// scroll yet; a level-up screen keeps its mode, and any other mode becomes Playing.
void PlatformManager::ResumePlaying() {
    if (GameState::Mode == GameMode::Menu) {
        GameState::Mode = GameMode::Start;
    } else if (GameState::Mode != GameMode::LevelUp) {
        GameState::Mode = GameMode::Playing;
    }
}

// Shrinks or regrows the character and switches the ring with it. With no platform queued it does
// neither, as the ring would have no place to go.
void PlatformManager::TogglePlayer(bool show) {
    if (platforms.empty()) {
        return;
    }
    Player* character = player.Get();
    Scene& scene = GetScene();
    RingSpawner* ring = ringSpawner.Get();
    if (show) {
        if (character != nullptr) {
            ScaleTo(scene.tweens, character->GetTransform(), cachedScale, kShowPlayerSeconds,
                    character->Owner());
        }
        if (ring != nullptr) {
            ring->GetTransform().SetPosition(PositionOf(platforms.front()));
            ring->Owner().SetActive(true);
        }
        return;
    }
    if (character != nullptr) {
        // Read before the shrink begins, because the show branch tweens back to this value.
        cachedScale = character->GetTransform().LocalScale();
        ScaleTo(scene.tweens, character->GetTransform(), glm::vec3(0.0f), kHidePlayerSeconds,
                character->Owner());
    }
    if (ring != nullptr) {
        ring->Owner().SetActive(false);
    }
}

// Swings the anchor sideways and ends with x at exactly 0. A time of zero or less skips the swing
// and just recentres.
Routine PlatformManager::ShakeCoroutine(float time, float strength) {
    Transform& anchor = GetTransform();
    float t = 0.0f;
    while (t < time) {
        // The position is read anew each frame so that scrolling or a landing can change y during
        // the shake. A strength of 0.2 gives a peak offset of 2 * 0.2 = 0.4.
        const glm::vec3 position = anchor.Position();
        anchor.SetPosition({2.0f * strength * std::sin(kShakeFrequency * t), position.y, position.z});
        co_await NextFrame();
        // Unscaled time keeps the shake equally long during slow motion.
        t += GetScene().time.unscaledDeltaTime;
    }
    const glm::vec3 position = anchor.Position();
    anchor.SetPosition({0.0f, position.y, position.z});
}

void PlatformManager::Shake(float time, float strength) {
    StartRoutine(ShakeCoroutine(time, strength));
}

// Scrolls the anchor, ends the game if the current platform has left the view, and tops up the
// platforms. It rests during the tutorial and in every mode but Playing.
void PlatformManager::Move() {
    if (isTutorial || GameState::Mode != GameMode::Playing) {
        return;
    }
    const DifficultyManager* difficulty = DifficultyManager::instance.Get();
    // Without a difficulty manager the anchor stands still, but the view check and spawning go on.
    const float step = difficulty == nullptr ? 0.0f : difficulty->verticalSpeed;
    Transform& anchor = GetTransform();
    // The scroll is an amount per frame, scaled by slow motion (the time scale).
    anchor.SetPosition({0.0f, anchor.Position().y + step * GetScene().time.timeScale, 0.0f});
    if (IsCurrentPlatformOutOfView()) {
        if (GameManager* game = GameManager::instance.Get()) {
            game->EndGame();
        }
    }
    SpawnPlatformsRequest();
}

// A missing platform, camera or collider counts as still in view, so an incomplete scene does not
// end the game.
bool PlatformManager::IsCurrentPlatformOutOfView() const {
    const Platform* current = currentPlatform.Get();
    const Camera* camera = Camera::Main(GetScene());
    if (current == nullptr || camera == nullptr) {
        return false;
    }
    const CircleCollider* collider = current->circleCollider.Get();
    return collider != nullptr && camera->IsOutsideView(collider->WorldBounds());
}

// The anchor never moves down here: at height 5, a landing at 3 leaves it at 5 and one at 7 lifts
// it to 7. It also recentres x and z.
void PlatformManager::RaiseAnchorTo(float y) {
    Transform& anchor = GetTransform();
    anchor.SetPosition({0.0f, std::max(y, anchor.Position().y), 0.0f});
}

// Move calls this each frame, so how many platforms are made is up to the spawner. They are queued
// in the order returned, which is the order they will be shot at.
void PlatformManager::SpawnPlatformsRequest() {
    if (PlatformSpawner* platformSpawner = spawner.Get()) {
        for (const Ref<Platform>& platform : platformSpawner->SpawnPlatforms()) {
            if (Platform* made = platform.Get()) {
                Enqueue(*made);
            }
        }
    }
}

// The normal request may bring nothing, so a single platform is then spawned directly to give the
// next wire a target.
void PlatformManager::KeepTargetAhead() {
    if (!platforms.empty()) {
        return;
    }
    SpawnPlatformsRequest();
    PlatformSpawner* platformSpawner = spawner.Get();
    if (platforms.empty() && platformSpawner != nullptr) {
        Enqueue(platformSpawner->SpawnPlatform());
    }
}

void PlatformManager::SpawnTutorialRequest() {
    if (PlatformSpawner* platformSpawner = spawner.Get()) {
        for (const Ref<Platform>& platform : platformSpawner->SpawnTutorialPlatforms(kTutorialPlatforms)) {
            if (Platform* made = platform.Get()) {
                Enqueue(*made);
            }
        }
    }
}

// Counts one tutorial step per landing, including the opening one, and moves the hand to the next
// target's height. When the count falls from 4 to 3 the hand disappears.
void PlatformManager::SetTutorialHand() {
    --tutorialCount;
    SceneObject* hand = tutorialGameobject.Get();
    if (hand != nullptr) {
        hand->transform.SetPosition({0.0f, platforms.empty() ? 0.0f : PositionOf(platforms.front()).y, 0.0f});
        if (tutorialCount < kTutorialHandSteps) {
            hand->SetActive(false);
        }
    }
    // Ending the tutorial lets Move start scrolling, and the stored 1 makes OnStart skip the
    // tutorial in later runs.
    if (tutorialCount == 0) {
        isTutorial = false;
        GetScene().prefs.SetInt(PrefsKeys::TutorialPlayed, 1);
        if (Analytics* analytics = Analytics::instance.Get()) {
            analytics->TutorialPass();
        }
    }
}

// Creates a wire at the current platform and makes it the one Link will shoot. Call it after
// Dequeue, or it would start from the platform just left.
void PlatformManager::CreateWire() {
    Platform* current = currentPlatform.Get();
    if (current == nullptr) {
        return;
    }
    SceneObject& object = GetScene().CreateObject("Wire");
    object.transform.SetPosition(current->GetTransform().Position());
    Wire& wire = object.AddComponent<Wire>();
    currentWire = &wire;
    // Subscribed before SetupWire so that the stub's event cannot be missed. StartSequence removes
    // this handler for the opening wire.
    wire.OnBeakCreated.Add(this, &PlatformManager::ResumePlaying);
    // The previous wire stays where it is: it is the bridge behind the character.
    wire.SetupWire(materialManager, currentPlatform, platforms.empty() ? Ref<Platform>() : platforms.front(),
                   tipSprite);
}

void PlatformManager::Enqueue(Platform& platform) {
    platforms.emplace_back(&platform);
}

// Makes the front of the queue the current platform and clears its spikes and landing zone. A dead
// entry is dropped and the current platform stays as it was.
void PlatformManager::Dequeue() {
    if (platforms.empty()) {
        return;
    }
    // Copied because pop_front destroys the queue's own element.
    Ref<Platform> front = platforms.front();
    platforms.pop_front();
    Platform* reached = front.Get();
    if (reached == nullptr) {
        return;
    }
    reached->ClearPlatform();
    currentPlatform = front;
    if (MaterialManager* materials = materialManager.Get()) {
        SetPlatformMaterial(*reached, materials->playerMat);
    }
    // The label shows the multiplier as it stood before this landing's own combo step.
    const ComboManager* combo = ComboManager::instance.Get();
    if (combo != nullptr && combo->ComboMultiplier() > 1) {
        SpawnComboText(combo->ComboMultiplier());
    }
}

// With a platform queued, SetupEmitter moves the ring on to the queue's front, so this position
// lasts only when the queue is empty.
void PlatformManager::SpawnEmitter(glm::vec3 position) {
    if (RingSpawner* ring = ringSpawner.Get()) {
        ring->GetTransform().SetPosition(position);
    }
    SetupEmitter();
}

void PlatformManager::SetupEmitter() {
    RingSpawner* ring = ringSpawner.Get();
    if (ring == nullptr || platforms.empty()) {
        return;
    }
    ring->GetTransform().SetPosition(PositionOf(platforms.front()));
    ring->Owner().SetActive(true);
}

// Switching off first means the ring stays off if there is no next target; otherwise it is
// switched on again at the new front.
void PlatformManager::StopRingEmitter() {
    if (RingSpawner* ring = ringSpawner.Get()) {
        ring->Owner().SetActive(false);
    }
    SetupEmitter();
}

void PlatformManager::MoveDropEmitterToContact() {
    if (ParticleSystem* drops = dropEmitter.Get()) {
        drops->GetTransform().SetPosition({connectionPoint, 0.0f});
    }
}

void PlatformManager::EmitParticles(int from, int to) {
    ParticleSystem* drops = dropEmitter.Get();
    if (drops == nullptr) {
        return;
    }
    // Taken before Emit so the loop below starts at the first new drop and leaves those already
    // flying at their speed. This relies on new particles being added at the end.
    const int live = drops->ParticleCount();
    drops->Emit(GetScene().random.Range(from, to));
    // Larger drops fly slower.
    std::span<Particle> particles = drops->Particles();
    for (size_t i = static_cast<size_t>(live); i < particles.size(); ++i) {
        // A start size of 0.25 gives t = 0.5 and a speed factor of 1 - 0.9 * 0.5 = 0.55; from size
        // 0.5 up, t is capped at 1.
        const float t = std::clamp(2.0f * particles[i].startSize, 0.0f, 1.0f);
        particles[i].velocity *= 1.0f + (kSlowestDropFactor - 1.0f) * t;
    }
}

// Needs currentPlatform to be the platform just reached, so Dequeue calls it after the switch.
void PlatformManager::SpawnComboText(int comboMultiplier) {
    Platform* current = currentPlatform.Get();
    if (current == nullptr) {
        return;
    }
    const glm::vec3 position = current->GetTransform().Position();
    // At x = 2 with a width of 1 the label goes to 1.5, at x = -2 to -1.5. A platform at exactly 0
    // counts as right, so its label shifts left.
    const float sign = position.x >= 0.0f ? 1.0f : -1.0f;
    if (ComboSpawner* combo = comboSpawner.Get()) {
        combo->GetTransform().SetPosition(position);
        combo->SpawnRing();
    }
    // This burst comes on top of the one OnLinkSuccess emits, so a combo landing throws 8 to 12
    // drops. It happens even without a label prefab.
    MoveDropEmitterToContact();
    EmitParticles(kDropsFrom, kDropsTo);
    if (!comboTextPrefab) {
        return;
    }
    SceneObject& label = GetScene().Instantiate(comboTextPrefab);
    // Half a platform toward the middle of the view.
    label.transform.SetPosition(position - glm::vec3(current->Width() * 0.5f * sign, 0.0f, 0.0f));
    if (TextMeshAnimator* animator = label.GetComponent<TextMeshAnimator>()) {
        animator->SetupDirection(sign);
    }
    DressComboLabel(label, comboMultiplier);
}

// Gives the label's particle effects the same material as the drops and writes the multiplier, so
// 3 reads "3x". Each part is skipped on its own if its component or manager is absent.
void PlatformManager::DressComboLabel(SceneObject& label, int comboMultiplier) {
    if (MaterialManager* materials = materialManager.Get()) {
        std::vector<ParticleSystem*> effects;
        label.GetComponentsInChildren(effects, true);
        for (ParticleSystem* effect : effects) {
            effect->SetSharedMaterial(materials->dropEmitterMat);
        }
    }
    if (TextRenderer* text = label.GetComponent<TextRenderer>()) {
        text->text = std::to_string(comboMultiplier) + "x";
        text->SetSortingLayer("Combo");
        text->sortingOrder = kComboLabelOrder;
    }
}

} // namespace rimshot
