#include "flow/KillZone.h"

#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

namespace rimshot {

void KillZone::OnTriggerEnter(Collider& other) {
    // Whatever it is (platform, wire, end line): no tag or layer is tested.
    GetScene().Destroy(other.Owner());
}

} // namespace rimshot
