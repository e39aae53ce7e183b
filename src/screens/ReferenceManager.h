#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rimshot {

class UiImage;

// The current scene's interface pieces that lasting components need. The sound manager outlives the scene
// whose switch icons it was made with, so it takes the current ones from here; every scene load brings a
// new holder, which becomes the instance at its creation.
class ReferenceManager : public Component {
public:
    static Ref<ReferenceManager> instance;

    Ref<UiImage> vibrationImage;
    Ref<UiImage> audioImage;

    void OnCreate() override;

    Ref<UiImage> VibrationImage() const { return vibrationImage; }
    Ref<UiImage> AudioImage() const { return audioImage; }
};

} // namespace rimshot
