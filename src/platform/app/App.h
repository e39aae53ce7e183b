#pragma once

#include "platform/app/GameDefinition.h"

namespace rimshot {

// The program: reads the command line, opens the data folder and preferences, builds the game's scene
// and runs it (headless, or in a window). Returns the exit code.
int RunApp(int argc, const char* const* argv, const GameDefinition& game);

} // namespace rimshot
