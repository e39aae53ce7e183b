/*
 * Counts each update and shifts the local position by two random draws, x before y, each within
 * 0.01.
 */
#include "content/FrameCounter.h"

#include "platform/core/Scene.h"

namespace rimshot {

void FrameCounter::OnUpdate() {
    ++frames;
    Scene& scene = GetScene();
    Transform& transform = GetTransform();
    const glm::vec3 step{scene.random.Range(-0.01f, 0.01f), scene.random.Range(-0.01f, 0.01f), 0.0f};
    transform.SetLocalPosition(transform.LocalPosition() + step);
}

} // namespace rimshot
