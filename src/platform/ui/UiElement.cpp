/*
 * Creates a named object under a parent with its RectTransform already added, so callers can fetch
 * and place it directly.
 */
#include "platform/ui/UiElement.h"

#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"

#include <utility>

namespace rimshot {

SceneObject& MakeUiElement(Scene& scene, std::string name, Transform& parent) {
    SceneObject& object = scene.CreateObject(std::move(name), &parent);
    object.AddComponent<RectTransform>();
    return object;
}

} // namespace rimshot
