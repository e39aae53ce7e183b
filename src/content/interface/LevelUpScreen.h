#pragma once

namespace rimshot {

class Scene;
class UIManager;

// The level-up screen over a shade that dims the field: the level just completed and its score, each
// with a word saying what it is, and the control that resumes play.
void BuildLevelUpScreen(Scene& scene, UIManager& ui);

} // namespace rimshot
