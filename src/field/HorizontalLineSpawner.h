#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <functional>
#include <memory>

namespace rimshot {

class HorizontalLine;
class MaterialManager;
class PlatformSpawner;
class Scene;
class SceneObject;
struct Sprite;

// Creates the end lines across the field: a finish line or an intermediate line above the platforms
// spawned so far. One per scene.
class HorizontalLineSpawner : public Component {
public:
    using Template = std::function<SceneObject&(Scene&)>;

    Ref<MaterialManager> materialManager;
    // Gives each line its height.
    Ref<PlatformSpawner> platformSpawner;
    // Burst played where a line breaks.
    Template emitterOnDestroyPrefab;
    // Builds an object carrying a LineBreak.
    Template lineBreakPrefab;
    // The 9-sliced bar of the lines and their halves.
    std::shared_ptr<Sprite> lineSprite;

    // Creates one line above the platforms spawned so far: the finish line (tagged "LevelEndLine") when
    // isFinish, else an intermediate one. Null without a platform spawner to place it; valid for the frame.
    HorizontalLine* CreateHorizontalLine(bool isFinish);
};

} // namespace rimshot
