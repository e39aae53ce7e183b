#pragma once

#include "platform/app/GameDefinition.h"

namespace rimshot {

// The game as the app runs it: the scene builder and the game's keys of the state dump.
GameDefinition MakeGameDefinition();

// Builds every object of the game scene.
void BuildGameScene(Scene& scene);

} // namespace rimshot
