#include "platform/render/SpriteMask.h"

#include "platform/core/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

namespace rimshot {

SpriteMask::SpriteMask() {
    maskInteraction = MaskMode::WriteMask;
}

Bounds SpriteMask::WorldBounds() const {
    const Transform& transform = GetTransform();
    if (!sprite) {
        return Bounds::Around(glm::vec2(transform.Position()));
    }
    return TransformBounds(transform.LocalToWorld(), sprite->LocalBounds());
}

void SpriteMask::Collect(DrawList& list) const {
    if (!sprite) {
        return;
    }
    // The key says WriteMask whatever maskInteraction was set to: a mask never draws visibly.
    DrawKey key = KeyFor(sprite->texture.get());
    key.mask = MaskMode::WriteMask;
    list.Begin(key);
    AppendSpriteQuad(list, *sprite, GetTransform().LocalToWorld(), glm::vec4(1.0f));
}

} // namespace rimshot
