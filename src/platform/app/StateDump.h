#pragma once

#include "platform/app/GameDefinition.h"

#include <cstdint>
#include <nlohmann/json.hpp>

namespace rimshot {

// The state dump printed at exit: "frames", "stateHash", the game's keys, then "prefs" (every key).
// Key names never change once added: tools and tests read them.
nlohmann::ordered_json DumpState(const Scene& scene, const GameDefinition& game);

// A hash of the scene's observable state (objects, their placement and activity, the clock, the random
// source): two runs that behave the same give the same value.
uint64_t HashSceneState(const Scene& scene);

} // namespace rimshot
