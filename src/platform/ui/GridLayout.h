#pragma once

#include "platform/core/Component.h"

#include <glm/vec2.hpp>

namespace rimshot {

// Arranges the active children of its element in a grid of equal cells, row by row from the top left,
// in sibling order, with a fixed number of columns. It sets each child's anchors (the top left corner),
// size and position; the child's pivot stays its own. The canvas's layout pass arranges it every frame.
class GridLayout : public Component {
public:
    glm::vec2 cellSize{100.0f};
    glm::vec2 spacing{0.0f};
    // From the top left corner of the element's rect to the first cell: (left, top).
    glm::vec2 padding{0.0f};
    int columnCount = 1; // below 1 counts as 1

    void Arrange();
    // The top left corner of the cell at that index, from the top left corner of the rect (rows go down: y <
    // 0).
    glm::vec2 CellCorner(int index) const;
};

} // namespace rimshot
