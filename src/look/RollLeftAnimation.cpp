#include "look/RollLeftAnimation.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/InterfaceTweens.h"
#include "platform/ui/RectTransform.h"

namespace rimshot {

// Interface positions in world terms are screen pixels, so one camera width in pixels takes the element
// off the screen. The roll keeps the tween layer's default ease.
void RollLeftAnimation::Animate() {
    rectTransform = GetComponent<RectTransform>();
    RectTransform* rect = rectTransform.Get();
    const Camera* camera = Camera::Main(GetScene());
    if (rect == nullptr || camera == nullptr) {
        return;
    }
    Transform& transform = rect->GetTransform();
    const Ref<Object> owner(&Owner());
    const glm::vec3 position = transform.Position();
    const glm::vec3 target{position.x - static_cast<float>(camera->PixelWidth()), position.y, 0.0f};
    animationCurve.ApplyTo(PositionTo(*rect, target, duration));
    RotateTo(GetScene().tweens, transform, {0.0f, 0.0f, 360.0f}, duration, owner, RotateMode::FullAngle);
}

} // namespace rimshot
