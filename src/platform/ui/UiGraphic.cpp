/*
 * Works out the color a graphic draws with and finds the rect transform on its own object.
 */
#include "platform/ui/UiGraphic.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace rimshot {

glm::vec4 UiGraphic::DrawColor(float inheritedAlpha) const {
    glm::vec4 drawn = color * tint;
    drawn.a *= inheritedAlpha;
    return drawn;
}

const RectTransform* UiGraphic::ElementRect() const {
    return GetComponent<RectTransform>();
}

} // namespace rimshot
