/*
 * Checks the combo multiplier: it starts at 1, rises by one per call up to a ceiling, and falls
 * back to 1 when its time window runs out. Time passes by running frames of a sixtieth of a
 * second.
 */
#include "progress/ComboManager.h"

#include "platform/core/Frame.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

namespace rimshot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Combo : public ::testing::Test {
protected:
    Combo() : combo(scene.CreateObject("Combo").AddComponent<ComboManager>()) {}

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            RunFrame(scene, kFrame);
        }
    }

    Scene scene;
    ComboManager& combo;
};

TEST_F(Combo, FallsBackToOneOnceTheWindowOfGameTimeHasPassed) {
    combo.CheckForCombo();
    ASSERT_EQ(combo.ComboMultiplier(), 2);
    Frames(47); // 0.78 s
    EXPECT_EQ(combo.ComboMultiplier(), 2);
    Frames(2);
    EXPECT_EQ(combo.ComboMultiplier(), 1);
}

TEST_F(Combo, EachStepOpensTheWindowAgain) {
    combo.CheckForCombo();
    Frames(40);
    combo.CheckForCombo();
    // The 80 frames together last 1.33 s, longer than one window, but neither pause of 0.67 s
    // does.
    Frames(40);
    EXPECT_EQ(combo.ComboMultiplier(), 3);
}

TEST_F(Combo, SlowMotionStretchesTheWindowInRealTime) {
    scene.time.timeScale = 0.2f;
    combo.CheckForCombo();
    Frames(180); // 3 real seconds, 0.6 s of game time
    EXPECT_EQ(combo.ComboMultiplier(), 2);
    // In total 250 frames, or 0.83 s of game time at a fifth of the speed.
    Frames(70);
    EXPECT_EQ(combo.ComboMultiplier(), 1);
}

TEST_F(Combo, StopsAtTheAuthoredCeilingAndResetsToOne) {
    combo.MaxComboMultiplier = 3;
    for (int i = 0; i < 5; ++i) {
        combo.CheckForCombo();
    }
    EXPECT_EQ(combo.ComboMultiplier(), 3);
    combo.ResetCombo();
    EXPECT_EQ(combo.ComboMultiplier(), 1);
}

} // namespace
} // namespace rimshot
