/*
 * Advances skeleton playback by the scene's frame time and paints the current pose into the draw
 * list, while the bounds come from the look's kind and the transform, not from the pose.
 */
#include "platform/anim/SkeletonView.h"

#include "platform/anim/SkeletonPainter.h"
#include "platform/core/Scene.h"

#include <utility>

namespace rimshot {

SkeletonView::SkeletonView(std::shared_ptr<SkeletonData> data) : SkeletonPlayback(std::move(data)) {}

void SkeletonView::OnUpdate() {
    Advance(GetScene().time.deltaTime);
}

Bounds SkeletonView::WorldBounds() const {
    // Without data the box is still that of a character, though Collect then draws nothing.
    const SkeletonKind kind = state.Data() ? state.Data()->look.kind : SkeletonKind::Character;
    const Bounds reach = SkeletonPainter::ReachBox(kind);
    const Transform& transform = GetTransform();
    Bounds bounds = Bounds::Around(glm::vec2(transform.TransformPoint({reach.min, 0.0f})));
    // All four corners are transformed, because under a rotation the box's min and max alone no
    // longer span it.
    for (const glm::vec2 corner :
         {glm::vec2(reach.max.x, reach.min.y), reach.max, glm::vec2(reach.min.x, reach.max.y)}) {
        bounds.Encapsulate(glm::vec2(transform.TransformPoint({corner, 0.0f})));
    }
    return bounds;
}

void SkeletonView::Collect(DrawList& list) const {
    const std::shared_ptr<const SkeletonData>& data = state.Data();
    if (!data) {
        return;
    }
    DrawKey key = KeyFor(Texture::White().get());
    if (key.material == nullptr) {
        key.material = data->material.get();
    }
    list.Begin(key);
    SkeletonPainter(list, GetTransform().LocalToWorld(), color).Paint(data->look, CurrentPose());
}

} // namespace rimshot
