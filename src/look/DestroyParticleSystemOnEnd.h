#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rimshot {

class ParticleSystem;

// Removes a finished particle effect: once the object's particle system has no live particles and
// emits no more, the object goes. A system that was removed first leaves the object alone.
class DestroyParticleSystemOnEnd : public Component {
public:
    // The object's particle system, taken before the first frame.
    Ref<ParticleSystem> ps;

    void OnStart() override;
    void OnUpdate() override;
};

} // namespace rimshot
