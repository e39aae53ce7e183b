#include "field/Life.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/UiImage.h"

namespace rimshot {

void Life::OnCreate() {
    FindImage();
}

void Life::OnStart() {
    FindImage();
}

void Life::FindImage() {
    if (!image) {
        image = GetComponent<UiImage>();
    }
}

bool Life::IsEmpty() const {
    // A half is asked before its first frame too (a heart under a hidden canvas), so the image is
    // looked up when it has not been found yet.
    const UiImage* shown = image ? image.Get() : GetComponent<UiImage>();
    return shown == nullptr || !shown->Enabled();
}

void Life::SetFull() {
    FindImage();
    if (UiImage* shown = image.Get()) {
        shown->SetEnabled(true);
    }
}

void Life::SetEmpty() {
    FindImage();
    if (UiImage* shown = image.Get()) {
        shown->SetEnabled(false);
    }
}

} // namespace rimshot
