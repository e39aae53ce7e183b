#pragma once

#include "platform/render/DrawList.h"

#include <vector>

namespace rimshot {

class Scene;

// Something that adds to the frame's draw list besides the world renderers (the interface canvases).
using DrawSource = void (*)(const Scene& scene, DrawList& list);

// Sources are registered once at start-up by the program's wiring.
void RegisterDrawSource(DrawSource source);

// Collects the whole frame into the list: every world renderer, then every registered source; then sorts
// and batches it. The list keeps its buffers between frames.
void CollectFrame(const Scene& scene, DrawList& list);

} // namespace rimshot
