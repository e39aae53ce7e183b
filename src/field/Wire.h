#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/tween/KeyCurve.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace rimshot {

class Body2D;
class EdgeCollider;
class LineRenderer;
class MaterialManager;
class Platform;
class SceneObject;
struct Sprite;

// The wire a tap shoots from the character's platform toward the next one: a stub while it waits, a
// growing tapered line with a shadow and a round tip while drawn, then a bridge on a good landing or a
// retraction back to the stub on a bad one. One per platform stood on; it serves every attempt from it.
class Wire : public Component {
public:
    // Spacing in world units of the points the wire's path is cut into.
    static constexpr float LineSegmentSize = 0.1f;
    // The stub a waiting wire shows: this many points, the last one this far from the wire's start.
    static constexpr int kStubPoints = 3;
    static constexpr float kStubReach = 2.0f;
    // Path points the drawing advances per frame, and while slow motion is on.
    static constexpr int kPointsPerFrame = 8;
    static constexpr int kSlowMotionPointsPerFrame = 1;
    // Points the retraction removes per frame.
    static constexpr int kRetractPointsPerFrame = 3;

    Ref<MaterialManager> materialManager;
    // The visible line, in world coordinates.
    Ref<LineRenderer> lr;
    // The physical shape, relative to the wire object; a new one for every drawing.
    Ref<EdgeCollider> edgeCollider;
    // Lets the edge collider report trigger contacts; removed when the wire becomes a bridge.
    Ref<Body2D> body2D;
    // The shadow line, on a child object.
    Ref<LineRenderer> shadowLR;
    // The "Tip" object: a round sprite on the wire's newest point.
    Ref<SceneObject> tipCircle;
    // (0.1, 0.1) minus the wire's 2D position: a shadow point is point − wire position − shadowOffset.
    glm::vec2 shadowOffset{0.1f, 0.1f};
    // The path given to StartDrawingLine.
    std::vector<glm::vec3> lrPoints;
    // The path cut into points LineSegmentSize apart.
    std::vector<glm::vec3> lrSmoothedPoints;
    float startWidth = 0.0f;
    float endWidth = 0.0f;
    Ref<Platform> startPlatform;
    Ref<Platform> endPlatform;
    // Set when this wire's path crossed the finish line; never cleared.
    bool hitLine = false;

    // The wire landed well.
    Event<> OnSuccess;
    // The wire landed badly.
    Event<> OnFailure;
    // The stub is complete and the wire is ready for a tap.
    Event<> OnBeakCreated;
    // Asked on the first contact with a platform: true means a good landing (the last handler decides).
    PredicateEvent<> OnIntersected;

    // Builds the lines, the shadow child, the tip object and the body.
    void OnCreate() override;
    // The tip is a root object of its own: it goes with the wire.
    void OnDestroy() override;
    // Contact with a platform decides the landing; anything else is ignored.
    void OnTriggerEnter(Collider& other) override;

    // Stores the platforms and widths, dresses the lines and the tip, and grows the stub.
    void SetupWire(Ref<MaterialManager> materialManager, Ref<Platform> currentPlatform,
                   Ref<Platform> nextPlatform, std::shared_ptr<Sprite> sprite);
    // Cuts the path (usually two centres) into points and starts drawing toward the last one.
    void StartDrawingLine(const std::vector<glm::vec3>& lrPositions, float endWidth);

    // The width at relative position t of the parabola through (0, s), (0.5, m) and (1, e).
    static float WidthProfile(float s, float m, float e, float t);

private:
    Routine CreateBeak(Ref<Platform> currentPlatform, Ref<Platform> nextPlatform);
    Routine LineDraw(float startWidth, float endwidth, float midWidth);
    Routine GrowInWidth(float startWidth, float endwidth, float midWidth);
    Routine RetractLine();

    void Land();
    void Fail();
    void PlayLandingHaptic() const;
    void PlaySound(const char* name) const;

    glm::vec3 ShadowPoint(glm::vec3 point) const;
    glm::vec2 EdgePoint(glm::vec3 point) const;
    void SetBothWidthCurves(const KeyCurve& curve);
    void ScaleTipToWidth(float width);
    void MoveTipTo(glm::vec3 point);
    void AddEdgePoint(glm::vec3 point);
    void BuildDrawingCurve(float startWidth, float endwidth, float midWidth);
    void CastEndLineRay(int index);

    // Reused across frames and drawings, so that a drawing frame allocates nothing.
    std::vector<glm::vec2> edgePoints;
    std::vector<glm::vec3> shadowPoints;
    std::vector<glm::vec3> retractPoints;
    std::vector<Keyframe> workingKeys;
    KeyCurve drawingCurve;
    RoutineHandle drawing;
};

} // namespace rimshot
