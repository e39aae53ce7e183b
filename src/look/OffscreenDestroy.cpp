#include "look/OffscreenDestroy.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Renderer.h"

namespace rimshot {

void OffscreenDestroy::OnStart() {
    const Renderer* renderer = GetComponent<Renderer>();
    if (renderer == nullptr) {
        Log::Error("OffscreenDestroy on \"" + Owner().name +
                   "\": the object has no renderer, so it is never removed for leaving the view");
        return;
    }
    if (renderer->IsOutsideView()) {
        GetScene().Destroy(Owner());
    }
}

// The camera tells the components of a renderer's object when the renderer leaves its view.
void OffscreenDestroy::OnBecameInvisible() {
    GetScene().Destroy(Owner());
}

} // namespace rimshot
