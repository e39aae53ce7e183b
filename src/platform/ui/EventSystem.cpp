/*
 * Turns the frame's touch into presses, releases and clicks on selectables, and keeps that input
 * from the game while a modal canvas is up. HandleInput drives the rest: it lays out the canvases,
 * then passes a begun touch to HandlePress and an ended one to HandleRelease, which share the held
 * selectable in pressed. Both find their element through ElementAt, which relies on ModalCanvas to
 * refill the shared canvas list first.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"

namespace rimshot {

Ref<EventSystem> EventSystem::instance;

namespace {

// The nearest enabled selectable on the element or above it.
Selectable* SelectableAt(SceneObject& element) {
    // The walk up lets a touch on a button's label find the button. It stops at the first enabled
    // selectable even if that one is not interactable, so an inert button does not pass the press
    // to a selectable around it.
    for (Transform* t = &element.transform; t != nullptr; t = t->Parent()) {
        Selectable* selectable = t->Owner().GetComponent<Selectable>();
        if (selectable != nullptr && selectable->IsActiveAndEnabled()) {
            return selectable;
        }
    }
    return nullptr;
}

// Takes the frame's touch and back key away from whatever reads scene.input after the interface.
void ConsumeInput(Input& input) {
    // touchPosition is left alone, as IsPointerOverElement still reads it later in the frame.
    input.touchBegan = false;
    input.touchEnded = false;
    input.touchHeld = false;
    input.touchCount = 0;
    input.backReleased = false;
}

} // namespace

EventSystem* EventSystem::Current(const Scene& scene) {
    EventSystem* current = instance.Get();
    if (current != nullptr && &current->GetScene() == &scene && current->IsActiveAndEnabled()) {
        return current;
    }
    current = scene.FindObjectOfType<EventSystem>();
    return current != nullptr && current->IsActiveAndEnabled() ? current : nullptr;
}

EventSystem& EventSystem::Ensure(Scene& scene) {
    if (EventSystem* current = Current(scene)) {
        return *current;
    }
    return scene.CreateObject("EventSystem").AddComponent<EventSystem>();
}

void EventSystem::OnEnable() {
    if (!instance || !instance->IsActiveAndEnabled()) {
        instance = this;
    }
    GetScene().OnInputStep.Add(this, &EventSystem::HandleInput);
}

void EventSystem::OnDisable() {
    GetScene().OnInputStep.Remove(this, &EventSystem::HandleInput);
    if (instance.Get() == this) {
        instance = nullptr;
    }
    // The held selectable would otherwise stay pressed, since this event system no longer handles
    // its release.
    if (Selectable* held = pressed.Get()) {
        held->SetPressed(false);
    }
    pressed = nullptr;
}

Canvas* EventSystem::ModalCanvas() const {
    Canvas::FindAll(GetScene(), canvases);
    for (size_t i = canvases.size(); i-- > 0;) {
        if (canvases[i]->modal) {
            return canvases[i];
        }
    }
    return nullptr;
}

SceneObject* EventSystem::ElementAt(glm::vec2 screenPoint) const {
    if (const Canvas* modal = ModalCanvas()) {
        return modal->TopmostTargetAt(screenPoint);
    }
    // ModalCanvas left the canvases back to front.
    for (size_t i = canvases.size(); i-- > 0;) {
        if (SceneObject* hit = canvases[i]->TopmostTargetAt(screenPoint)) {
            return hit;
        }
    }
    return nullptr;
}

bool EventSystem::IsPointerOverElement(int finger) const {
    // touchOnScreen is asked instead of the input flags, because a modal canvas has those cleared
    // before the game runs.
    if (finger != 0 || !touchOnScreen) {
        return false;
    }
    return ElementAt(GetScene().input.touchPosition) != nullptr;
}

void EventSystem::HandleInput() {
    Scene& scene = GetScene();
    if (Current(scene) != this) {
        return;
    }
    Input& input = scene.input;
    Canvas::LayoutAll(scene);
    touchOnScreen = input.touchBegan || input.touchHeld || input.touchEnded;
    Canvas* modal = ModalCanvas();
    // The press comes before the release, so a touch that begins and ends within one frame still
    // clicks.
    if (input.touchBegan) {
        HandlePress(input.touchPosition);
    }
    if (input.touchEnded) {
        HandleRelease(input.touchPosition);
    }
    if (modal == nullptr) {
        return;
    }
    // The modal canvas may have closed on this very touch (a dialog's answer); the input was still its.
    const Ref<Canvas> modalRef(modal);
    // Copied first, because ConsumeInput clears it.
    const bool back = input.backReleased;
    ConsumeInput(input);
    if (back && modalRef && modalRef->IsActiveAndEnabled() && modalRef->modal) {
        modalRef->OnBackKey.Invoke();
    }
}

void EventSystem::HandlePress(glm::vec2 point) {
    if (Selectable* held = pressed.Get()) {
        held->SetPressed(false);
    }
    pressed = nullptr;
    SceneObject* hit = ElementAt(point);
    if (hit == nullptr) {
        selected = nullptr;
        return;
    }
    Selectable* selectable = SelectableAt(*hit);
    if (selectable == nullptr || !selectable->IsInteractable()) {
        return;
    }
    pressed = selectable;
    selected = &selectable->Owner();
    selectable->SetPressed(true);
}

void EventSystem::HandleRelease(glm::vec2 point) {
    Selectable* held = pressed.Get();
    // Cleared before OnReleasedOver, so a handler that asks for the pressed element finds none.
    pressed = nullptr;
    if (held == nullptr) {
        return;
    }
    held->SetPressed(false);
    SceneObject* hit = ElementAt(point);
    // A hit on a child of the held element, such as its label, counts as over it. The state is
    // tested again because it may have changed since the press.
    if (hit != nullptr && hit->transform.IsChildOf(held->GetTransform()) && held->IsActiveAndEnabled() &&
        held->IsInteractable()) {
        held->OnReleasedOver();
    }
}

} // namespace rimshot
