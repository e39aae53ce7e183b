/*
 * Ties playback to enabling; Stop leaves one-shots running, so disabling cuts them separately.
 */
#include "platform/audio/SoundPlayer.h"

namespace rimshot {

void SoundPlayer::OnEnable() {
    if (playOnEnable) {
        source.Play();
    }
}

void SoundPlayer::OnDisable() {
    source.Stop();
    source.StopOneShots();
}

} // namespace rimshot
