/*
 * Gathers a frame's draw commands from the world renderers and from callbacks kept in one
 * process-wide list, which run in the order they were registered.
 */
#include "platform/render/FrameDrawing.h"

#include "platform/render/Renderer.h"

#include <algorithm>

namespace rimshot {

namespace {

std::vector<DrawSource>& Sources() {
    static std::vector<DrawSource> sources;
    return sources;
}

} // namespace

void RegisterDrawSource(DrawSource source) {
    auto& sources = Sources();
    // A source registered twice is kept once, so it cannot add its geometry twice a frame.
    if (std::find(sources.begin(), sources.end(), source) == sources.end()) {
        sources.push_back(source);
    }
}

void CollectFrame(const Scene& scene, DrawList& list) {
    static std::vector<Renderer*> renderers;
    list.Clear();
    Renderer::CollectAll(scene, list, renderers);
    for (DrawSource source : Sources()) {
        source(scene, list);
    }
    list.SortAndBatch();
}

} // namespace rimshot
