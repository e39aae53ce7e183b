#include "platform/app/FrameInput.h"

#include <gtest/gtest.h>

namespace rimshot::testing {
namespace {

// A window keeps touch 0 held until the backend hears a lift; the bot's tap must lift by itself in the
// next frame, as a finger would, or the interface thinks the finger never left.
TEST(FrameInput, TheBotsTapLiftsInTheNextFrame) {
    Scene scene;
    long frame = 0;
    FrameInputSteps steps;
    steps.bot = [&frame](Scene& s) {
        if (frame == 1) {
            s.input.touchBegan = true;
            s.input.touchHeld = true;
            s.input.touchCount = 1;
        }
    };
    FrameInput input(steps);
    for (frame = 1; frame <= 3; ++frame) {
        scene.input.BeginFrame(); // as a window does: held and count carry over
        input.Complete(scene);
        const Input& now = scene.input;
        SCOPED_TRACE(frame);
        EXPECT_EQ(now.touchBegan, frame == 1);
        EXPECT_EQ(now.touchEnded, frame == 2);
        EXPECT_EQ(now.touchHeld, frame == 1);
        EXPECT_EQ(now.touchCount, frame == 1 ? 1 : 0);
    }
}

} // namespace
} // namespace rimshot::testing
