/*
 * Advances its playback by game time and, when the canvas collects its drawables, paints the
 * current pose into the draw list. The look's own units are first fitted to the pixel size and
 * then carried to the world by the transform.
 */
#include "platform/anim/SkeletonGraphic.h"

#include "platform/anim/SkeletonPainter.h"
#include "platform/core/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <utility>

namespace rimshot {

namespace {

// Look units to the graphic's pixels: the rest box scaled to fit the size and centred on the origin.
glm::mat4 FitRestBox(SkeletonKind kind, glm::vec2 size) {
    const Bounds rest = SkeletonPainter::RestBox(kind);
    const glm::vec2 extent = rest.Size();
    // The smaller ratio wins, so the figure keeps its proportions: a 2 by 4 box in 100 by 100
    // pixels gets min(50, 25) = 25. A negative size gives 0 and does not mirror the figure.
    const float scale = std::max(0.0f, std::min(size.x / extent.x, size.y / extent.y));
    const glm::mat4 scaled = glm::scale(glm::mat4(1.0f), glm::vec3(scale, scale, 1.0f));
    // Multiplied on the right, so a point is centred in look units first and scaled afterwards.
    return glm::translate(scaled, glm::vec3(-rest.Center(), 0.0f));
}

} // namespace

SkeletonGraphic::SkeletonGraphic(std::shared_ptr<SkeletonData> data) : SkeletonPlayback(std::move(data)) {}

void SkeletonGraphic::OnUpdate() {
    Advance(GetScene().time.deltaTime);
}

void SkeletonGraphic::CollectInterface(DrawList& list, const DrawKey& key, float inheritedAlpha) const {
    const std::shared_ptr<const SkeletonData>& data = state.Data();
    if (!data || !IsActiveAndEnabled()) {
        return;
    }
    DrawKey own = key;
    own.texture = Texture::White().get();
    if (material) {
        own.material = material.get();
    } else if (data->material) {
        own.material = data->material.get();
    }
    glm::vec4 tint = color;
    tint.a *= inheritedAlpha;
    list.Begin(own);
    const glm::mat4 toPixels = GetTransform().LocalToWorld() * FitRestBox(data->look.kind, size);
    SkeletonPainter(list, toPixels, tint).Paint(data->look, CurrentPose());
}

} // namespace rimshot
