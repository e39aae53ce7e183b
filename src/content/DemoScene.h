#pragma once

namespace rimshot {

class Scene;

// A scene that shows every drawing, interface, animation and sound feature at once (`rimshot --demo`):
// sorted and masked sprites, a line with a width curve, particles, world text, an interface panel with a
// slider and buttons, an animated character, and the spreading color change running in a loop.
void BuildDemoScene(Scene& scene);

} // namespace rimshot
