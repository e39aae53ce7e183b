#pragma once

namespace rimshot {

class Scene;
class SceneObject;
class UIManager;

// The challenge panel of a locked skin over the skins grid: a shade that blocks the grid and closes the
// panel when tapped, and a box with the challenge, its progress, the videos left and the video button.
// The shade and the box let touches through until the panel opens.
void BuildChallengePanel(Scene& scene, UIManager& ui, SceneObject& canvas);

} // namespace rimshot
