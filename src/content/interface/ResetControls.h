#pragma once

#include "content/interface/InterfaceKit.h"

namespace rimshot {

class Scene;
class SceneObject;
class UIManager;

// Makes a round button the reset button: its icon shows a lock (or the reset arrow), the level it needs
// is written under it, and it asks before the reset.
void DescribeResetButton(Scene& scene, UIManager& ui, const kit::IconButton& button);
// The question before a reset: a shade over the screen that takes every touch, with a confirming and a
// cancelling button; it stands at zero scale until it is shown.
void BuildResetPopup(Scene& scene, UIManager& ui, SceneObject& canvas);

} // namespace rimshot
