#include "content/Bot.h"

#include "field/HorizontalLine.h"
#include "field/Platform.h"
#include "field/PlatformManager.h"
#include "field/Wire.h"
#include "flow/GameState.h"
#include "flow/TimeManager.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/LineRenderer.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/SdkRegistry.h"
#include "platform/sdk/StandInSdks.h"
#include "platform/ui/CanvasGroup.h"
#include "progress/DifficultyManager.h"
#include "screens/UIManager.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace rimshot {

namespace {

// Edges carry a thin skin in the physics, so they touch a circle a little before reaching it.
constexpr float kEdgeSkin = 0.01f;
constexpr float kRimTolerance = Platform::kRimTolerance;
// A forecast looks this many frames ahead at most; a wire always arrives well before.
constexpr int kLongestForecast = 240;
// The frame's real length to assume before the first frame has run.
constexpr double kFallbackFrameSeconds = 1.0 / 60.0;
constexpr int kNever = std::numeric_limits<int>::max();
// The slow motion of a break sets in two frames later, in the routines' phase after the wire's own step
// of that frame; so the third frame after the break is the first to draw and run slowly.
constexpr int kFirstSlowFrameAfterBreak = 3;

double FrameSeconds(const Time& time) {
    return time.unscaledDeltaTime > 0.0f ? time.unscaledDeltaTime : kFallbackFrameSeconds;
}

// A wire waiting for a tap shows exactly its stub's points; fewer while the stub forms, more while drawn.
bool IsStubReady(const Wire& wire) {
    const LineRenderer* line = wire.lr.Get();
    return line != nullptr && line->PositionCount() == Wire::kStubPoints;
}

// The path the wire is drawn along: the points it is cut into and their spacing.
struct WirePath {
    int points = 0;
    float spacing = 0.0f;
};

WirePath CutPath(float distance) {
    const int segments = static_cast<int>(distance / Wire::LineSegmentSize);
    if (segments < 2) {
        return {2, distance};
    }
    return {segments + 1, distance / static_cast<float>(segments)};
}

// The frames (counted from the tap's, 0) of a slow motion: in them the wire grows by the slow step and
// time runs at the slow scale; none until a line breaks.
struct SlowFrames {
    int from = kNever;
    int until = kNever;

    bool Contains(int frame) const { return frame >= from && frame < until; }
    // How many of the frames [0, end) are slow.
    int CountBefore(int end) const { return std::max(0, std::min(end, until) - std::max(0, from)); }
};

// The slow motion of a line broken by the point the wire drew in frame `broken`. It lasts until its real
// seconds have passed, added up frame by frame as the slow motion adds them.
SlowFrames SlowMotionAfterBreak(int broken, float frameSeconds) {
    int frames = 0;
    float elapsed = 0.0f;
    while (elapsed < TimeManager::kSlowMotionRealSeconds && frames < kLongestForecast) {
        elapsed += frameSeconds;
        ++frames;
    }
    const int from = broken + kFirstSlowFrameAfterBreak;
    return {from, from + frames};
}

// The frame (counted from the tap's, 0) at whose start the wire's tip has entered the target's circle,
// or −1. `lineReach` is how far along the path an unbroken line lies (negative: none); the point that
// reaches it breaks the line, and the drawing slows down as the slow motion sets in (`slow` tells when).
int FramesUntilTipInside(const WirePath& path, float radius, float lineReach, float frameSeconds,
                         SlowFrames& slow) {
    const int last = path.points - 1;
    const int withinStub = std::min(last, static_cast<int>(Wire::kStubReach / path.spacing));
    int tip = std::max(Wire::kStubPoints, withinStub + 1);
    int drawn = std::min(withinStub, last);
    bool broken = false;
    for (int frame = 0; frame < kLongestForecast; ++frame) {
        if (tip < last) {
            drawn = tip;
            if (!broken && lineReach >= 0.0f && static_cast<float>(drawn) * path.spacing >= lineReach) {
                broken = true;
                slow = SlowMotionAfterBreak(frame, frameSeconds);
            }
        }
        if (static_cast<float>(last - drawn) * path.spacing <= radius + kEdgeSkin) {
            return frame;
        }
        if (tip >= last) {
            return -1; // the drawing ended short of the target
        }
        tip += slow.Contains(frame) ? Wire::kSlowMotionPointsPerFrame : Wire::kPointsPerFrame;
    }
    return -1;
}

// The first frame from `first` on (frames counted from the tap's, 0; the tap comes `delay` frames after
// the coming one) that runs a physics step.
int FirstFrameWithPhysicsStep(const Time& time, int delay, int first, const SlowFrames& slow) {
    const double frameSeconds = FrameSeconds(time);
    constexpr float kSlowStep = TimeManager::kSlowTimeScale * TimeManager::kFixedStepPerTimeScale;
    double accumulator = time.fixedAccumulator;
    for (int frame = -delay; frame < kLongestForecast; ++frame) {
        const bool slowed = slow.Contains(frame);
        const double step = slowed ? kSlowStep : time.fixedDeltaTime;
        accumulator += frameSeconds * (slowed ? TimeManager::kSlowTimeScale : time.timeScale);
        bool stepped = false;
        while (step > 0.0 && accumulator + 1e-7 >= step) {
            accumulator -= step;
            stepped = true;
        }
        if (stepped && frame >= first) {
            return frame;
        }
    }
    return first;
}

// How far along the straight path from `from` to `to` the first unbroken end line lies; negative if none.
float LineReach(Scene& scene, glm::vec2 from, glm::vec2 to) {
    static const LayerMask lines = LayerMask::Single(Scene::LayerFromName("Horizontal Line"));
    const auto hit = PhysicsWorld::Of(scene).Raycast(from, to - from, glm::distance(from, to), lines);
    if (!hit || hit->collider == nullptr) {
        return -1.0f;
    }
    const HorizontalLine* line = hit->collider->Owner().GetComponent<HorizontalLine>();
    return line == nullptr || line->IsBroken() ? -1.0f : hit->distance;
}

// The angle from a to b, in degrees within (−180, 180].
float AngleBetween(float a, float b) {
    float difference = std::fmod(b - a, 360.0f);
    if (difference > 180.0f) {
        difference -= 360.0f;
    } else if (difference <= -180.0f) {
        difference += 360.0f;
    }
    return difference;
}

float DirectionDegrees(glm::vec2 v) {
    return glm::degrees(std::atan2(v.y, v.x));
}

// How many degrees the rim point at `entryAngle` lies inside the arc one sub-platform covers (negative:
// outside), the sub-platform having turned by `turn` degrees. A sub-platform at the centre covers the
// whole rim or none of it.
float ArcMargin(const Platform& target, const SceneObject& sub, float entryAngle, float turn) {
    constexpr float kWholeTurn = 180.0f;
    const glm::vec2 offset = glm::vec2(sub.transform.Position() - target.GetTransform().Position());
    const float rim = target.Width() * 0.5f;
    const float reach = rim * sub.transform.LocalScale().x + kRimTolerance;
    const float distance = glm::length(offset);
    if (distance < 1e-4f) {
        return rim <= reach ? kWholeTurn : -kWholeTurn;
    }
    // Rim points within the sub-platform's circle lie within ±arc of its direction.
    const float cosArc = (rim * rim + distance * distance - reach * reach) / (2.0f * rim * distance);
    if (cosArc <= -1.0f) {
        return kWholeTurn;
    }
    if (cosArc >= 1.0f) {
        return -kWholeTurn;
    }
    const float arc = glm::degrees(std::acos(cosArc));
    return arc - std::abs(AngleBetween(DirectionDegrees(offset) + turn, entryAngle));
}

// The best margin over the target's sub-platforms; a target without one is all landing zone.
float LandingZoneMargin(const Platform& target, float entryAngle, float turn) {
    if (!target.subCircle) {
        return 180.0f;
    }
    float best = -std::numeric_limits<float>::infinity();
    for (const Ref<SceneObject>& sub : target.subCircleTransforms) {
        if (const SceneObject* object = sub.Get()) {
            best = std::max(best, ArcMargin(target, *object, entryAngle, turn));
        }
    }
    return best;
}

// Whether the landing ray will meet the target first: another platform across the line fails the wire.
bool TargetIsFirstOnTheLine(Scene& scene, const PlatformManager& manager, const Platform& target,
                            glm::vec2 from) {
    const glm::vec2 toward = glm::vec2(target.GetTransform().Position()) - from;
    const auto hit = PhysicsWorld::Of(scene).Raycast(from, toward, glm::length(toward), manager.raycastLayer);
    return hit && hit->collider != nullptr && &hit->collider->Owner() == &target.Owner();
}

} // namespace

void Bot::Configure(const BotSettings& settings) {
    skill = std::clamp(settings.skill, 0.0f, 1.0f);
    random.SetSeed(settings.seed);
    plan = {};
}

LandingForecast Bot::ForecastTap(Scene& scene, int delay) {
    const PlatformManager* manager = scene.FindObjectOfType<PlatformManager>();
    return manager == nullptr ? LandingForecast{} : ForecastTap(scene, *manager, delay);
}

LandingForecast Bot::ForecastTap(Scene& scene, const PlatformManager& field, int delay) {
    LandingForecast forecast;
    const PlatformManager* manager = &field;
    if (manager->platforms.empty() || !manager->currentWire) {
        return forecast;
    }
    const Platform* current = manager->currentPlatform.Get();
    const Platform* target = manager->platforms.front().Get();
    if (current == nullptr || target == nullptr || !IsStubReady(*manager->currentWire)) {
        return forecast;
    }
    const glm::vec2 from(current->GetTransform().Position());
    const glm::vec2 centre(target->GetTransform().Position());
    const float distance = glm::distance(from, centre);
    const float radius = target->Width() * 0.5f;
    if (distance <= 0.0f) {
        return forecast;
    }
    const Time& time = scene.time;
    SlowFrames slow;
    const int inside = FramesUntilTipInside(CutPath(distance), radius, LineReach(scene, from, centre),
                                            static_cast<float>(FrameSeconds(time)), slow);
    forecast.valid = true;
    if (inside < 0) {
        forecast.margin = -180.0f;
        return forecast;
    }
    forecast.frames = FirstFrameWithPhysicsStep(time, delay, inside + 1, slow);

    // The target turns in every frame before the one whose physics step finds the contact, the frames
    // before the tap among them, and slower in the slow motion.
    const DifficultyManager* difficulty = DifficultyManager::instance.Get();
    const float degreesPerFrame = difficulty == nullptr ? 0.0f : difficulty->angularSpeed;
    const float direction = static_cast<float>(target->rotationType);
    const int slowFrames = slow.CountBefore(forecast.frames);
    const int normalFrames = delay + forecast.frames - slowFrames;
    const float turn =
        degreesPerFrame * direction * time.timeScale * static_cast<float>(normalFrames) +
        degreesPerFrame * direction * TimeManager::kSlowTimeScale * static_cast<float>(slowFrames);
    // The landing ray meets the rim where the line from the other centre enters the circle.
    forecast.margin = LandingZoneMargin(*target, DirectionDegrees(from - centre), turn);
    forecast.lands = forecast.margin >= 0.0f && TargetIsFirstOnTheLine(scene, *manager, *target, from);
    return forecast;
}

void Bot::BeforeFrame(Scene& scene) {
    if (IsFullScreenViewUp(scene)) {
        plan = {};
        CloseFullScreenView(scene);
        return;
    }
    framesInView = 0;
    const GameMode mode = GameState::Mode;
    if (mode == GameMode::Start || mode == GameMode::Playing) {
        screenMode = -1;
        framesInScreen = 0;
        if (!field) {
            field = scene.FindObjectOfType<PlatformManager>();
        }
        if (field) {
            PlayField(scene);
        }
        return;
    }
    plan = {};
    PressScreenControls(scene);
}

// One plan per ready wire: a tap on time, or a mistimed one the plan's offset of frames away from the
// first frame a tap would land with room to spare.
void Bot::PlayField(Scene& scene) {
    const Wire* wire = field->currentWire.Get();
    if (wire == nullptr || !IsStubReady(*wire)) {
        plan = {};
        return;
    }
    if (!plan.drawn) {
        plan = DrawPlan();
    }
    if (plan.offset < 0) {
        // Early: the tap whose on-time moment lies that many frames ahead.
        if (IsGoodMoment(scene, -plan.offset)) {
            Tap(scene);
        }
        return;
    }
    if (plan.countdown > 0) {
        if (--plan.countdown == 0) {
            Tap(scene);
        }
        return;
    }
    if (!IsGoodMoment(scene, 0)) {
        return;
    }
    if (plan.offset == 0) {
        Tap(scene);
    } else {
        plan.countdown = plan.offset;
    }
}

Bot::TapPlan Bot::DrawPlan() {
    TapPlan drawn;
    drawn.drawn = true;
    // Value() lies in [0, 1]: a skill of 1 never mistimes, a skill of 0 always does.
    if (skill < 1.0f && random.Value() > skill) {
        const int frames = random.Range(kLeastMistiming, kMostMistiming + 1);
        drawn.offset = random.Value() < 0.5f ? -frames : frames;
    }
    return drawn;
}

bool Bot::IsGoodMoment(Scene& scene, int delay) const {
    const LandingForecast forecast = ForecastTap(scene, *field, delay);
    return forecast.lands && forecast.margin >= kLandingMargin;
}

bool Bot::IsFullScreenViewUp(const Scene& scene) {
    const AdMediation* mediation = SdkRegistry::Mediation();
    return (mediation != nullptr && mediation->IsFullScreenAdShown()) ||
           FindStandInAdClose(scene) != nullptr || FindStandInLeaderboardClose(scene) != nullptr;
}

// A full-screen ad or the leaderboard view covers the game: the bot presses its close control as soon as
// there is one (an ad shows it after its countdown), again after the settle frames while the view stays,
// and nothing else.
void Bot::CloseFullScreenView(Scene& scene) {
    const char* control = FindStandInAdClose(scene) != nullptr            ? "adClose"
                          : FindStandInLeaderboardClose(scene) != nullptr ? "leaderboardClose"
                                                                          : nullptr;
    if (control == nullptr) {
        framesInView = 0;
        return;
    }
    if (framesInView++ % kSettleFrames == 0) {
        scene.input.Press(control);
    }
}

// Presses the control of the screen up now once it has been up for the settle frames, and again after
// as many frames while it stays; a press the control does not accept yet does nothing.
void Bot::PressScreenControls(Scene& scene) {
    const char* control = nullptr;
    if (IsRateUsPanelUp()) {
        // The rate-us panel can come over the menu or the level-up screen: the bot declines.
        control = "rateUsCancel";
    } else {
        control = ScreenControl();
    }
    if (control == nullptr) {
        screenMode = -1;
        framesInScreen = 0;
        return;
    }
    const int mode = static_cast<int>(GameState::Mode);
    if (mode != screenMode) {
        screenMode = mode;
        framesInScreen = 0;
    }
    if (++framesInScreen >= kSettleFrames) {
        framesInScreen = 0;
        scene.input.Press(control);
    }
}

bool Bot::IsRateUsPanelUp() {
    const UIManager* ui = UIManager::instance.Get();
    const CanvasGroup* panel = ui != nullptr ? ui->rateUsCanvasGroup.Get() : nullptr;
    return panel != nullptr && panel->Owner().ActiveInHierarchy();
}

// The control that moves on from the screen of the mode; none during play.
const char* Bot::ScreenControl() {
    const char* control = nullptr;
    switch (GameState::Mode) {
    case GameMode::Menu:
        control = "panelPlay";
        break;
    case GameMode::LevelUp:
        control = "levelUpResume";
        break;
    case GameMode::End:
        control = "panelEnd";
        break;
    default:
        break;
    }
    return control;
}

void Bot::Tap(Scene& scene) {
    Input& input = scene.input;
    input.touchBegan = true;
    input.touchHeld = true;
    input.touchCount = std::max(input.touchCount, 1);
    input.touchPosition = {scene.screen.width * 0.5f, scene.screen.height * 0.5f};
}

} // namespace rimshot
