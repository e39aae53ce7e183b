/*
 * Checks that quitting from a component's update sets the quit flag on the scene's screen, where
 * it can be read after the frame.
 */
#include "platform/device/AppControl.h"

#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace rimshot {
namespace {

struct ExitButton : Component {
    bool pressed = false;
    void OnUpdate() override {
        if (pressed) {
            AppControl::Quit(GetScene());
        }
    }
};

TEST(AppControl, QuitAsksTheBackendToStopAfterTheFrame) {
    testing::LogCapture log;
    Scene scene;
    auto& button = scene.CreateObject("Exit").AddComponent<ExitButton>();
    RunFrame(scene, 1.0f / 60.0f);
    // The first frame, with the button not pressed, shows that the flag starts out clear.
    EXPECT_FALSE(scene.screen.quitRequested);
    button.pressed = true;
    RunFrame(scene, 1.0f / 60.0f);
    EXPECT_TRUE(scene.screen.quitRequested);
}

} // namespace
} // namespace rimshot
