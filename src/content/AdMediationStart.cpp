#include "content/AdMediationStart.h"

#include "platform/sdk/AdMediation.h"
#include "platform/sdk/SdkRegistry.h"
#include "services/AdsManager.h"

namespace rimshot {

namespace {

// Lives for the program: the SDK holds it by address.
struct InitializedForwarder {
    void Initialized(const std::string& adUnitId) {
        if (AdsManager* ads = AdsManager::Current()) {
            ads->OnSdkInitializedEvent(adUnitId);
        }
    }
};

InitializedForwarder& Forwarder() {
    static InitializedForwarder forwarder;
    return forwarder;
}

} // namespace

void StartAdMediation(const std::string& adUnitId) {
    AdMediation* sdk = SdkRegistry::Mediation();
    if (sdk == nullptr) {
        return;
    }
    InitializedForwarder& forwarder = Forwarder();
    // Subscribed already: this SDK has been started by an earlier build of the run.
    if (sdk->OnSdkInitialized.Contains(MakeHandlerKey(&forwarder, &InitializedForwarder::Initialized))) {
        return;
    }
    sdk->OnSdkInitialized.Add(&forwarder, &InitializedForwarder::Initialized);
    if (!sdk->IsInitialized()) {
        sdk->Initialize(adUnitId);
    }
}

} // namespace rimshot
