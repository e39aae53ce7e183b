#pragma once

#include "platform/core/Component.h"

namespace rimshot {

class SoundSource;

// The low-pass filter on the SoundPlayer of its own object: while the filter is enabled, what that source
// plays is cut above the cutoff frequency. Without a source on its object it only keeps its cutoff.
class SoundFilter : public Component {
public:
    static constexpr float kDefaultCutoff = 5000.0f;

    explicit SoundFilter(float cutoffFrequency = kDefaultCutoff) : cutoffFrequency(cutoffFrequency) {}

    // The cutoff last set, in Hz, as given (the source clamps what it uses to what its rate allows).
    float CutoffFrequency() const { return cutoffFrequency; }
    // Takes effect at once; cheap when unchanged, so fine to call every frame.
    void SetCutoffFrequency(float hz);

    void OnEnable() override;
    void OnDisable() override;

private:
    SoundSource* FilteredSource() const;

    float cutoffFrequency;
};

} // namespace rimshot
