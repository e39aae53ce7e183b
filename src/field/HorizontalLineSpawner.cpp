/*
 * Places an end line in the scene at the height the platform spawner reports and hands it the
 * materials, sprite and templates it needs.
 */
#include "field/HorizontalLineSpawner.h"

#include "field/HorizontalLine.h"
#include "field/PlatformSpawner.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace rimshot {

HorizontalLine* HorizontalLineSpawner::CreateHorizontalLine(bool isFinish) {
    // Checked before the object is created, so a failed call leaves no unplaced line in the scene.
    PlatformSpawner* spawner = platformSpawner.Get();
    if (spawner == nullptr) {
        Log::Error("HorizontalLineSpawner: no platform spawner to place the line by.");
        return nullptr;
    }
    SceneObject& object = GetScene().CreateObject("Horizontal line");
    if (isFinish) {
        object.tag = "LevelEndLine";
        spawner->FinishLineSpawned();
    }
    HorizontalLine& line = object.AddComponent<HorizontalLine>();
    line.SetupLine(spawner->NextMinSpawnY(), materialManager, emitterOnDestroyPrefab, lineSprite,
                   lineBreakPrefab);
    return &line;
}

} // namespace rimshot
