#pragma once

namespace rimshot {

class Scene;
class SceneObject;
class UIManager;

// The settings button and its panel, whose sub-buttons (the sound and vibration switches) fan out from
// the button; also the holder of the switches' icons and the sound manager that the switches flip.
void BuildSettingsFan(Scene& scene, UIManager& ui, SceneObject& canvas);
// The social button and its panel, whose sub-buttons open the maker's pages.
void BuildSocialFan(Scene& scene, UIManager& ui, SceneObject& canvas);

} // namespace rimshot
