#pragma once

#include <glm/vec2.hpp>

namespace rimshot {

class Scene;
class SceneObject;

namespace kit {

// The skins grid's cells: square, three to a row, each a finger's tap several times over.
inline constexpr float kSkinCellSize = 260.0f;
inline constexpr float kSkinCellSpacing = 30.0f;
inline constexpr int kSkinColumns = 3;
// The rows the grid has room for on the shortest screen (a 9:16 phone).
inline constexpr int kSkinRows = 4;
// The name of the unlocked cell's mark of a skin not yet tried; the skin manager finds it by this name.
inline constexpr const char* kNotificationName = "Notification";

// The cell of a skin the player owns: a rounded card and its mark of a skin not yet tried (inactive).
// The skin manager puts the skin's picture and its shadow on it.
SceneObject& BuildUnlockedSkinCell(Scene& scene);
// The cell of a locked skin: a dim card with a lock, the whole card a button that opens the challenge.
SceneObject& BuildLockedSkinCell(Scene& scene);

} // namespace kit

} // namespace rimshot
