/*
 * Refills the kept draw list from the scene, then hands it to the GL renderer.
 */
#include "platform/render/FrameRenderer.h"

#include "platform/render/FrameDrawing.h"
#include "platform/render/GlRenderer.h"

namespace rimshot {

void FrameRenderer::Draw(const Scene& scene) {
    CollectFrame(scene, list);
    renderer.Draw(RenderView::Of(scene), list);
}

} // namespace rimshot
