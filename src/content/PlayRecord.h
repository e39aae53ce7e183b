#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace rimshot {

class MaterialManager;
class PlatformManager;
class Wire;

// Counts what the state dump reports over every run since the program started: the wires the player
// landed and failed (the start sequence's automatic wire is not counted), the runs started and the level
// lines broken (each break changes the color set). The counts
// are static, so they survive the scene reloads between runs.
class PlayRecord : public Component {
public:
    static inline long landings = 0;
    static inline long failures = 0;
    static inline long runs = 0;
    static inline long linesBroken = 0;

    Ref<PlatformManager> platformManager;
    Ref<MaterialManager> materialManager;

    void OnStart() override;

    // Keeps a counting handler on the current wire's landing and failure (a failure clears them).
    void OnUpdate() override;

private:
    void Watch(Wire& wire);

    Ref<Wire> watched;
    HandlerKey landingKey;
    HandlerKey failureKey;
    bool runCounted = false;
};

} // namespace rimshot
