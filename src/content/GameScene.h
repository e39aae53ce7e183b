#pragma once

#include "platform/app/GameDefinition.h"

namespace rimshot {

// The game as the app runs it: the scene builder and the game's keys of the state dump.
GameDefinition MakeGameDefinition();

struct GameContent;

// Builds every object of the game scene from the content files.
void BuildGameScene(Scene& scene);
// The same from given content (e.g. a tuning edited in memory).
void BuildGameSceneFrom(Scene& scene, const GameContent& content);

} // namespace rimshot
