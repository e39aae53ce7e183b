#include "look/DespawnAnimation.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/InterfaceTweens.h"
#include "platform/ui/UiImage.h"

namespace rimshot {

bool DespawnAnimation::CacheStart() {
    std::vector<UiImage*> found;
    Owner().GetComponentsInChildren(found, true);
    images.assign(found.begin(), found.end());
    return true;
}

// The fades stay once finished (auto-kill off), so that AnimateBackwards can play them back.
void DespawnAnimation::Animate() {
    EnsureCached();
    for (const Ref<UiImage>& image : images) {
        if (UiImage* live = image.Get()) {
            tweeners.push_back(
                ColorTo(*live, {1.0f, 1.0f, 1.0f, 0.0f}, duration).SetEase(Ease::InExpo).SetAutoKill(false));
        }
    }
}

} // namespace rimshot
