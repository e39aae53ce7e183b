/*
 * Forwards its cutoff and enabled state to the source beside it, looking that source up on each
 * call instead of keeping a pointer.
 */
#include "platform/audio/SoundFilter.h"

#include "platform/audio/SoundPlayer.h"
#include "platform/core/SceneObject.h"

namespace rimshot {

void SoundFilter::SetCutoffFrequency(float hz) {
    cutoffFrequency = hz;
    if (SoundSource* source = FilteredSource()) {
        source->SetLowPassCutoff(hz);
    }
}

void SoundFilter::OnEnable() {
    if (SoundSource* source = FilteredSource()) {
        // Sent again because an earlier SetCutoffFrequency may have found no source to pass it to.
        source->SetLowPassCutoff(cutoffFrequency);
        source->SetLowPassEnabled(true);
    }
}

void SoundFilter::OnDisable() {
    if (SoundSource* source = FilteredSource()) {
        source->SetLowPassEnabled(false);
    }
}

SoundSource* SoundFilter::FilteredSource() const {
    SoundPlayer* audio = Owner().GetComponent<SoundPlayer>();
    return audio != nullptr ? &audio->Source() : nullptr;
}

} // namespace rimshot
