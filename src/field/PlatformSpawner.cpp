/*
 * Fills the field with platforms from the bottom of the view upward, each placed relative to the
 * one before it. SpawnPlatforms caches the starting angle of a batch, then calls SpawnPlatform
 * until the newest platform stands high enough; each call picks a landing zone, a direction and a
 * position, then moves the shared reference point that the next call builds on. Requests for
 * boosters, finish lines and tutorial platforms wait in flags and counters until later calls use
 * them. OnCreate must run first, because it sets the starting height and the borders.
 */
#include "field/PlatformSpawner.h"

#include "field/LineSmoother.h"
#include "flow/ScreenManager.h"
#include "look/MaterialManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "progress/DifficultyManager.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace rimshot {

namespace {

constexpr float kLeastSpread = 60.0f;
constexpr float kMostSpread = 120.0f;
constexpr float kLevelOfMostSpread = 83.0f;
constexpr float kTutorialRise = 4.0f;
constexpr int kRingEvery = 3;
constexpr float kRingScale = 0.5f;
constexpr int kLeastChain = 2;
constexpr int kMostChain = 4;
constexpr float kBoosterWireSegment = 0.1f;
constexpr glm::vec3 kBoosterShadowLocal{-0.1f, -0.1f, 0.0f};
constexpr float kBridgeMiddleWidth = 0.5f;

float Lerp(float a, float b, float t) {
    // The clamp means that a level above 83 gets no more than the widest spread.
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

glm::vec3 RotateZ(glm::vec3 v, float degrees) {
    const float radians = glm::radians(degrees);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// A bridge's width along it: w1 at the start, the middle width halfway, w2 at the end (a parabola).
Keyframe BridgeWidthKey(float t, float w1, float w2) {
    // With w1 = 1, w2 = 2 and a middle width of 0.5, a is 4 and b is 3: the width is 1 at t = 0, 1
    // + 1 - 1.5 = 0.5 at t = 0.5 and 1 + 4 - 3 = 2 at t = 1.
    const float a = 2.0f * (w1 + w2 - 2.0f * kBridgeMiddleWidth);
    const float b = 3.0f * w1 + w2 - 4.0f * kBridgeMiddleWidth;
    const float value = w1 + a * t * t - b * t;
    const float slope = 2.0f * a * t - b;
    return {t, value, slope, slope};
}

int CurrentLevel() {
    const DifficultyManager* difficulty = DifficultyManager::instance.Get();
    return difficulty == nullptr ? 0 : difficulty->CurrentLevel();
}

} // namespace

void PlatformSpawner::OnCreate() {
    const Camera* camera = Camera::Main(GetScene());
    if (camera == nullptr) {
        Log::Error("PlatformSpawner: no main camera; platforms start at the origin");
    }
    lastVertical = camera == nullptr ? 0.0f : camera->ScreenToWorldPoint(glm::vec3(0.0f)).y;
    lastSpawnPosition = {0.0f, lastVertical, 0.0f};
    CalculateBorders();
}

void PlatformSpawner::CalculateBorders() {
    leftBorder = ScreenManager::LeftBorder(GetScene());
    rightBorder = ScreenManager::RightBorder(GetScene());
    const float templateScale = platformPrefab.localScale.x;
    // Dividing by the template's scale gives the radius at scale 1: a half width of 0.75 at scale
    // 1.5 is 0.5, which a maxScale of 2.2 turns into 1.1. A template scale of zero moves the
    // borders not at all.
    const float unitRadius = templateScale != 0.0f ? platformPrefab.CircleHalfWidth() / templateScale : 0.0f;
    const float largestRadius = unitRadius * maxScale;
    leftBorder += largestRadius;
    rightBorder -= largestRadius;
}

glm::vec3 PlatformSpawner::GetSpawnDirection() const {
    const Camera* camera = Camera::Main(GetScene());
    const float vx = camera == nullptr ? 0.5f : camera->WorldToViewportPoint(lastSpawnPosition).x;
    float lo = 0.0f;
    float hi = 0.0f;
    // Angles count from the right, with 90 straight up. With the default tuning, vx = 0.25 gives
    // hi = 75 and lo = max(15, 30) = 30, so the step leans right; vx = 0.75 gives lo = 75 and hi =
    // max(135, 150) = 150, so it leans mostly left.
    if (vx <= 0.5f) {
        hi = Lerp(leftAngle, 90.0f, 1.0f - 2.0f * vx);
        lo = std::max(hi - rightAngle, rightAngleLimit);
    } else {
        lo = Lerp(rightAngle, 90.0f, 2.0f * vx - 1.0f);
        hi = std::max(lo + leftAngle, leftAngleLimit);
    }
    const float theta = GetScene().random.Range(lo, hi);
    return RotateZ({1.0f, 0.0f, 0.0f}, theta);
}

RotationType PlatformSpawner::ChooseLandingZone(glm::vec3& direction, float& angle) {
    if (tutorialSpawnCounter > 0) {
        direction = {0.0f, -1.0f, 0.0f};
        angle = 0.0f;
        return RotationType::None;
    }
    const float v = GetScene().random.Value();
    const bool clockwise = v > 0.5f;
    const float sign = clockwise ? 1.0f : -1.0f;
    const float spread =
        Lerp(kLeastSpread, kMostSpread, static_cast<float>(CurrentLevel()) / kLevelOfMostSpread);
    // Measured from the cached angle, not from the platform just made, so the offsets grow through
    // a batch: at level 0 the first platform is 60 degrees away and the third 180. A clockwise
    // zone is offset counter-clockwise, so it turns back toward the cached angle.
    angle = cachedLastAngle + sign * spread * static_cast<float>(spawnCounter);
    direction = RotateZ({1.0f, 0.0f, 0.0f}, angle);
    return clockwise ? RotationType::Clockwise : RotationType::CounterClockwise;
}

glm::vec3 PlatformSpawner::ChoosePlacement(const Platform& platform, glm::vec3 dir) {
    const float d0 = std::max(minDistance, platform.TotalSize());
    float y = lastSpawnPosition.y;
    if (const Platform* last = lastSpawnedPlatform.Get()) {
        // NextMinSpawnY may already have raised the reference above the last platform; taking the
        // greater height keeps the room made for an end line.
        y = std::max(last->GetTransform().Position().y, lastSpawnPosition.y);
        lastSpawnPosition.y = y;
    }
    const float z = lastSpawnPosition.z;
    if (tutorialSpawnCounter > 0) {
        // A counter of 2 stands at the right border, 1 at its mirror on the left.
        return {rightBorder * static_cast<float>(2 * tutorialSpawnCounter - 3), y + kTutorialRise, z};
    }
    const float d = GetScene().random.Range(d0, d0 + maxDistanceDelta);
    const glm::vec3 p = glm::vec3(lastSpawnPosition.x, y, z) + dir * d;
    // A view too narrow for the largest platform keeps every centre in its middle.
    const float x = leftBorder <= rightBorder ? std::clamp(p.x, leftBorder, rightBorder)
                                              : (leftBorder + rightBorder) / 2.0f;
    // A shallow direction may rise too little, so the height has a floor: a platform of width 2
    // stands at least 2 + 1.5 = 3.5 above the reference.
    const float least = lastSpawnPosition.y + platform.Width() + heightDelta * 0.5f;
    return {x, std::max(p.y, least), p.z};
}

// The order of steps matters: the platform is scaled and set up before ChoosePlacement reads its
// sizes, and positioned before a wire is laid to it.
Platform& PlatformSpawner::SpawnPlatform() {
    SceneObject& made = platformPrefab.Instantiate(GetScene());
    const float s = GetScene().random.Range(minScale, maxScale);
    made.transform.SetLocalScale({s, s, 1.0f});
    Platform* platform = made.GetComponent<Platform>();
    if (platform == nullptr) {
        Log::Error("PlatformSpawner: the platform template carries no Platform; adding one");
        platform = &made.AddComponent<Platform>();
    }

    glm::vec3 direction{0.0f, -1.0f, 0.0f};
    float angle = 0.0f;
    const RotationType rotation = ChooseLandingZone(direction, angle);
    // Raised after ChooseLandingZone has used it, so a batch's first platform is offset by one
    // spread.
    spawnCounter += 1;
    platform->SetupPlatform(materialManager, direction, rotation, angle, spawnBooster,
                            boosterPlatformCount > 0, tutorialSpawnCounter > 0);

    const glm::vec3 dir = GetSpawnDirection();
    const glm::vec3 position = ChoosePlacement(*platform, dir);
    made.transform.SetPosition(position);
    lastSpawnPosition = position;

    // Must come before lastSpawnedPlatform is replaced, since the wire runs from that platform to
    // the new one.
    if (boosterPlatformCount > 0) {
        boosterPlatformCount -= 1;
        SpawnBoosterWire(*platform);
    }
    lastSpawnedPlatform = platform;
    lastVertical = position.y;
    spawnedCount += 1;
    // Goes on falling below zero after the tutorial, so the tests on it ask for a value above
    // zero.
    tutorialSpawnCounter -= 1;
    if (finishLineJustSpawned) {
        platform->RemoveObstacle();
        finishLineJustSpawned = false;
    }
    SpawnRing(*platform);
    // Done last, so the chain begins with the platform after the booster, and its first wire
    // starts at the booster. A request during a running chain replaces the remaining count.
    if (spawnBooster) {
        spawnBooster = false;
        boosterPlatformCount = GetScene().random.Range(kLeastChain, kMostChain + 1);
    }
    return *platform;
}

std::vector<Ref<Platform>> PlatformSpawner::SpawnPlatforms() {
    std::vector<Ref<Platform>> made;
    spawnCounter = 1;
    if (const Platform* last = lastSpawnedPlatform.Get()) {
        cachedLastAngle = last->CurrentAngle();
    }
    const Camera* camera = Camera::Main(GetScene());
    if (camera == nullptr) {
        return made;
    }
    const float top = camera->ScreenToWorldPoint({0.0f, static_cast<float>(camera->PixelHeight()), 0.0f}).y;
    const float h = camera->orthographicSize;
    // With the view's top at 5 and an orthographic size of 5, platforms are added until one stands
    // at 10 or higher. The loop ends because ChoosePlacement puts every new platform above the
    // last.
    while (top + h > lastVertical) {
        made.emplace_back(SpawnPlatform());
    }
    return made;
}

std::vector<Ref<Platform>> PlatformSpawner::SpawnTutorialPlatforms(int count) {
    tutorialSpawnCounter = count;
    return SpawnPlatforms();
}

void PlatformSpawner::SpawnBooster() {
    spawnBooster = true;
}

void PlatformSpawner::FinishLineSpawned() {
    finishLineJustSpawned = true;
}

float PlatformSpawner::NextMinSpawnY() {
    const Platform* last = lastSpawnedPlatform.Get();
    // Each call builds on the stored height, so two calls without a platform between them raise
    // the reference twice.
    const float y = lastSpawnPosition.y + (last == nullptr ? 0.0f : last->Width()) * 0.5f + heightDelta;
    lastSpawnPosition.y = y;
    return y;
}

void PlatformSpawner::SpawnRing(Platform& platform) {
    // The count already includes this platform, so the third, sixth and ninth get a ring.
    if (spawnedCount % kRingEvery != 0) {
        return;
    }
    SceneObject& ring = GetScene().CreateObject("Ring");
    ring.transform.SetParent(&platform.GetTransform(), true);
    ring.transform.SetLocalPosition(glm::vec3(0.0f));
    ring.transform.SetLocalScale(glm::vec3(kRingScale));
    auto& renderer = ring.AddComponent<SpriteRenderer>();
    renderer.sprite = ringSprite;
    if (const MaterialManager* manager = materialManager.Get()) {
        renderer.SetSharedMaterial(manager->ringEmitterMat);
    }
    renderer.SetSortingLayer("Level Environment");
    renderer.sortingOrder = -1;
}

void PlatformSpawner::SpawnBoosterWire(Platform& newPlatform) {
    Platform* previous = lastSpawnedPlatform.Get();
    if (previous == nullptr) {
        return;
    }
    const MaterialManager* manager = materialManager.Get();
    const glm::vec3 a = previous->GetTransform().Position();
    const glm::vec3 b = newPlatform.GetTransform().Position();

    SceneObject& wire = GetScene().CreateObject("Booster Wire");
    wire.transform.SetPosition(a);
    wire.transform.SetParent(&previous->GetTransform(), true);
    auto& line = wire.AddComponent<LineRenderer>();
    line.SetSortingLayer("Wire");
    line.sortingOrder = -1;
    line.SetSharedMaterial(manager == nullptr ? nullptr : manager->circleMat);

    SceneObject& shadow = GetScene().CreateObject("Shadow");
    shadow.transform.SetParent(&wire.transform, true);
    shadow.transform.SetLocalPosition(kBoosterShadowLocal);
    auto& shadowLine = shadow.AddComponent<LineRenderer>();
    shadowLine.SetSortingLayer("Shadow");
    shadowLine.SetSharedMaterial(manager == nullptr ? nullptr : manager->shadowMat);

    const std::array<glm::vec3, 2> ends{a, b};
    const std::vector<glm::vec3> points = LineSmoother::SmoothLine(ends, kBoosterWireSegment);
    std::vector<glm::vec3> shadowPoints(points.size());
    std::transform(points.begin(), points.end(), shadowPoints.begin(),
                   [](glm::vec3 p) { return p - kBoosterShadowLocal; });
    line.SetPositions(points);
    shadowLine.SetPositions(shadowPoints);

    // Each end takes the width of its own platform, and both lines get the same curve so that the
    // shadow matches the wire.
    const float w1 = previous->Width();
    const float w2 = newPlatform.Width();
    KeyCurve widths;
    const float last = static_cast<float>(points.size() - 1);
    for (size_t i = 0; i < points.size(); ++i) {
        widths.AddKey(BridgeWidthKey(static_cast<float>(i) / last, w1, w2));
    }
    line.widthCurve = widths;
    shadowLine.widthCurve = widths;
}

} // namespace rimshot
