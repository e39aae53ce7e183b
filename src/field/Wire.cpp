/*
 * Draws a line from one platform toward the next, then turns it into a bridge or takes it back.
 * SetupWire stores the platforms and starts a short stub; StartDrawingLine smooths a path that
 * LineDraw shows frame by frame, with a trigger collider growing along it. Contact with a platform
 * stops the drawing and asks OnIntersected: true widens the line into a bridge, false retracts it
 * and, unless the game has ended, grows the stub again. The routines share the smoothed path, the
 * shadow points and the width curve, so the old ones are stopped before Land or Fail starts
 * another.
 */
#include "field/Wire.h"

#include "field/HorizontalLine.h"
#include "field/LineSmoother.h"
#include "field/Platform.h"
#include "flow/GameState.h"
#include "flow/TimeManager.h"
#include "look/MaterialManager.h"
#include "look/SfxManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/device/Haptics.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "progress/ComboManager.h"
#include "progress/DifficultyManager.h"
#include "progress/ProgressManager.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <span>

namespace rimshot {

namespace {

// Widths of the line while it is drawn, and the middle width of the bridge it becomes.
constexpr float kDrawStartWidth = 0.6f;
constexpr float kDrawEndWidth = 0.2f;
constexpr float kDrawMidWidth = 0.4f;
constexpr float kBridgeMidWidth = 0.5f;
// The stub: a ramp from 0.4 to 0.1 of the start platform's width; each point 0.7 of its reach further.
constexpr float kStubStartWidthFactor = 0.4f;
constexpr float kStubEndWidthFactor = 0.1f;
constexpr float kStubStepFraction = 0.7f;
constexpr glm::vec3 kTipShadowOffset{-0.1f, -0.1f, 0.0f};
// Game seconds the bridge takes to widen.
constexpr float kGrowSeconds = 1.0f;
constexpr int kStrongComboMultiplier = 5;
constexpr int kMediumComboMultiplier = 3;

// The slope of the width profile at t, so that the curve between keys follows the parabola.
float WidthProfileSlope(float s, float m, float e, float t) {
    // This is the derivative of WidthProfile, so a change to either formula needs the matching
    // change in the other.
    return 4.0f * (s + e - 2.0f * m) * t - (3.0f * s - 4.0f * m + e);
}

void AppendPoint(LineRenderer& line, glm::vec3 point) {
    const int count = line.PositionCount();
    line.SetPositionCount(count + 1);
    line.SetPosition(count, point);
}

// Grows the line's own storage to `capacity` points once, so that appending later does not allocate.
void ReservePoints(LineRenderer& line, int capacity) {
    const int count = line.PositionCount();
    if (capacity > count) {
        line.SetPositionCount(capacity);
        line.SetPositionCount(count);
    }
}

// The end lines' layer, looked up once.
LayerMask HorizontalLineLayerMask() {
    static const LayerMask mask = LayerMask::Single(Scene::LayerFromName("Horizontal Line"));
    return mask;
}

} // namespace

// Passes through s at t = 0, m at t = 0.5 and e at t = 1. The drawing widths 0.6, 0.4 and 0.2 lie
// on a straight line, so the square term vanishes and the width is 0.6 - 0.4t. The middle width is
// the second argument here but the last one in LineDraw, BuildDrawingCurve and GrowInWidth.
float Wire::WidthProfile(float s, float m, float e, float t) {
    return s + 2.0f * (s + e - 2.0f * m) * t * t - (3.0f * s - 4.0f * m + e) * t;
}

// ---- creation and set-up ----

void Wire::OnCreate() {
    SceneObject& self = Owner();
    self.tag = "Wire";

    LineRenderer& line = self.AddComponent<LineRenderer>();
    line.SetPositionCount(0);
    line.SetSortingLayer("Wire");
    lr = line;

    SceneObject& shadowObject = GetScene().CreateObject("", &GetTransform());
    shadowObject.transform.SetLocalPosition(glm::vec3(0.0f));
    LineRenderer& shadow = shadowObject.AddComponent<LineRenderer>();
    shadow.SetPositionCount(0);
    shadow.SetSortingLayer("Shadow");
    shadowLR = shadow;
    // The position at creation goes into the offset, and ShadowPoint subtracts the wire's present
    // position; the two cancel while the wire stays where it was created.
    shadowOffset -= glm::vec2(shadowObject.transform.Position());

    tipCircle = GetScene().CreateObject("Tip");

    Body2D& body = self.AddComponent<Body2D>();
    body.gravityScale = 0.0f;
    body2D = body;
}

void Wire::OnDestroy() {
    // The tip has no parent that would take it along, and it may already be gone, since
    // GrowInWidth removes it when the bridge is finished.
    if (SceneObject* tip = tipCircle.Get()) {
        GetScene().Destroy(*tip);
    }
}

void Wire::SetupWire(Ref<MaterialManager> materials, Ref<Platform> currentPlatform,
                     Ref<Platform> nextPlatform, std::shared_ptr<Sprite> sprite) {
    if (!currentPlatform || !nextPlatform) {
        Log::Error("Wire: SetupWire needs both platforms; the wire stays empty.");
        return;
    }
    startWidth = currentPlatform->Width();
    startPlatform = currentPlatform;
    endPlatform = nextPlatform;
    materialManager = materials;

    if (MaterialManager* manager = materialManager.Get()) {
        lr->SetSharedMaterial(manager->wireMat);
        shadowLR->SetSharedMaterial(manager->shadowMat);
    }

    if (SceneObject* tip = tipCircle.Get()) {
        // The sprite has to be in place before the stub starts, because ScaleTipToWidth returns
        // early without one.
        SpriteRenderer& tipRenderer = tip->AddComponent<SpriteRenderer>();
        tipRenderer.sprite = sprite;
        tipRenderer.SetSortingLayer("Wire");
        tipRenderer.sortingOrder = -1;

        SceneObject& tipShadow = GetScene().CreateObject("Shadow", &tip->transform);
        tipShadow.transform.SetLocalPosition(glm::vec3(0.0f));
        // Set as a world offset but held by a child of the tip, so it shrinks and grows with the
        // tip's scale.
        tipShadow.transform.SetPosition(tipShadow.transform.Position() + kTipShadowOffset);
        tipShadow.transform.SetLocalScale(glm::vec3(1.0f));
        SpriteRenderer& shadowRenderer = tipShadow.AddComponent<SpriteRenderer>();
        shadowRenderer.sprite = sprite;
        if (MaterialManager* manager = materialManager.Get()) {
            shadowRenderer.SetSharedMaterial(manager->shadowMat);
        }
        shadowRenderer.SetSortingLayer("Shadow");
    }

    StartRoutine(CreateBeak(startPlatform, endPlatform));
}

// ---- the stub ----

Routine Wire::CreateBeak(Ref<Platform> currentPlatform, Ref<Platform> nextPlatform) {
    if (!currentPlatform || !nextPlatform) {
        co_return;
    }
    const glm::vec3 from = currentPlatform->GetTransform().Position();
    const glm::vec3 toward = nextPlatform->GetTransform().Position() - from;
    // Two platforms at one place give no direction: the stub then stays a point.
    const float length = glm::length(toward);
    const glm::vec3 direction = length > 0.0f ? toward / length : glm::vec3(0.0f);

    const float rampStart = kStubStartWidthFactor * startWidth;
    const float rampEnd = kStubEndWidthFactor * startWidth;
    // The keys lie at 0 and 1, so the slope is simply the difference of the widths: a start width
    // of 2 gives a ramp from 0.8 to 0.2 with slope -0.6.
    const float slope = rampEnd - rampStart;
    drawingCurve.Clear();
    drawingCurve.AddKey({0.0f, rampStart, slope, slope});
    drawingCurve.AddKey({1.0f, rampEnd, slope, slope});
    SetBothWidthCurves(drawingCurve);
    ScaleTipToWidth(rampEnd);

    ReservePoints(*lr, kStubPoints);
    ReservePoints(*shadowLR, kStubPoints);
    const glm::vec3 origin = GetTransform().Position();
    for (int i = 0; i < kStubPoints; ++i) {
        // The fractions run 0, 0.7 and then 1, since 1.4 and above are clamped.
        const float reach = std::clamp(kStubStepFraction * static_cast<float>(i), 0.0f, 1.0f) * kStubReach;
        const glm::vec3 point = origin + direction * reach;
        MoveTipTo(point);
        // After a retraction the line still holds some points; the count drops to one here and
        // grows again with the stub.
        lr->SetPositionCount(i + 1);
        shadowLR->SetPositionCount(i + 1);
        lr->SetPosition(i, point);
        shadowLR->SetPosition(i, ShadowPoint(point));
        co_await NextFrame();
    }
    // RetractLine gets here too, so the handlers are called again each time a failure regrows the
    // stub.
    OnBeakCreated.Invoke();
}

// ---- drawing ----

void Wire::StartDrawingLine(const std::vector<glm::vec3>& lrPositions, float targetWidth) {
    // A drawing still running would read the new path with the old one's length.
    StopRoutine(drawing);
    lrPoints.assign(lrPositions.begin(), lrPositions.end());
    LineSmoother::SmoothLine(lrPoints, LineSegmentSize, lrSmoothedPoints);
    endWidth = targetWidth;
    // A path of fewer than two points has nowhere to go.
    if (lrSmoothedPoints.size() < 2) {
        Log::Error("Wire: a drawing needs a path of at least two points.");
        return;
    }
    drawing = StartRoutine(LineDraw(kDrawStartWidth, kDrawEndWidth, kDrawMidWidth));
}

Routine Wire::LineDraw(float drawStartWidth, float endwidth, float midWidth) {
    // This refers to the member, not to a copy, so lrSmoothedPoints must not change while the
    // routine runs. GrowInWidth reads the same points after the drawing has stopped.
    const std::vector<glm::vec3>& path = lrSmoothedPoints;
    const int count = static_cast<int>(path.size());

    BuildDrawingCurve(drawStartWidth, endwidth, midWidth);
    SetBothWidthCurves(drawingCurve);
    ScaleTipToWidth(drawingCurve.Evaluate(1.0f));

    EdgeCollider& collider = Owner().AddComponent<EdgeCollider>();
    // A trigger reports contact without pushing anything. It stays disabled until AddEdgePoint has
    // two points, since an edge needs a segment.
    collider.isTrigger = true;
    collider.SetEnabled(false);
    collider.ReservePoints(path.size());
    edgeCollider = collider;

    edgePoints.clear();
    shadowPoints.clear();
    edgePoints.reserve(path.size());
    shadowPoints.reserve(path.size());
    ReservePoints(*lr, count);
    ReservePoints(*shadowLR, count);

    // The path replaces the stub point by point, as far as the stub reached.
    const int stubCount = lr->PositionCount();
    const glm::vec3 stubTip = stubCount > 0 ? lr->GetPosition(stubCount - 1) : path[0];
    const float stubReach = glm::distance(path[0], stubTip);
    for (int k = 0; k < count && glm::distance(path[0], path[static_cast<size_t>(k)]) <= stubReach; ++k) {
        const glm::vec3 point = path[static_cast<size_t>(k)];
        AddEdgePoint(point);
        // The count never falls below the stub's, so its unreplaced points stay visible. With 3
        // stub points and 11 path points within reach, the first 3 are overwritten and the other 8
        // are added.
        const int shown = std::max(stubCount, k + 1);
        lr->SetPositionCount(shown);
        shadowLR->SetPositionCount(shown);
        lr->SetPosition(k, point);
        shadowLR->SetPosition(k, ShadowPoint(point));
    }

    // Continues at the path index after the points shown. Later the two counts can drift apart,
    // because each frame adds one point while i advances by step.
    int i = lr->PositionCount();
    int step = kPointsPerFrame;
    for (;;) {
        // Stops short of the last path point: with 20 points, index 18 is the highest that can be
        // drawn. Running out of path calls neither Land nor Fail; that is left to OnTriggerEnter.
        if (i >= count - 1) {
            co_return;
        }
        step = TimeManager::isSlowMotionOn ? kSlowMotionPointsPerFrame : kPointsPerFrame;
        const glm::vec3 point = path[static_cast<size_t>(i)];
        MoveTipTo(point);
        AddEdgePoint(point);
        AppendPoint(*lr, point);
        AppendPoint(*shadowLR, ShadowPoint(point));
        CastEndLineRay(i);
        co_await NextFrame();
        i += step;
    }
}

void Wire::BuildDrawingCurve(float s, float e, float m) {
    const int count = static_cast<int>(lrSmoothedPoints.size());
    drawingCurve.Clear();
    for (int k = 0; k < count; ++k) {
        // The division is sound because StartDrawingLine refuses paths of fewer than two points.
        const float t = static_cast<float>(k) / static_cast<float>(count - 1);
        const float slope = WidthProfileSlope(s, m, e, t);
        drawingCurve.AddKey({t, WidthProfile(s, m, e, t), slope, slope});
    }
}

void Wire::AddEdgePoint(glm::vec3 point) {
    edgePoints.push_back(EdgePoint(point));
    if (edgePoints.size() >= 2) {
        if (EdgeCollider* collider = edgeCollider.Get()) {
            collider->SetPoints(edgePoints);
            collider->SetEnabled(true);
        }
    }
}

// A ray along the straight path so far breaks every end line that lies across it.
void Wire::CastEndLineRay(int index) {
    const glm::vec2 origin(lrSmoothedPoints.front());
    const glm::vec2 toward = glm::vec2(lrSmoothedPoints[static_cast<size_t>(index)]) - origin;
    const float distance = glm::length(toward);
    // The ray starts at the path's beginning each time, so a line between two drawn points is not
    // jumped over. It yields one hit, so a call handles at most one end line.
    const auto hit =
        PhysicsWorld::Of(GetScene()).Raycast(origin, toward, distance, HorizontalLineLayerMask());
    if (!hit || hit->collider == nullptr) {
        return;
    }
    SceneObject& lineObject = hit->collider->Owner();
    HorizontalLine* line = lineObject.GetComponent<HorizontalLine>();
    if (line == nullptr) {
        return;
    }
    line->Trigger(hit->point);
    if (lineObject.CompareTag("LevelEndLine")) {
        // The level-up itself waits for Land. Fail leaves the flag set, so a later landing of the
        // same wire still brings it.
        hitLine = true;
        if (DifficultyManager* difficulty = DifficultyManager::instance.Get()) {
            difficulty->LevelEnd();
        }
    }
}

// ---- contact ----

void Wire::OnTriggerEnter(Collider& other) {
    // Without a handler there is no verdict on the contact, so it is ignored. Fail clears the
    // handlers, which keeps a retracting line from being judged again.
    if (!other.CompareTag("Platform") || OnIntersected.Count() == 0) {
        return;
    }
    // Must come before Land or Fail, whose new routine it would otherwise stop as well.
    StopAllRoutines();
    TimeManager::StopSlowMotion();
    if (OnIntersected.Invoke()) {
        Land();
    } else {
        Fail();
    }
}

void Wire::Land() {
    ProgressManager::IncrementWires();
    if (MaterialManager* manager = materialManager.Get()) {
        lr->SetSharedMaterial(manager->playerMat);
    }
    StartRoutine(GrowInWidth(startWidth, endWidth, kBridgeMidWidth));
    // The handlers run before the haptic, so a combo change they make already counts toward its
    // strength.
    OnSuccess.Invoke();
    PlayLandingHaptic();
    PlaySound("Success");
    if (hitLine) {
        if (DifficultyManager* difficulty = DifficultyManager::instance.Get()) {
            difficulty->LevelUp();
        }
    }
}

void Wire::Fail() {
    StartRoutine(RetractLine());
    OnFailure.Invoke();
    PlaySound("Fail");
    // The next tap attaches a fresh set; the stub's handler stays.
    OnSuccess.Clear();
    OnFailure.Clear();
    OnIntersected.Clear();
}

void Wire::PlayLandingHaptic() const {
    if (!SfxManager::IsVibrationEnabled() || !Haptics::IsSupported()) {
        return;
    }
    const ComboManager* combo = ComboManager::instance.Get();
    // A missing manager counts as a multiplier of 1 and gives the light impact; 3 and 4 give the
    // medium one, 5 and above the heavy one.
    const int multiplier = combo != nullptr ? combo->ComboMultiplier() : 1;
    if (multiplier >= kStrongComboMultiplier) {
        Haptics::HeavyImpact();
    } else if (multiplier >= kMediumComboMultiplier) {
        Haptics::MediumImpact();
    } else {
        Haptics::LightImpact();
    }
}

void Wire::PlaySound(const char* name) const {
    if (SfxManager* sfx = SfxManager::instance.Get()) {
        sfx->PlaySingle(name);
    }
}

// ---- landing and retraction ----

Routine Wire::GrowInWidth(float bridgeStartWidth, float endwidth, float midWidth) {
    // The colliders stay as they are, static: a bridge touches nothing more. Disabling first takes the
    // body out of the physics now rather than at the frame's end.
    if (Body2D* body = body2D.Get()) {
        body->SetEnabled(false);
        GetScene().Destroy(*body);
    }
    body2D.Reset();

    shadowPoints.clear();
    for (const glm::vec3& point : lrSmoothedPoints) {
        shadowPoints.push_back(ShadowPoint(point));
    }
    // The drawn line can lack path points that were stepped over, and the last one; the bridge
    // shows the whole path.
    lr->SetPositions(lrSmoothedPoints);
    shadowLR->SetPositions(shadowPoints);

    // Copied, because the loop moves these keys step by step while it replaces the line's own
    // curve.
    workingKeys.assign(lr->widthCurve.Keys().begin(), lr->widthCurve.Keys().end());
    float elapsed = 0.0f;
    for (;;) {
        // Each step closes the fraction `elapsed` of what is left between each key and the bridge.
        drawingCurve.Clear();
        for (Keyframe& key : workingKeys) {
            const float target = WidthProfile(bridgeStartWidth, midWidth, endwidth, key.time);
            const float targetSlope = WidthProfileSlope(bridgeStartWidth, midWidth, endwidth, key.time);
            // The fraction grows with time, so the widening starts gently: frames of 0.25 seconds
            // close 0, 0.25, 0.5 and 0.75 of the remaining gap, which leaves 0.75 x 0.5 x 0.25,
            // about 9 percent.
            key.value += (target - key.value) * elapsed;
            key.inTangent += (targetSlope - key.inTangent) * elapsed;
            key.outTangent += (targetSlope - key.outTangent) * elapsed;
            drawingCurve.AddKey(key);
        }
        SetBothWidthCurves(drawingCurve);
        co_await NextFrame();
        elapsed += GetScene().time.deltaTime;
        // Tested before the next step, so the fraction stays below 1 and no key overshoots its
        // target.
        if (elapsed >= kGrowSeconds) {
            if (SceneObject* tip = tipCircle.Get()) {
                GetScene().Destroy(*tip);
            }
            co_return;
        }
    }
}

Routine Wire::RetractLine() {
    if (ComboManager* combo = ComboManager::instance.Get()) {
        combo->ResetCombo();
    }
    const std::vector<glm::vec3>& shown = lr->Positions();
    // A copy is needed because SetPositions below changes the list that shown refers to.
    retractPoints.assign(shown.begin(), shown.end());
    shadowPoints.clear();
    for (const glm::vec3& point : retractPoints) {
        shadowPoints.push_back(ShadowPoint(point));
    }

    // The number of points to keep. With 10 points and 3 taken per frame it goes 7, 4, 1; at 1 the
    // loop ends with 4 points still shown. The test against the step also keeps i - 1 a valid
    // index, and the shadow list shrinks in step with i.
    int i = static_cast<int>(retractPoints.size()) - kRetractPointsPerFrame;
    for (;;) {
        if (i < kRetractPointsPerFrame) {
            // Checked only when the retraction is over, so a game that ended meanwhile grows no
            // new stub and the last points stay.
            if (GameState::Mode == GameMode::End) {
                co_return;
            }
            co_await CreateBeak(startPlatform, endPlatform);
            co_return;
        }
        shadowPoints.resize(shadowPoints.size() - kRetractPointsPerFrame);
        lr->SetPositions(std::span<const glm::vec3>(retractPoints.data(), static_cast<size_t>(i)));
        shadowLR->SetPositions(shadowPoints);
        MoveTipTo(retractPoints[static_cast<size_t>(i - 1)]);
        co_await NextFrame();
        i -= kRetractPointsPerFrame;
    }
}

// ---- helpers ----

glm::vec3 Wire::ShadowPoint(glm::vec3 point) const {
    const glm::vec2 shifted = glm::vec2(point) - glm::vec2(GetTransform().Position()) - shadowOffset;
    return {shifted, point.z};
}

glm::vec2 Wire::EdgePoint(glm::vec3 point) const {
    // The collider's points are relative to the wire's position; its rotation and scale are left
    // out of the conversion.
    return glm::vec2(point - GetTransform().Position());
}

void Wire::SetBothWidthCurves(const KeyCurve& curve) {
    lr->widthCurve = curve;
    shadowLR->widthCurve = curve;
}

// The tip is scaled so that its sprite is as wide as the line's end.
void Wire::ScaleTipToWidth(float width) {
    SceneObject* tip = tipCircle.Get();
    if (tip == nullptr) {
        return;
    }
    const SpriteRenderer* renderer = tip->GetComponent<SpriteRenderer>();
    if (renderer == nullptr || renderer->sprite == nullptr) {
        return;
    }
    const float spriteWidth = renderer->sprite->SizeInUnits().x;
    if (spriteWidth <= 0.0f) {
        return;
    }
    // A line end of 0.2 and a sprite 0.5 units wide give a scale of 0.4; the test above rules out
    // a division by zero.
    const float scale = width / spriteWidth;
    tip->transform.SetLocalScale({scale, scale, 1.0f});
}

void Wire::MoveTipTo(glm::vec3 point) {
    if (SceneObject* tip = tipCircle.Get()) {
        tip->transform.SetPosition(point);
    }
}

} // namespace rimshot
