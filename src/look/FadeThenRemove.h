#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tweens.h"

#include <glm/vec4.hpp>

namespace rimshot {

// The end of the short-lived rings and labels: tweens the graphic's color (anything with a `color`) to
// `to`, then removes `object`. The tween belongs to the object, so it goes if the object goes first.
template <class Graphic>
void FadeThenRemove(Ref<Graphic> graphic, SceneObject& object, glm::vec4 to, float seconds) {
    const Ref<SceneObject> owner(object);
    object.GetScene()
        .tweens
        .Create([graphic] { return graphic ? graphic->color : glm::vec4(0.0f); },
                [graphic](glm::vec4 color) {
                    if (Graphic* found = graphic.Get()) {
                        found->color = color;
                    }
                },
                to, seconds, TweenTarget(owner))
        .OnComplete([owner] {
            if (SceneObject* done = owner.Get()) {
                done->GetScene().Destroy(*done);
            }
        });
}

} // namespace rimshot
