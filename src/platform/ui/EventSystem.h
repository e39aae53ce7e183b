#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <glm/vec2.hpp>

#include <vector>

namespace rimshot {

class Canvas;
class Scene;
class SceneObject;
class Selectable;

// Routes touch 0 to the interface, first thing in every frame (on the scene's OnInputStep, before any
// component updates): lays the canvases out, presses the topmost selectable under a touch that begins,
// clicks it when the touch is released over it, and keeps the selected element. While a modal canvas
// is up only it receives touches, its OnBackKey answers the back key, and the touch and back key are
// cleared from scene.input so that the game never sees them. One per scene; a second one stays idle.
class EventSystem : public Component {
public:
    // The event system that handles input (the first enabled one); empty when there is none.
    static Ref<EventSystem> instance;

    // The scene's event system that handles input, or null. Valid during the call.
    static EventSystem* Current(const Scene& scene);
    // The scene's event system, made on an object of its own when there is none.
    static EventSystem& Ensure(Scene& scene);

    // Whether the finger's touch (only touch 0 has a position) is on the screen this frame and over a
    // raycast target. Ready from the input step on, so the game may ask in the frame the touch began.
    bool IsPointerOverElement(int finger = 0) const;
    // The last pressed selectable element; it stays after release and clears on a press over nothing.
    Ref<SceneObject> SelectedElement() const { return selected; }
    void SetSelectedElement(SceneObject* element) { selected = element; }
    // The selectable a touch holds pressed right now, if any.
    Ref<Selectable> PressedElement() const { return pressed; }
    // The topmost raycast target under a screen point (only within a modal canvas while one is up).
    SceneObject* ElementAt(glm::vec2 screenPoint) const;
    // The frontmost active modal canvas, or null.
    Canvas* ModalCanvas() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void HandleInput();
    void HandlePress(glm::vec2 point);
    void HandleRelease(glm::vec2 point);

    Ref<Selectable> pressed;
    Ref<SceneObject> selected;
    bool touchOnScreen = false;
    mutable std::vector<Canvas*> canvases; // reused by every look-up
};

} // namespace rimshot
