#pragma once

#include "platform/render/Bounds.h"
#include "platform/render/DrawList.h"

namespace rimshot {

// What one draw command's vertices cover, so that the backend can pick a cheaper way to draw it.
struct CommandExtent {
    Bounds bounds;              // around every vertex it draws, in its pass's coordinates
    bool opaqueVertices = true; // every vertex color it draws has alpha 1 (or more)
};

// Reads the vertices of a command of a sorted list. A command without indices gives empty bounds at
// the origin.
CommandExtent MeasureCommand(const DrawList& list, const DrawCommand& command);

} // namespace rimshot
