#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/YesNoDialog.h"

namespace rimshot {

class UiImage;

// The current scene's interface pieces that lasting components need. The sound manager outlives the scene
// whose switch icons it was made with, so it takes the current ones from here; every scene load brings a
// new holder, which becomes the instance at its creation. It also holds the scene's two native questions:
// the rating question (asked by the skins) and the exit question (asked by the back key).
class ReferenceManager : public Component {
public:
    static Ref<ReferenceManager> instance;

    Ref<UiImage> vibrationImage;
    Ref<UiImage> audioImage;
    YesNoQuestion rateUsDialog;
    YesNoQuestion exitDialog;

    void OnCreate() override;

    Ref<UiImage> VibrationImage() const { return vibrationImage; }
    Ref<UiImage> AudioImage() const { return audioImage; }
    YesNoQuestion& RateUsDialog() { return rateUsDialog; }
    YesNoQuestion& ExitDialog() { return exitDialog; }
    const YesNoQuestion& RateUsDialog() const { return rateUsDialog; }
    const YesNoQuestion& ExitDialog() const { return exitDialog; }
};

} // namespace rimshot
