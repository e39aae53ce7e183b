#include "content/Bot.h"

#include "field/Platform.h"
#include "field/PlatformManager.h"
#include "field/Wire.h"
#include "flow/GameState.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Button.h"
#include "progress/DifficultyManager.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace rimshot {

namespace {

// The wire's growth, as it draws: the stub reaches this far, then this many path points a frame.
constexpr float kStubReach = 2.0f;
constexpr int kStubPoints = 3;
constexpr int kPointsPerFrame = Wire::kPointsPerFrame;
// Edges carry a thin skin in the physics, so they touch a circle a little before reaching it.
constexpr float kEdgeSkin = 0.01f;
constexpr float kRimTolerance = Platform::kRimTolerance;
// A forecast looks this many frames ahead at most; a wire always arrives well before.
constexpr int kLongestForecast = 240;
// The frame's real length to assume before the first frame has run.
constexpr double kFallbackFrameSeconds = 1.0 / 60.0;
// Frames a screen stays up before the bot presses its control, as a player would look at it first.
constexpr long kSettleFrames = 30;

// A wire waiting for a tap shows exactly its stub's points; fewer while the stub forms, more while drawn.
bool IsStubReady(const Wire& wire) {
    const LineRenderer* line = wire.lr.Get();
    return line != nullptr && line->PositionCount() == kStubPoints;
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

// The frame (counted from the tap's, 0) at whose start the wire's tip has entered the target's circle.
int FramesUntilTipInside(const WirePath& path, float radius) {
    const int last = path.points - 1;
    const int withinStub = std::min(last, static_cast<int>(kStubReach / path.spacing));
    int tip = std::max(kStubPoints, withinStub + 1);
    int drawn = std::min(withinStub, last);
    for (int frame = 0; frame < kLongestForecast; ++frame) {
        if (tip < last) {
            drawn = tip;
        }
        if (static_cast<float>(last - drawn) * path.spacing <= radius + kEdgeSkin) {
            return frame;
        }
        if (tip >= last) {
            return -1; // the drawing ended short of the target
        }
        tip += kPointsPerFrame;
    }
    return -1;
}

// The first frame from `first` on (frames counted from the coming one, 0) that runs a physics step.
int FirstFrameWithPhysicsStep(const Time& time, int first) {
    const double frameSeconds =
        time.unscaledDeltaTime > 0.0f ? time.unscaledDeltaTime : kFallbackFrameSeconds;
    const double step = time.fixedDeltaTime;
    double accumulator = time.fixedAccumulator;
    for (int frame = 0; frame < kLongestForecast; ++frame) {
        accumulator += frameSeconds * time.timeScale;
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

LandingForecast Bot::ForecastTap(Scene& scene) {
    const PlatformManager* manager = scene.FindObjectOfType<PlatformManager>();
    return manager == nullptr ? LandingForecast{} : ForecastTap(scene, *manager);
}

LandingForecast Bot::ForecastTap(Scene& scene, const PlatformManager& field) {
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
    const int inside = FramesUntilTipInside(CutPath(distance), radius);
    forecast.valid = true;
    if (inside < 0) {
        forecast.margin = -180.0f;
        return forecast;
    }
    forecast.frames = FirstFrameWithPhysicsStep(scene.time, inside + 1);

    const DifficultyManager* difficulty = DifficultyManager::instance.Get();
    const float degreesPerFrame = difficulty == nullptr ? 0.0f : difficulty->angularSpeed;
    const float turn =
        degreesPerFrame * static_cast<float>(target->rotationType) * scene.time.timeScale * forecast.frames;
    // The landing ray meets the rim where the line from the other centre enters the circle.
    forecast.margin = LandingZoneMargin(*target, DirectionDegrees(from - centre), turn);
    forecast.lands = forecast.margin >= 0.0f && TargetIsFirstOnTheLine(scene, *manager, *target, from);
    return forecast;
}

void Bot::BeforeFrame(Scene& scene) {
    const GameMode mode = GameState::Mode;
    if (mode == GameMode::Start || mode == GameMode::Playing) {
        framesInScreen = 0;
        if (!field) {
            field = scene.FindObjectOfType<PlatformManager>();
        }
        if (!field) {
            return;
        }
        const LandingForecast forecast = ForecastTap(scene, *field);
        if (forecast.lands && forecast.margin >= kLandingMargin) {
            Tap(scene);
        }
        return;
    }
    PressScreenControls(scene);
}

void Bot::PressScreenControls(Scene& scene) {
    const char* control = nullptr;
    switch (GameState::Mode) {
    case GameMode::Menu:
        control = "Play Button";
        break;
    case GameMode::LevelUp:
        control = "Resume Button";
        break;
    case GameMode::End:
        control = "Restart Button";
        break;
    default:
        framesInScreen = 0;
        return;
    }
    SceneObject* object = scene.Find(control);
    Button* button = object == nullptr ? nullptr : object->GetComponent<Button>();
    if (button == nullptr || !button->IsInteractable()) {
        framesInScreen = 0;
        return;
    }
    if (++framesInScreen >= kSettleFrames) {
        framesInScreen = 0;
        button->Click();
    }
}

void Bot::Tap(Scene& scene) {
    Input& input = scene.input;
    input.touchBegan = true;
    input.touchHeld = true;
    input.touchCount = std::max(input.touchCount, 1);
    input.touchPosition = {scene.screen.width * 0.5f, scene.screen.height * 0.5f};
}

} // namespace rimshot
