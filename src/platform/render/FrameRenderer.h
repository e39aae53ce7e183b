#pragma once

#include "platform/render/DrawList.h"

namespace rimshot {

class GlRenderer;
class Scene;

// Draws one frame of a scene as the window shows it: collects the frame's draw list (world renderers and
// the registered draw sources), then draws it through the GL renderer with the scene's camera, screen and
// post effects. Keeps its list between frames, so a steady frame allocates nothing. The renderer must
// outlive it.
class FrameRenderer {
public:
    explicit FrameRenderer(GlRenderer& renderer) : renderer(renderer) {}

    void Draw(const Scene& scene);

    // The list of the last frame drawn (sorted and batched).
    const DrawList& List() const { return list; }

private:
    GlRenderer& renderer;
    DrawList list;
};

} // namespace rimshot
