#pragma once

#include "platform/core/Component.h"

#include <vector>

namespace rimshot {

class TickedStandIn;

// The stand-in SDKs' clock in the scene: ticks each installed stand-in once a frame with the frame's real
// seconds. It sits on an object kept across loads; the stand-ins' views are built below that object.
class StandInSdkHost : public Component {
public:
    // The stand-ins to tick; owned by the SdkRegistry, set by InstallStandInSdks and cleared when they go.
    std::vector<TickedStandIn*> standIns;

    void OnUpdate() override;
};

} // namespace rimshot
