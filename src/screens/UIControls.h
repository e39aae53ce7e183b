#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rimshot {

class Button;
class Scene;

// The interface's controls by name, for presses from the command line and the bot. A name is the
// UIManager field that holds the control (an array field takes an index, "name[1]"); controls that no
// field holds have fixed names ("levelUpResume", "dialogYes").
class UIControls {
public:
    // Every name, in table order.
    static std::vector<std::string> Names();
    // The control of that name in the scene's interface; null when the name is unknown or the control is
    // not there.
    static Button* Find(const Scene& scene, std::string_view name);
    // Clicks each control named in the frame's input.presses that is active and interactable; a press
    // of any other logs why it did nothing.
    static void PressAll(Scene& scene);
    static void Press(Scene& scene, std::string_view name);
};

} // namespace rimshot
