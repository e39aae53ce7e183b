#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/physics/LayerMask.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <deque>
#include <functional>
#include <memory>

namespace rimshot {

class BrokenHeartSpawner;
class ComboSpawner;
class MaterialManager;
class ParticleSystem;
class Platform;
class PlatformSpawner;
class Player;
class RingSpawner;
class Scene;
class SceneObject;
class UiImage;
class Wire;
struct Sprite;

// Runs the play field from the view anchor it sits on: the queue of platforms ahead, the platform the
// character stands on, the wire of each tap with its handlers, the landing test, the scroll, the
// tutorial and the effects around a landing.
class PlatformManager : public Component {
public:
    static constexpr int kTutorialSteps = 6;

    // The platforms ahead, lowest first; the front is the current wire's target.
    std::deque<Ref<Platform>> platforms;
    // The platform the character stands on; not in the queue.
    Ref<Platform> currentPlatform;
    Ref<PlatformSpawner> spawner;
    Ref<MaterialManager> materialManager;
    Ref<UiImage> backgroundPanel;
    // Must see "Platform" and not "Default".
    LayerMask raycastLayer;
    Ref<RingSpawner> ringSpawner;
    Ref<ComboSpawner> comboSpawner;
    Ref<ParticleSystem> dropEmitter;
    Ref<BrokenHeartSpawner> brokenHeartSpawner;
    std::shared_ptr<Sprite> tipSprite;
    Ref<Wire> currentWire;
    Ref<Player> player;
    // Builds one combo label: a world text with a TextMeshAnimator and particle effects among its children.
    std::function<SceneObject&(Scene&)> comboTextPrefab;
    glm::vec2 connectionPoint{0.0f};
    Ref<SceneObject> tutorialGameobject;
    bool isTutorial = false;
    int tutorialCount = kTutorialSteps;
    glm::vec3 cachedScale{1.0f};

    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

    // The run begins (mode still Menu): fills the field and shoots the first wire by itself.
    void StartSequence();
    // Shoots the current wire at the queue's front with every handler of a landing and a failure.
    void Link();
    // The landing step: the target becomes the current platform and the next wire is made.
    void OnLinkSuccess();
    // The landing test: the ray between the centres must enter the target through its landing zone.
    bool CheckWireIntersection();
    // The mode after a wire's stub has formed.
    void ResumePlaying();
    // Shows or hides the character and the ring pulse.
    void TogglePlayer(bool show);
    // Shakes the view along x for real seconds.
    Routine ShakeCoroutine(float time, float strength);
    void Shake(float time, float strength);

    void Move();
    void SetupStartingPlatform();
    void SetBackground();
    void UpdateEmitterColor();
    void OnMaterialChanged();
    void SpawnPlatformsRequest();
    void SpawnTutorialRequest();
    void SetTutorialHand();
    void CreateWire();
    void Enqueue(Platform& platform);
    void Dequeue();
    void SpawnEmitter(glm::vec3 position);
    void SetupEmitter();
    void StopRingEmitter();
    void EmitParticles(int from, int to);
    void SpawnComboText(int comboMultiplier);

    // True from a shot until the wire has landed, or has failed and formed its stub again.
    bool IsWireDrawing() const { return wireInFlight; }

private:
    void AttachStartHandlers(float firstY);
    void AttachSuccessHandlers(Wire& wire, glm::vec3 target, bool chainsOn, bool scores,
                               bool targetIsChained);
    void AttachFailureHandlers(Wire& wire, glm::vec3 target);
    void RaiseAnchorTo(float y);
    bool IsCurrentPlatformOutOfView() const;
    void MoveDropEmitterToContact();
    void DressComboLabel(SceneObject& label, int comboMultiplier);

    // The landing step must leave a target for the next wire, also when a booster chain has used up
    // every platform spawned so far (the chain links on before the field could spawn more).
    void KeepTargetAhead();

    // A failed wire can be shot again once it has retracted and formed its stub.
    void ReleaseWhenStubFormed(Wire& wire);

    // From a shot until the wire has landed, or has failed and formed its stub again: the wire is busy
    // and takes no second shot.
    bool wireInFlight = false;
};

} // namespace rimshot
