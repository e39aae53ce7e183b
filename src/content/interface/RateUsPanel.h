#pragma once

namespace rimshot {

class Scene;
class UIManager;

// The rate-us panel on its own canvas over every screen: a shade that takes every touch, a box with five
// heart stars, a confirming and a cancelling button. Inactive until it is shown.
void BuildRateUsPanel(Scene& scene, UIManager& ui);

} // namespace rimshot
