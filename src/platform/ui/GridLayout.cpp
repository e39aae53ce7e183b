/*
 * Gives the active children consecutive grid cells by setting their placement, which the canvas
 * walk then applies.
 */
#include "platform/ui/GridLayout.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace rimshot {

glm::vec2 GridLayout::CellCorner(int index) const {
    const int columns = std::max(columnCount, 1);
    const int column = index % columns;
    const int row = index / columns;
    const glm::vec2 step = cellSize + spacing;
    // With 3 columns, cells of 100, spacing 10 and no padding, index 4 is column 1, row 1: (110,
    // -110).
    return {padding.x + column * step.x, -(padding.y + row * step.y)};
}

void GridLayout::Arrange() {
    constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
    int index = 0;
    for (Transform* child : GetTransform().Children()) {
        SceneObject& object = child->Owner();
        RectTransform* rect = object.GetComponent<RectTransform>();
        if (!object.ActiveInHierarchy() || object.IsDestroyRequested() || rect == nullptr) {
            continue;
        }
        // Skipped children use up no index, so they leave no gap.
        const glm::vec2 corner = CellCorner(index++);
        const glm::vec2 pivot = rect->Pivot();
        // For that cell a centred pivot adds (50, -50), giving (160, -160).
        const glm::vec2 pivotInCell{cellSize.x * pivot.x, -cellSize.y * (1.0f - pivot.y)};
        rect->SetPlacement(kTopLeft, kTopLeft, corner + pivotInCell, cellSize);
    }
}

} // namespace rimshot
