#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rimshot {

class Camera;
class SceneObject;

// Keeps the field's width in very tall windows. The view shows a fixed height, so a window narrower than
// the narrowest phone the field is laid out for (9:21) would cut platforms and combo labels off at the
// sides; there the view grows taller instead, keeping the width of that narrowest phone, and the kill zone
// under the view moves down with its bottom edge. Windows from 9:21 to wider ones keep the authored view.
class CameraFit : public Component {
public:
    static constexpr float kNarrowestAspect = 9.0f / 21.0f;

    // Half the view's height as authored.
    float baseOrthographicSize = 5.0f;

    // The kill zone, standing where it is authored for the authored view, `depthBelowView` (its centre)
    // below the view's bottom edge.
    void SetKillZone(SceneObject& zone, float depthBelowView);

    // The half height that shows at least the narrowest phone's width at this aspect (width ÷ height).
    static float FittedOrthographicSize(float baseSize, float aspect);

    void OnCreate() override { Fit(); }
    void OnUpdate() override { Fit(); }

private:
    void Fit();

    Ref<SceneObject> killZone;
    float killZoneDepth = 0.0f;
    float authoredKillZoneHeight = 0.0f;
};

} // namespace rimshot
