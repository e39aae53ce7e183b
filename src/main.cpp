/*
 * Starts the game through RunApp, whose result becomes the exit code.
 */
#include "content/GameScene.h"
#include "platform/app/App.h"

int main(int argc, char** argv) {
    return rimshot::RunApp(argc, argv, rimshot::MakeGameDefinition());
}
