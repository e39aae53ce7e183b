#pragma once

namespace rimshot {

class Scene;
class SceneObject;
class UIManager;

// The reset button: a lock (or reset arrow) icon with the level it needs written under it.
void BuildResetButton(Scene& scene, UIManager& ui, SceneObject& canvas);
// The question before a reset: a shade over the screen that takes every touch, with a confirming and a
// cancelling button; it stands at zero scale until it is shown.
void BuildResetPopup(Scene& scene, UIManager& ui, SceneObject& canvas);

} // namespace rimshot
