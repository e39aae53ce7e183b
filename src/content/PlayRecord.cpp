#include "content/PlayRecord.h"

#include "field/PlatformManager.h"
#include "field/Wire.h"
#include "flow/GameState.h"
#include "look/MaterialManager.h"

namespace rimshot {

void PlayRecord::OnStart() {
    if (MaterialManager* materials = materialManager.Get()) {
        materials->OnMaterialChange.Add([] { ++linesBroken; });
    }
}

void PlayRecord::OnUpdate() {
    const PlatformManager* manager = platformManager.Get();
    Wire* wire = manager == nullptr ? nullptr : manager->currentWire.Get();
    if (wire == nullptr) {
        return;
    }
    // The first wire of a scene is the start sequence's: a run has begun.
    if (!runCounted) {
        runCounted = true;
        ++runs;
    }
    Watch(*wire);
}

void PlayRecord::Watch(Wire& wire) {
    if (watched.Get() != &wire) {
        watched = &wire;
        landingKey = {};
        failureKey = {};
    }
    if (!wire.OnSuccess.Contains(landingKey)) {
        landingKey = wire.OnSuccess.Add([] {
            // The automatic wire of the start sequence lands while the menu mode holds.
            if (GameState::Mode != GameMode::Menu) {
                ++landings;
            }
        });
    }
    if (!wire.OnFailure.Contains(failureKey)) {
        failureKey = wire.OnFailure.Add([] { ++failures; });
    }
}

} // namespace rimshot
