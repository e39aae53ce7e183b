#include "look/DestroyParticleSystemOnEnd.h"

#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"

namespace rimshot {

void DestroyParticleSystemOnEnd::OnStart() {
    ps = GetComponent<ParticleSystem>();
}

void DestroyParticleSystemOnEnd::OnUpdate() {
    const ParticleSystem* system = ps.Get();
    // A system being removed this frame counts as gone already.
    if (system == nullptr || system->IsDestroyRequested()) {
        return;
    }
    if (!system->IsAlive()) {
        GetScene().Destroy(Owner());
    }
}

} // namespace rimshot
