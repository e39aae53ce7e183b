#include "content/CameraFit.h"

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace rimshot {

namespace {

// Windows within a hair of 9:21 count as 9:21, so that rounding never moves the authored view.
constexpr float kAspectTolerance = 0.999f;

} // namespace

float CameraFit::FittedOrthographicSize(float baseSize, float aspect) {
    if (aspect <= 0.0f || aspect >= kNarrowestAspect * kAspectTolerance) {
        return baseSize;
    }
    return baseSize * kNarrowestAspect / aspect;
}

void CameraFit::SetKillZone(SceneObject& zone, float depthBelowView) {
    killZone = &zone;
    killZoneDepth = depthBelowView;
    authoredKillZoneHeight = zone.transform.LocalPosition().y;
    Fit();
}

// The authored view keeps the authored values exactly, so that nothing moves by a rounding.
void CameraFit::Fit() {
    Camera* camera = GetComponent<Camera>();
    if (camera == nullptr) {
        return;
    }
    const float size = FittedOrthographicSize(baseOrthographicSize, camera->Aspect());
    camera->orthographicSize = size;
    if (SceneObject* zone = killZone.Get()) {
        glm::vec3 place = zone->transform.LocalPosition();
        place.y = size == baseOrthographicSize ? authoredKillZoneHeight : -(size + killZoneDepth);
        zone->transform.SetLocalPosition(place);
    }
}

} // namespace rimshot
