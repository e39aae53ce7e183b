#pragma once

#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"

#include <string>
#include <string_view>

// Small null-safe steps the UIManager's files share: every field may be missing from a scene.
namespace rimshot::screens {

// Every skeleton animation of the screens plays on this track, replacing what plays there.
inline constexpr int kTrack = 0;

inline void SetActive(const Ref<SceneObject>& object, bool active) {
    if (SceneObject* target = object.Get()) {
        target->SetActive(active);
    }
}

inline bool IsActiveSelf(const SceneObject* object) {
    return object != nullptr && object->ActiveSelf();
}

inline void SetText(const Ref<UiText>& label, int value) {
    if (UiText* text = label.Get()) {
        text->text = std::to_string(value);
    }
}

// The Button on an element.
inline Button* ButtonOn(const SceneObject* object) {
    return object != nullptr ? object->GetComponent<Button>() : nullptr;
}

inline void SetButtonInteractable(const Ref<SceneObject>& panel, bool interactable) {
    if (Button* button = ButtonOn(panel.Get())) {
        button->SetInteractable(interactable);
    }
}

inline void PlayOnce(const Ref<SkeletonGraphic>& figure, std::string_view name) {
    if (SkeletonGraphic* graphic = figure.Get()) {
        graphic->state.SetAnimation(kTrack, name, false);
    }
}

// The difficulty manager's figures, 0 while the scene has none.
int CurrentScore();
int CurrentLevel();
float LevelProgress();

} // namespace rimshot::screens
