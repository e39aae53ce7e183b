/*
 * Walks a command's index range once to find the box around its vertices and whether their colors
 * are all opaque.
 */
#include "platform/render/CommandExtent.h"

namespace rimshot {

CommandExtent MeasureCommand(const DrawList& list, const DrawCommand& command) {
    CommandExtent extent;
    if (command.indexCount == 0) {
        return extent;
    }
    const std::vector<DrawVertex>& vertices = list.Vertices();
    const std::vector<uint32_t>& indices = list.Indices();
    // Starts from a real vertex, because the default box would pull in the origin: x from 10 to 12
    // would become 0 to 12.
    extent.bounds = Bounds::Around(glm::vec2(vertices[indices[command.firstIndex]].position));
    for (uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount; ++i) {
        const DrawVertex& vertex = vertices[indices[i]];
        extent.bounds.Encapsulate(glm::vec2(vertex.position));
        extent.opaqueVertices = extent.opaqueVertices && vertex.color.a >= 1.0f;
    }
    return extent;
}

} // namespace rimshot
