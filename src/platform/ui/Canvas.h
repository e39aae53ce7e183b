#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Screen.h"
#include "platform/render/DrawList.h"

#include <glm/vec2.hpp>

#include <vector>

namespace rimshot {

class Scene;
class SceneObject;

// The root of one interface, on a root object with a RectTransform (added when missing). It lays its
// tree out from a 1080 × 1920 portrait reference scaled to fit the screen, so that every element's
// Transform stands in screen pixels (origin bottom left, like touches); it collects its drawables each
// frame and finds the topmost element under a touch. Pointers it returns are valid during the call.
class Canvas : public Component {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    // Canvases draw by this, low to high (and touches reach the highest first).
    int sortOrder = 0;
    // Drawn in the background pass, behind the world (the game's background image), instead of over it.
    bool behindWorld = false;
    // While a modal canvas is up, touches reach nothing else and the event system keeps the frame's
    // touch and back key from the game.
    bool modal = false;
    // Raised by the event system when the back key is released while this modal canvas is up.
    Event<> OnBackKey;

    // Reference pixels to screen pixels: the whole reference fits the screen, min(w / 1080, h / 1920).
    // A taller screen than 9:16 then matches the width and shows more height, a wider one the reverse.
    static float ScaleFactor(const Screen& screen);
    float ScaleFactor() const;
    // The root rect's size in reference pixels: the screen ÷ the scale factor.
    glm::vec2 Size() const;
    DrawPass Pass() const { return behindWorld ? DrawPass::Background : DrawPass::Overlay; }

    // Places the root on the screen and lays out every active element below it, top down.
    void Layout();
    // Lays out, then appends every drawable in hierarchy order to the list.
    void Collect(DrawList& list);
    // The topmost active raycast target under a screen point, or null. Elements under a canvas group
    // that does not block raycasts are passed over.
    SceneObject* TopmostTargetAt(glm::vec2 screenPoint) const;

    void OnCreate() override;
    void OnEnable() override { Layout(); }

    // The scene's active canvases, back to front (pass, then sortOrder, then creation). The list is reused.
    static void FindAll(const Scene& scene, std::vector<Canvas*>& out);
    static void LayoutAll(const Scene& scene);
    // Lays out and collects every active canvas (a DrawSource for the frame's drawing).
    static void CollectCanvases(const Scene& scene, DrawList& list);

private:
    void PlaceRoot();
};

} // namespace rimshot
