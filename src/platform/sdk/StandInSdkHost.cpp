#include "platform/sdk/StandInSdkHost.h"

#include "platform/core/Scene.h"
#include "platform/sdk/TickedStandIn.h"

namespace rimshot {

void StandInSdkHost::OnUpdate() {
    Scene& scene = GetScene();
    for (TickedStandIn* standIn : standIns) {
        standIn->Tick(scene, scene.time.unscaledDeltaTime);
    }
}

} // namespace rimshot
