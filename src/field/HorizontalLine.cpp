/*
 * Draws an end line, waits for a path to cross it and then turns it into effects and two shrinking
 * halves. OnCreate adds the bar and looks up the scene's helpers, then SetupLine gives the bar its
 * look and collider and prepares two empty halves with paused tilts. Trigger runs the break once,
 * from sound and flash to halves and fragments, and then destroys the line's own object. What must
 * go on after that (halves, flash tweens, burst, fragments) therefore lives on other objects and
 * captures no pointer to the line. The broken flag stops a second break and tells OnDestroy
 * whether the halves must stay.
 */
#include "field/HorizontalLine.h"

#include "field/LineBreak.h"
#include "field/PlatformManager.h"
#include "field/ShrinkingLine.h"
#include "flow/ScreenManager.h"
#include "flow/TimeManager.h"
#include "look/MaterialManager.h"
#include "look/SfxManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/device/Haptics.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostEffects.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TransformTweens.h"

#include <string>
#include <utility>

namespace rimshot {

namespace {

using Strength = float PostProcessVolume::*;

// A tween of one effect strength of the volume. It belongs to the volume, not to the line, so a flash
// runs to its end after the broken line has gone.
Tween TweenStrength(Scene& scene, const Ref<PostProcessVolume>& volume, Strength strength, float to) {
    // Both callbacks look the volume up again each time instead of keeping a pointer, so a volume
    // destroyed in mid-tween reads as 0 and ignores writes.
    return scene.tweens.Create(
        [volume, strength] {
            const PostProcessVolume* found = volume.Get();
            return found == nullptr ? 0.0f : found->*strength;
        },
        [volume, strength](float value) {
            if (PostProcessVolume* found = volume.Get()) {
                found->*strength = value;
            }
        },
        to, HorizontalLine::kFlashStepSeconds, TweenTarget(volume));
}

// Up to peak, then back to 0; afterFade (if any) runs once the strength is back at 0.
void Pulse(Scene& scene, const Ref<PostProcessVolume>& volume, Strength strength, float peak,
           std::function<void()> afterFade = {}) {
    // The fade is created only when the rise completes, so it starts from the peak the rise has
    // reached. One pulse takes 0.2 + 0.2 = 0.4 s.
    TweenStrength(scene, volume, strength, peak)
        .OnComplete([volume, strength, afterFade = std::move(afterFade)] {
            if (PostProcessVolume* found = volume.Get()) {
                Tween fade = TweenStrength(found->GetScene(), volume, strength, 0.0f);
                if (afterFade) {
                    fade.OnComplete(afterFade);
                }
            }
        });
}

void SetLayerEnabled(const Ref<PostProcessLayer>& layer, bool enabled) {
    if (PostProcessLayer* found = layer.Get()) {
        found->SetEnabled(enabled);
    }
}

void DestroyObject(const Ref<SceneObject>& object) {
    if (SceneObject* found = object.Get()) {
        found->GetScene().Destroy(*found);
    }
}

} // namespace

void HorizontalLine::OnCreate() {
    SceneObject& self = Owner();
    self.SetLayer("Horizontal Line");

    SpriteRenderer& bar = self.AddComponent<SpriteRenderer>();
    bar.SetSortingLayer("Horizontal Line");
    bar.drawMode = SpriteDrawMode::Sliced;
    spriteRenderer = bar;

    Scene& scene = GetScene();
    // Each of these may be missing from a scene. The code that uses them checks first, so the line
    // still breaks, only without that effect.
    platformManager = scene.FindObjectOfType<PlatformManager>();
    postProcessVolume = scene.FindObjectOfType<PostProcessVolume>();
    postProcessLayer = scene.FindObjectOfType<PostProcessLayer>();
}

void HorizontalLine::OnDestroy() {
    // The halves are root objects, so an unbroken line has to remove them itself. After a break
    // they are the visible remains and must outlive the line.
    if (!broken) {
        DestroyObject(leftLine);
        DestroyObject(rightLine);
    }
}

void HorizontalLine::SetupLine(float posY, Ref<MaterialManager> materials, Template emitterPrefab,
                               std::shared_ptr<Sprite> sprite, Template breakPrefab) {
    emitterOnDestroyPrefab = std::move(emitterPrefab);
    lineBreakPrefab = std::move(breakPrefab);
    materialManager = materials;
    GetTransform().SetPosition({0.0f, posY, 0.0f});

    // Twice the view's width, so that the bar still spans the field when the view shakes.
    const float width =
        2.0f * (ScreenManager::RightBorder(GetScene()) - ScreenManager::LeftBorder(GetScene()));
    if (SpriteRenderer* bar = spriteRenderer.Get()) {
        bar->sprite = std::move(sprite);
        // With the borders at -5 and 5 the width is 2 * 10 = 20, so the bar, centred on x = 0,
        // reaches from -10 to 10.
        bar->size = {width, kBarHeight};
        // The line wears the color the world takes when it breaks.
        if (MaterialManager* manager = materialManager.Get()) {
            // BarColor later reads this material, which is how the burst and the halves get the
            // same color as the bar.
            bar->SetSharedMaterial(manager->GetNextMat());
        }
    }

    // The wire's ray finds the line through this collider.
    BoxCollider& collider = Owner().AddComponent<BoxCollider>(glm::vec2(width, kColliderHeight));
    // The collider is as wide as the bar but only 0.4 high against the bar's 0.86, so a path that
    // just grazes the bar's edge does not count as a crossing.
    collider.isTrigger = true;

    MakeHalves();
}

void HorizontalLine::MakeHalves() {
    if (leftLine || rightLine) {
        return; // made by an earlier setup
    }
    Scene& scene = GetScene();
    SceneObject& left = scene.CreateObject("Shrinking Left Line");
    SceneObject& right = scene.CreateObject("Shrinking Right Line");
    leftLine = left;
    rightLine = right;
    // The opposite signs mirror the tilts: each half turns about its own border, and either way
    // its inner end swings to the same vertical side. At 5 degrees, an inner end 6 units from the
    // border moves by about 6 * 0.087 = 0.52.
    leftSequence = MakeTilt(left, kTiltDegrees);
    rightSequence = MakeTilt(right, -kTiltDegrees);
}

// The sequence and its rotation are both tied to the half, not to the line, because the tilt plays
// after the line has been destroyed.
Sequence HorizontalLine::MakeTilt(SceneObject& half, float degrees) {
    Tweens& tweens = GetScene().tweens;
    const Ref<SceneObject> halfRef(half);
    Sequence tilt = tweens.CreateSequence(TweenTarget(halfRef));
    tilt.Append(RotateTo(tweens, half.transform, {0.0f, 0.0f, degrees}, kTiltSeconds, halfRef));
    // Waits for SpawnLines, whatever the scene's default for new sequences.
    tilt.Pause();
    return tilt;
}

void HorizontalLine::Trigger(glm::vec2 point) {
    if (broken) {
        return; // a line breaks once
    }
    // Set before anything else, and before Destroy in particular, because OnDestroy reads it to
    // decide whether the halves stay in the scene.
    broken = true;
    Log::Debug("HorizontalLine: \"" + Owner().name + "\" broken at (" + std::to_string(point.x) + ", " +
               std::to_string(point.y) + ")");

    if (SfxManager* sfx = SfxManager::instance.Get()) {
        sfx->PlaySingle("LineBreak");
    }
    Flash();
    ShakeView();
    Vibrate();
    TimeManager::DoSlowMotion();
    SpawnBurst(point);
    SpawnLines(point);
    ThrowFragments(point);
    // Comes after the burst, halves and fragments, which read the bar's color and the emitter
    // material as they are before the change. SpawnBurst has also stored the break point in
    // expandFromPos by now. The argument is true only for the level's finish line.
    if (MaterialManager* manager = materialManager.Get()) {
        manager->ChangeMaterial(Owner().CompareTag("LevelEndLine"));
    }
    GetScene().Destroy(Owner());
}

// Bloom and chromatic aberration flare up and fade; the post layer goes off once the fringing has faded.
void HorizontalLine::Flash() {
    // Returns before the layer is switched on, since only the end of a pulse on the volume
    // switches it off again.
    if (!postProcessVolume) {
        Log::Debug("HorizontalLine: no post-processing volume; the break shows no flash");
        return;
    }
    SetLayerEnabled(postProcessLayer, true);
    Scene& scene = GetScene();
    Pulse(scene, postProcessVolume, &PostProcessVolume::bloomIntensity, kBloomPeak);
    // Both pulses last equally long, so the end of this one can switch the layer off for both. The
    // callback captures the layer's Ref rather than this, because the line is gone by then.
    Pulse(scene, postProcessVolume, &PostProcessVolume::chromaticAberrationIntensity, kAberrationPeak,
          [layer = postProcessLayer] { SetLayerEnabled(layer, false); });
}

void HorizontalLine::ShakeView() {
    if (PlatformManager* manager = platformManager.Get()) {
        manager->Shake(kShakeSeconds, kShakeStrength);
    }
}

void HorizontalLine::Vibrate() {
    if (!SfxManager::IsVibrationEnabled()) {
        return;
    }
    if (Haptics::IsSupported()) {
        Haptics::HeavyImpact();
    } else {
        Haptics::Vibrate();
    }
}

void HorizontalLine::SpawnBurst(glm::vec2 point) {
    const glm::vec3 at{point, 0.0f};
    // Stored before the template check, so the break point is recorded even when there is no burst
    // to show.
    MaterialManager::expandFromPos = glm::vec4(at, 0.0f);
    if (!emitterOnDestroyPrefab) {
        return;
    }
    Scene& scene = GetScene();
    SceneObject& burst = scene.Instantiate(emitterOnDestroyPrefab);
    burst.transform.SetPosition(at);
    ParticleSystem* particles = burst.GetComponentInChildren<ParticleSystem>(true);
    if (particles == nullptr) {
        Log::Error("HorizontalLine: the burst template has no particle system");
        scene.Destroy(burst);
        return;
    }
    // Without a manager or an emitter material, the particles keep the material their template
    // gave them.
    if (std::shared_ptr<Material> material = LineEmitterMaterial()) {
        particles->SetSharedMaterial(std::move(material));
    }
    particles->startColor = BarColor();
    // Its last particle is gone by then.
    scene.Destroy(burst, particles->duration + particles->startLifetime.max);
}

void HorizontalLine::SpawnLines(glm::vec2 point) {
    Scene& scene = GetScene();
    const float left = ScreenManager::LeftBorder(scene);
    const float right = ScreenManager::RightBorder(scene);
    // The factor 2 makes up for the part of each half that lies beyond its border. With borders -5
    // and 5 and a break at x = -2, the left width is (-2 + 5 - 1.5) * 2 = 3, spanning -6.5 to
    // -3.5. The right width is (5 + 2 - 1.5) * 2 = 11, spanning -0.5 to 10.5. Both inner ends stop
    // 1.5 from the break.
    PlaceHalf(leftLine, left, point.y, (point.x - left - kBreakGap) * 2.0f);
    PlaceHalf(rightLine, right, point.y, (right - point.x - kBreakGap) * 2.0f);

    // The longer half tips away from the break; the other tilt is never needed.
    const bool leftOfCentre = point.x < ScreenManager::ScreenStartCenter(scene).x;
    // A break left of the centre leaves the right half longer, so that one tips. A break exactly
    // on the centre counts as not left and tips the left half.
    Sequence& tipping = leftOfCentre ? rightSequence : leftSequence;
    Sequence& unused = leftOfCentre ? leftSequence : rightSequence;
    tipping.Play();
    unused.Kill();
}

// Centred on its border, so twice the distance from the border to the gap before the break.
void HorizontalLine::PlaceHalf(const Ref<SceneObject>& half, float x, float y, float width) {
    SceneObject* object = half.Get();
    if (object == nullptr) {
        return;
    }
    object->transform.SetPosition({x, y, 0.0f});
    ShrinkingLine& line = object->AddComponent<ShrinkingLine>();
    const SpriteRenderer* bar = spriteRenderer.Get();
    // Only the height is copied here; the width differs for each half and goes through SetupLine
    // below.
    if (SpriteRenderer* halfBar = line.spriteRenderer.Get(); halfBar != nullptr && bar != nullptr) {
        // The halves are as tall as the bar they come from.
        halfBar->size.y = bar->size.y;
    }
    line.SetupLine(BarColor(), width, bar == nullptr ? nullptr : bar->sprite);
}

void HorizontalLine::ThrowFragments(glm::vec2 point) {
    if (!lineBreakPrefab) {
        return;
    }
    Scene& scene = GetScene();
    SceneObject& thrower = scene.Instantiate(lineBreakPrefab);
    thrower.transform.SetPosition({point, 0.0f});
    LineBreak* lineBreak = thrower.GetComponentInChildren<LineBreak>(true);
    // Without a LineBreak the instance would throw nothing, so it is removed again and the rest of
    // the break carries on.
    if (lineBreak == nullptr) {
        Log::Error("HorizontalLine: the line break template has no LineBreak");
        scene.Destroy(thrower);
        return;
    }
    lineBreak->SpawnParts(LineEmitterMaterial());
}

// Prefers the material's color, then the renderer's own color when it has no material, and falls
// back to white when the bar itself is gone.
glm::vec4 HorizontalLine::BarColor() const {
    const SpriteRenderer* bar = spriteRenderer.Get();
    if (bar == nullptr) {
        return glm::vec4(1.0f);
    }
    const Material* material = bar->ActiveMaterial();
    return material == nullptr ? bar->color : material->Color();
}

// Null when there is no manager. SpawnBurst checks for that, while ThrowFragments passes the
// result on to SpawnParts as it is.
std::shared_ptr<Material> HorizontalLine::LineEmitterMaterial() const {
    const MaterialManager* manager = materialManager.Get();
    return manager == nullptr ? nullptr : manager->lineEmitterMat;
}

} // namespace rimshot
