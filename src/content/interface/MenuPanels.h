#pragma once

namespace rimshot {

class Scene;
class SceneObject;
class UIManager;

// The settings button and its panel, whose sub-buttons (the leaderboard, rate-us and reset buttons) fan
// out from the button.
void BuildSettingsFan(Scene& scene, UIManager& ui, SceneObject& canvas);
// The social button and its panel, whose sub-buttons open the maker's pages.
void BuildSocialFan(Scene& scene, UIManager& ui, SceneObject& canvas);

} // namespace rimshot
