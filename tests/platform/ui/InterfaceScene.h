#pragma once

#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

#include <glm/vec2.hpp>

#include <string>

namespace rimshot::testing {

// A scene with one canvas and an event system, driven frame by frame with touch 0 set in scene.input.
// At the default 1080 × 1920 screen a reference pixel is a screen pixel.
class InterfaceScene {
public:
    explicit InterfaceScene(int width = 1080, int height = 1920) {
        scene.screen.width = width;
        scene.screen.height = height;
        canvas = &scene.CreateObject("Canvas").AddComponent<Canvas>();
        events = &EventSystem::Ensure(scene);
    }

    // An element under the parent (the canvas when null) with point anchors.
    RectTransform& AddElement(std::string name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                              RectTransform* parent = nullptr) {
        Transform& under = parent != nullptr ? parent->GetTransform() : canvas->GetTransform();
        RectTransform& rect = scene.CreateObject(std::move(name), &under).AddComponent<RectTransform>();
        rect.SetPlacement(anchor, anchor, position, size);
        return rect;
    }

    void Frame() {
        RunFrame(scene, 1.0f / 60.0f);
        scene.input.BeginFrame();
    }
    void Press(glm::vec2 point) {
        scene.input.touchBegan = true;
        Hold(point);
    }
    void Hold(glm::vec2 point) {
        scene.input.touchHeld = true;
        scene.input.touchCount = 1;
        scene.input.touchPosition = point;
        Frame();
    }
    void Release(glm::vec2 point) {
        scene.input.touchEnded = true;
        scene.input.touchHeld = false;
        scene.input.touchCount = 0;
        scene.input.touchPosition = point;
        Frame();
    }
    void Tap(glm::vec2 point) {
        Press(point);
        Release(point);
    }
    void PressBack() {
        scene.input.backReleased = true;
        Frame();
    }

    Scene scene;
    Canvas* canvas = nullptr;
    EventSystem* events = nullptr;
};

} // namespace rimshot::testing
