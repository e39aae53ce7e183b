#pragma once

#include "platform/audio/SoundSource.h"
#include "platform/core/Component.h"

namespace rimshot {

class Mixer;

// A place in the scene that sounds come from: a SoundSource on a mixer, for as long as the component
// lives (the mixer must outlive it). A disabled source is silent: disabling stops its clip and cuts its
// one-shots.
class SoundPlayer : public Component {
public:
    explicit SoundPlayer(Mixer& mixer) : source(mixer) {}

    // Starts the clip from its beginning whenever the component is enabled (the music of a scene).
    bool playOnEnable = false;

    SoundSource& Source() { return source; }
    const SoundSource& Source() const { return source; }

    void OnEnable() override;
    void OnDisable() override;

private:
    SoundSource source;
};

} // namespace rimshot
