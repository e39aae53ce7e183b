#pragma once

#include <memory>

namespace rimshot {

class GameManager;
class MaterialManager;
class Scene;
class SkeletonData;
class UIManager;

// The end screen over a shade that dims the field: the run's score, the new-best or the best-score
// block, the level bar with its percent line, the restart control, and the end popup that announces an
// unlocked skin (on the skins' shadow). Inactive until a run ends.
void BuildEndScreen(Scene& scene, UIManager& ui, GameManager& game, MaterialManager& materials,
                    std::shared_ptr<SkeletonData> skinShadow);

} // namespace rimshot
