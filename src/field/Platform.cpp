/*
 * Assembles a platform object from a template, gives it a landing zone, spikes and decorations,
 * turns the zone and spikes while play goes on, and strips them again when the platform is
 * cleared. PlatformTemplate::Build makes the root with its circle, collider and mask; OnCreate
 * caches the renderer and collider, which SetupPlatform needs to size and place what it adds.
 * OnUpdate then moves the sub-platforms and the spike container by the same angle, and
 * IsPointInIntersection reads the sub-platforms' current transforms. The clearing methods work on
 * the same references, and ClearPlatform's emptying of them stops the turning and widens the
 * landing test to the whole circle.
 */
#include "field/Platform.h"

#include "flow/GameState.h"
#include "look/MaterialManager.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "progress/DifficultyManager.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace rimshot {

namespace {

// The sub-platform's size relative to the platform when no difficulty manager is in the scene.
constexpr float kFallbackSubCircleScale = 1.0f;
// Spreads the booster's sub-platforms evenly: 360 / 3 = 120, so this and the count below must
// change together.
constexpr float kBoosterAngleStep = 120.0f;
constexpr int kBoosterSubPlatforms = 3;
constexpr float kSpecularScaleDivisor = 10.0f;
constexpr float kSpecularMaxStretch = 1.5f;
constexpr float kSpecularMaxTurn = 90.0f;
// A fraction of the shadow's offset, so the highlight's random shift grows and shrinks with that
// offset.
constexpr float kSpecularJitter = 0.25f;
// A point a ray found on a rim lies within this many float steps of it, at the coordinates' magnitude.
constexpr float kRimFloatSteps = 4.0f;

// High up the field a float step of the coordinates outgrows the rim's own tolerance, so a point found
// on the rim by a ray could lie outside it by more.
float RimToleranceAt(glm::vec3 centre) {
    // The larger coordinate decides, since its float spacing is the coarser one. At y = 100 a step
    // is about 0.0000076 and the tolerance stays near 0.001; at y = 20000 a step is about 0.00195,
    // so four of them raise it to about 0.0088.
    const float magnitude = std::max(std::abs(centre.x), std::abs(centre.y));
    const float step = std::nextafter(magnitude, std::numeric_limits<float>::infinity()) - magnitude;
    return Platform::kRimTolerance + kRimFloatSteps * step;
}

// Counter-clockwise for positive degrees: (1, 0) turned by 90 gives (0, 1). z passes through
// unchanged.
glm::vec3 RotateZ(glm::vec3 v, float degrees) {
    const float radians = glm::radians(degrees);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

glm::quat TurnZ(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
}

// The unit vector of a direction in the plane; straight down for a zero one.
glm::vec3 UnitInPlane(glm::vec3 direction) {
    const float length = glm::length(direction);
    return length > 0.0f ? direction / length : glm::vec3(0.0f, -1.0f, 0.0f);
}

// The angle at a circle's centre (radius squared K ÷ 2) between a point on its rim and the points at
// the given chord distance from it, in degrees. Chords longer than the diameter give 180.
float RimAngle(float k, float chord) {
    // Law of cosines with two sides equal to the radius: cos = 1 - chord² / (2R²), and k is 2R².
    // For R = 0.5, k is 0.5, and a chord of 0.5 gives (0.5 - 0.25) / 0.5 = 0.5, which is 60
    // degrees. The clamp keeps acos from returning NaN for chords past the diameter. k must not be
    // zero; AddSpikes checks that first.
    return glm::degrees(std::acos(std::clamp((k - chord * chord) / k, -1.0f, 1.0f)));
}

float HalfWidth(const Bounds& bounds) {
    return bounds.Size().x * 0.5f;
}

// Picks a material by pointer to member, so callers name the one they want and a missing manager
// gives a null material instead of a crash.
template <class M>
std::shared_ptr<Material> MaterialOf(const Ref<MaterialManager>& manager, M member) {
    const MaterialManager* found = manager.Get();
    return found == nullptr ? nullptr : found->*member;
}

SpriteRenderer& AddSprite(SceneObject& object, std::shared_ptr<Sprite> sprite,
                          std::shared_ptr<Material> material, std::string_view sortingLayer) {
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.SetSharedMaterial(std::move(material));
    renderer.SetSortingLayer(sortingLayer);
    return renderer;
}

// A new object under the parent whose local placement starts as identity.
SceneObject& CreateLocalChild(Scene& scene, const char* name, Transform& parent) {
    SceneObject& child = scene.CreateObject(name);
    child.transform.SetParent(&parent, false);
    child.transform.SetLocalPosition(glm::vec3(0.0f));
    child.transform.SetLocalScale(glm::vec3(1.0f));
    return child;
}

} // namespace

// Reads 0 until OnCreate has cached the collider, and SetupPlatform would then put the
// sub-platform at the centre instead of on the rim.
float Platform::Width() const {
    const CircleCollider* collider = circleCollider.Get();
    return collider == nullptr ? 0.0f : collider->WorldBounds().Size().x;
}

// Adds the platform's radius, the sub-platform's radius and the distance between their centres,
// which spans from the far rim to the sub-platform's outer edge. With scale 1, width 1, a
// sub-platform of local scale 0.5 and centres 0.5 apart: 1 * (0.5 + 1) / 2 + 0.5 = 1.25. Without a
// sub-platform both of its terms are 0.
float Platform::TotalSize() const {
    const Transform& own = GetTransform();
    const SceneObject* sub = subCircle.Get();
    const float subScale = sub == nullptr ? 0.0f : sub->transform.LocalScale().x;
    const float subDistance =
        sub == nullptr ? 0.0f : glm::distance(own.Position(), sub->transform.Position());
    return Width() * ((subScale + own.LocalScale().x) / 2.0f) + subDistance;
}

void Platform::OnCreate() {
    circleRenderer = GetComponent<SpriteRenderer>();
    circleCollider = GetComponent<CircleCollider>();
}

void Platform::OnUpdate() {
    if (!subCircle || subCircleTransforms.empty()) {
        return;
    }
    // The landing zone and spikes stand still in these two modes.
    if (GameState::Mode == GameMode::End || GameState::Mode == GameMode::LevelUp) {
        return;
    }
    // Without a difficulty manager the speed is 0 and nothing turns. The rotation type's numeric
    // value is a factor here, so the enum's values set the direction and size of the turn.
    const DifficultyManager* difficulty = DifficultyManager::instance.Get();
    const float speed = difficulty == nullptr ? 0.0f : difficulty->angularSpeed;
    // A per-frame amount: the time scale slows it down in slow motion.
    TurnBy(speed * static_cast<float>(rotationType) * GetScene().time.timeScale);
}

// Turns by increments from the current placement; the stored angle is only bookkeeping for
// CurrentAngle and does not place anything. The sub-platforms orbit the centre by position, while
// the spikes turn through their container, which sits at the centre. Both must get the same
// degrees, or the spikes would drift into the landing zone.
void Platform::TurnBy(float degrees) {
    angle += degrees;
    for (const Ref<SceneObject>& sub : subCircleTransforms) {
        if (SceneObject* object = sub.Get()) {
            object->transform.SetLocalPosition(RotateZ(object->transform.LocalPosition(), degrees));
        }
    }
    if (SceneObject* container = spikeContainerTransform.Get()) {
        container->transform.SetLocalRotation(container->transform.LocalRotation() * TurnZ(degrees));
    }
}

void Platform::SetupPlatform(Ref<MaterialManager> manager, glm::vec3 direction, RotationType rotation,
                             float startAngle, bool isBooster, bool shouldLinkToPrev, bool isTutorial) {
    // Stored before anything is built, because the creation steps below look up their materials
    // through it.
    materialManager = manager;
    angle = startAngle;
    rotationType = static_cast<int>(rotation);
    linkedToPrev = shouldLinkToPrev;

    const float platformScale = GetTransform().LocalScale().x;
    const float radius = Width() / 2.0f;
    if (isBooster) {
        // This is a world scale: a platform of scale 1.2 gets sub-platforms of 0.8, which is two
        // thirds of its own size.
        const float subScale = platformScale / kBoosterSubScaleDivisor;
        for (int i = 0; i < kBoosterSubPlatforms; ++i) {
            CreateSubPlatform(subScale, RotateZ(direction, kBoosterAngleStep * static_cast<float>(i)), radius,
                              platformScale);
        }
    } else {
        DifficultyManager* difficulty = DifficultyManager::instance.Get();
        const float relative = difficulty == nullptr ? kFallbackSubCircleScale
                               : isTutorial          ? difficulty->GetNextTutorialSubCircleScale()
                                                     : difficulty->GetNextSubCircleScale();
        CreateSubPlatform(relative * platformScale, direction, radius, platformScale);
        AddSpikes();
    }
    // Runs after the sub-platform and spikes exist, since it reshapes the one and destroys the
    // other. A booster itself is left out and keeps its three landing zones.
    if (linkedToPrev && !isBooster) {
        ClearBooster();
    }
    AddPlatformVisuals();
}

SceneObject& Platform::CreateSubPlatform(float worldScale, glm::vec3 direction, float radius,
                                         float platformScale) {
    SceneObject& sub = GetScene().CreateObject("SubPlatform");
    // With several sub-platforms this ends up at the last one; the list below holds them all.
    subCircle = sub;
    sub.transform.SetLocalScale({worldScale, worldScale, 1.0f});
    // Scaled before being parented with the world placement kept, so the local scale becomes the
    // size relative to the platform. TotalSize and IsPointInIntersection read it that way. The
    // local position is set afterwards, in the platform's own units, hence the division by its
    // scale.
    sub.transform.SetParent(&GetTransform(), true);
    // Its centre lies on the rim.
    sub.transform.SetLocalPosition(UnitInPlane(direction) *
                                   (platformScale != 0.0f ? radius / platformScale : 0.0f));

    SpriteRenderer* circle = circleRenderer.Get();
    SpriteRenderer& renderer =
        AddSprite(sub, circle == nullptr ? nullptr : circle->sprite,
                  MaterialOf(materialManager, &MaterialManager::subCircleMat), "SubPlatform");
    renderer.sortingOrder = (circle == nullptr ? 0 : circle->sortingOrder) + 1;
    renderer.maskInteraction = MaskMode::InsideMask;
    if (circle != nullptr) {
        circle->SetSharedMaterial(MaterialOf(materialManager, &MaterialManager::circleMat));
    }
    subCircleTransforms.push_back(sub);
    return sub;
}

// Fills the rim outside the landing zone with evenly spaced spikes. Needs the sub-platform still
// on the rim, because its local position is the starting point that gets rotated around the
// circle.
void Platform::AddSpikes() {
    const SpriteRenderer* circle = circleRenderer.Get();
    const SceneObject* sub = subCircle.Get();
    const SpriteRenderer* subRenderer = sub == nullptr ? nullptr : sub->GetComponent<SpriteRenderer>();
    if (circle == nullptr || subRenderer == nullptr) {
        return;
    }
    const float rimRadius = HalfWidth(circle->WorldBounds());
    const float subRadius = HalfWidth(subRenderer->WorldBounds());
    const float k = 2.0f * rimRadius * rimRadius;
    if (k <= 0.0f) {
        return;
    }
    // alpha reaches from the sub-platform's centre to where its edge crosses the rim, and beta
    // covers half a spike. Starting at alpha + beta puts the first spike's side right against the
    // landing zone.
    const float alpha = RimAngle(k, subRadius);
    const float spikeHalfWidth = spikeSprite == nullptr ? 0.0f : HalfWidth(spikeSprite->LocalBounds());
    const float beta = RimAngle(k, spikeHalfWidth);
    glm::vec3 p = RotateZ(RotateZ(sub->transform.LocalPosition(), alpha), beta);

    SceneObject& container = GetScene().CreateObject("Spike Containter");
    container.transform.SetParent(&GetTransform(), true);
    container.transform.SetLocalPosition(glm::vec3(0.0f));
    container.transform.SetLocalScale(glm::vec3(1.0f));
    // Recorded before the early return below, so that even an empty container is found by TurnBy
    // and DestroySpikes.
    spikeContainerTransform = container;

    // Spikes without width could never fill the rim.
    if (beta <= 0.0f) {
        return;
    }
    // The arc between the centres of the first and last spike. With alpha 29 and beta 5 it is 360
    // - 68 = 292, so n = ceil(29.2) = 30 spikes with 29 gaps of about 10.07 degrees. That is just
    // over the 10 a spike needs, so neighbours don't overlap and the last one ends at the zone's
    // other edge. The lower bound on m avoids dividing by zero for a single spike, and a negative
    // arc gives no spikes.
    const float freeArc = 360.0f - alpha - beta - (alpha + beta);
    const int n = static_cast<int>(std::ceil(freeArc / (2.0f * beta)));
    const int m = std::max(1, n - 1);
    const float step = freeArc / static_cast<float>(m);
    const std::shared_ptr<Material> material = MaterialOf(materialManager, &MaterialManager::circleMat);
    for (int i = 0; i < n; ++i) {
        SceneObject& spike = GetScene().CreateObject("Spike");
        AddSprite(spike, spikeSprite, material, "Platform");
        spike.transform.SetParent(&container.transform, true);
        spike.transform.SetLocalPosition(p);
        // Signed angle from up to p: the spike points outward.
        const float outward = glm::degrees(std::atan2(-p.x, p.y));
        // A spike at (1, 0) gets atan2(-1, 0) = -90 degrees, which turns its upward tip to the
        // right.
        spike.transform.SetLocalRotation(spike.transform.LocalRotation() * TurnZ(outward));
        p = RotateZ(p, step);
    }
}

// Adds shadow, blurs and highlight as direct children of the platform, outside the spike
// container, so turning and clearing leave them in place.
void Platform::AddPlatformVisuals() {
    Scene& scene = GetScene();
    Transform& own = GetTransform();
    const SpriteRenderer* circle = circleRenderer.Get();
    const std::shared_ptr<Sprite> platformSprite = circle == nullptr ? nullptr : circle->sprite;
    const glm::quat q = TurnZ(-shadowRotationAngle);
    const glm::vec3 d = q * glm::vec3(1.0f, 0.0f, 0.0f);
    // With the default settings and a sprite 1 unit across, g = 0.5 * 0.5 = 0.25 and d points 45
    // degrees below +x, so the shadow sits at about (0.177, -0.177).
    const float g = (platformSprite == nullptr ? 0.0f : HalfWidth(platformSprite->LocalBounds())) *
                    shadowOffsetMultiplier;
    const float jitterX = scene.random.Range(0.0f, kSpecularJitter * g);
    const float jitterY = scene.random.Range(0.0f, kSpecularJitter * g);
    const glm::vec3 j{jitterX, jitterY, 0.0f};

    SceneObject& shadow = CreateLocalChild(scene, "Shadow", own);
    shadow.transform.SetLocalPosition(d * g);
    shadow.transform.SetLocalScale(shadowScale);
    shadow.transform.SetLocalRotation(q);
    AddSprite(shadow, platformSprite, MaterialOf(materialManager, &MaterialManager::shadowMat), "Shadow");

    SceneObject& lowerBlur = CreateLocalChild(scene, "Lower Blur", own);
    lowerBlur.transform.SetLocalPosition(d * g);
    lowerBlur.transform.SetLocalScale(shadowScale / 2.0f);
    lowerBlur.transform.SetLocalRotation(q);
    lowerBlurRenderer =
        AddSprite(lowerBlur, blurSprite, MaterialOf(materialManager, &MaterialManager::dangerousLowerBlurMat),
                  "Lower Blur");

    SceneObject& upperBlur = CreateLocalChild(scene, "Upper Blur", own);
    const float platformScale = own.LocalScale().x;
    // Cancels the platform's own scale, so the upper blur keeps the same size on platforms of
    // different scales: scale 2 gives 0.5 here.
    upperBlur.transform.SetLocalScale(platformScale != 0.0f ? glm::vec3(1.0f) / platformScale
                                                            : glm::vec3(1.0f));
    upperBlurRenderer =
        AddSprite(upperBlur, blurSprite, MaterialOf(materialManager, &MaterialManager::dangerousUpperBlurMat),
                  "Upper Blur");

    SceneObject& specular = CreateLocalChild(scene, "Specular", own);
    // Opposite the shadow, moved by up to a quarter of g to the right and up, so that highlights
    // differ between platforms.
    specular.transform.SetLocalPosition(-(d * g - j));
    const float u = scene.random.Range(1.0f, kSpecularMaxStretch);
    const float v = scene.random.Range(1.0f, kSpecularMaxStretch);
    specular.transform.SetLocalScale(glm::vec3(u, v, 1.0f) / kSpecularScaleDivisor);
    specular.transform.SetLocalRotation(TurnZ(scene.random.Range(0.0f, kSpecularMaxTurn)));
    SpriteRenderer& highlight = AddSprite(specular, platformSprite, nullptr, "Specular Reflection");
    highlight.color.a = specularityOpacity;
}

bool Platform::IsPointInIntersection(glm::vec3 point) const {
    const float radius = Width() / 2.0f;
    const glm::vec3 centre = GetTransform().Position();
    const float tolerance = RimToleranceAt(centre);
    const bool inPlatform = glm::distance(point, centre) <= radius + tolerance;
    // After ClearPlatform there is no landing zone left, and the platform's circle alone decides.
    if (!subCircle) {
        return inPlatform;
    }
    bool inSub = false;
    for (const Ref<SceneObject>& sub : subCircleTransforms) {
        if (const SceneObject* object = sub.Get()) {
            const Transform& t = object->transform;
            // The local scale is relative to the platform, so a platform radius of 0.5 and a scale
            // of 0.6 give a sub-platform radius of 0.3. One hit is enough, as a booster has
            // several zones.
            if (glm::distance(point, t.Position()) <= radius * t.LocalScale().x + tolerance) {
                inSub = true;
                break;
            }
        }
    }
    return inPlatform && inSub;
}

// The new tag and layer stop the platform from being picked as a target by layer or tag, and the
// blurs lose their dangerous materials. This part comes before the early return, so it also
// applies to a platform that has no sub-platform.
void Platform::ClearPlatform() {
    SceneObject& owner = Owner();
    owner.tag = "NonActivePlatform";
    owner.SetLayer("Default");
    if (SpriteRenderer* lower = lowerBlurRenderer.Get()) {
        lower->SetSharedMaterial(MaterialOf(materialManager, &MaterialManager::lowerBlurMat));
    }
    if (SpriteRenderer* upper = upperBlurRenderer.Get()) {
        upper->SetSharedMaterial(MaterialOf(materialManager, &MaterialManager::upperBlurMat));
    }
    if (!subCircle || subCircleTransforms.empty()) {
        return;
    }
    for (const Ref<SceneObject>& sub : subCircleTransforms) {
        if (SceneObject* object = sub.Get()) {
            GetScene().Destroy(*object);
        }
    }
    // Dropping these references makes OnUpdate return early from now on.
    subCircleTransforms.clear();
    subCircle.Reset();
    DestroySpikes();
}

// Only the sub-platform's renderer is switched off; the object must stay, because
// IsPointInIntersection still tests against it.
void Platform::ClearBooster() {
    MakeLandingZoneWhole();
    if (SceneObject* sub = subCircle.Get()) {
        if (auto* renderer = sub->GetComponent<SpriteRenderer>()) {
            renderer->SetEnabled(false);
        }
    }
    DestroySpikes();
}

void Platform::RemoveObstacle() {
    MakeLandingZoneWhole();
    DestroySpikes();
}

// At the centre with local scale 1 the sub-platform covers the platform exactly, so the landing
// test passes anywhere on it, and later turning leaves it in place. Only the sub-platform held in
// subCircle is changed.
void Platform::MakeLandingZoneWhole() {
    if (SceneObject* sub = subCircle.Get()) {
        sub->transform.SetLocalPosition(glm::vec3(0.0f));
        sub->transform.SetLocalScale(glm::vec3(1.0f));
    }
}

// The spikes are children of the container and go with it. Calling this again, or without spikes,
// does nothing.
void Platform::DestroySpikes() {
    if (SceneObject* container = spikeContainerTransform.Get()) {
        GetScene().Destroy(*container);
    }
    spikeContainerTransform.Reset();
}

void Platform::TogglePlatform(bool active) {
    std::vector<SpriteRenderer*> renderers;
    Owner().GetComponentsInChildren(renderers);
    for (SpriteRenderer* renderer : renderers) {
        if (renderer->Owner().name != "Ring") {
            renderer->SetEnabled(active);
        }
    }
}

void Platform::DeleteWire() {
    if (Transform* wire = GetTransform().Find("Booster Wire")) {
        GetScene().Destroy(wire->Owner());
    }
}

SceneObject& PlatformTemplate::Build(Scene& scene) const {
    SceneObject& root = scene.CreateObject("Platform");
    root.tag = "Platform";
    root.SetLayer("Platform");
    root.transform.SetLocalScale(localScale);

    auto& circle = root.AddComponent<SpriteRenderer>();
    circle.sprite = circleSprite;
    circle.SetSortingLayer("Platform");
    circle.sortingOrder = circleSortingOrder;

    // The collider takes its radius from the sprite, so Width matches the drawn circle. The 0.5
    // fallback stands for a circle 1 unit across and must agree with the one in CircleHalfWidth.
    const float spriteRadius = circleSprite == nullptr ? 0.5f : HalfWidth(circleSprite->LocalBounds());
    auto& collider = root.AddComponent<CircleCollider>(spriteRadius);
    collider.isTrigger = true;

    // Added after the renderer and collider, which its OnCreate looks up on the same object.
    auto& platform = root.AddComponent<Platform>();
    platform.blurSprite = blurSprite;
    platform.Settings() = Settings();
    platform.spikeSprite = spikeSprite;

    // The sub-platform shows only inside the platform's own circle; the mask draws just before it.
    SceneObject& maskObject = CreateLocalChild(scene, "Mask", root.transform);
    auto& mask = maskObject.AddComponent<SpriteMask>();
    mask.sprite = circleSprite;
    mask.SetSortingLayer("SubPlatform");
    // CreateSubPlatform uses this order plus one in the same sorting layer; change the two
    // together.
    mask.sortingOrder = circleSortingOrder;
    return root;
}

SceneObject& PlatformTemplate::Instantiate(Scene& scene) const {
    return scene.Instantiate([this](Scene& s) -> SceneObject& { return Build(s); });
}

// Gives the size without building a platform: a sprite half width of 0.5 at scale 1.2 is 0.6. Only
// the x scale counts, so the template is taken to be scaled evenly in the plane.
float PlatformTemplate::CircleHalfWidth() const {
    const float spriteHalfWidth = circleSprite == nullptr ? 0.5f : HalfWidth(circleSprite->LocalBounds());
    return spriteHalfWidth * localScale.x;
}

} // namespace rimshot
