#pragma once

#include <string>

namespace rimshot {

class Scene;
class SceneObject;
class Transform;

// A new interface element below the parent: an object with a RectTransform, centred on its parent with
// the default size until placed.
SceneObject& MakeUiElement(Scene& scene, std::string name, Transform& parent);

} // namespace rimshot
