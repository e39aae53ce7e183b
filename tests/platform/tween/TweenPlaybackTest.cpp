/*
 * Steers tweens after they are made (backwards, forward, restart, rewind, pause, new values) and
 * reads the property and callback counters after each move. Tests start from KeptTween, whose
 * tween has already finished, or from a local Tweens when they need a delay or auto-kill. Tween
 * time moves through Elapse, while Restart, Rewind and ChangeValues write the start value at once.
 * Where no ease is set, expected numbers follow 1 - (1 - t)², which is 0.75 at half time.
 */
#include "TweenTestKit.h"

#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

namespace rimshot::testing {
namespace {

// A finished 0 -> 10 tween over one second that stays alive.
struct KeptTween {
    // The order of the members matters: the initializer of tween uses tweens and value, so both
    // must exist first. The callbacks hold this, so a KeptTween has to stay where it was made.
    Tweens tweens;
    float value = 0.0f;
    int rewinds = 0;
    int completions = 0;
    Tween tween = TweenFloat(tweens, value, 10.0f, 1.0f)
                      .SetAutoKill(false)
                      .OnRewind([this] { ++rewinds; })
                      .OnComplete([this] { ++completions; });

    // One step covers the whole second, so a test begins with value 10, completions 1 and rewinds
    // 0. A later count of 2 means one completion in the test itself.
    KeptTween() { Elapse(tweens, 1.0f); }
};

TEST(TweenPlayback, AFinishedTweenPlaysBackToItsStartAndCallsOnRewindOnce) {
    KeptTween kept;
    ASSERT_TRUE(kept.tween.IsComplete());
    kept.tween.PlayBackwards();
    EXPECT_FALSE(kept.tween.IsComplete());
    Elapse(kept.tweens, 0.5f);
    EXPECT_FLOAT_EQ(kept.value, 7.5f) << "backwards runs the same eased path";
    EXPECT_EQ(kept.rewinds, 0);
    Elapse(kept.tweens, 0.75f);
    EXPECT_EQ(kept.value, 0.0f);
    EXPECT_EQ(kept.rewinds, 1);
    EXPECT_FALSE(kept.tween.IsPlaying());
    kept.tween.Play(); // at the start it was heading for: stays there, like a finished tween
    Elapse(kept.tweens, 1.0f);
    EXPECT_EQ(kept.rewinds, 1);
    EXPECT_EQ(kept.value, 0.0f);
    EXPECT_TRUE(kept.tween.IsActive()) << "reaching the start does not kill";
}

TEST(TweenPlayback, BackwardPlayStartsFromWhereTheTweenStandsAndCanTurnAgain) {
    KeptTween kept;
    kept.tween.Restart();
    Elapse(kept.tweens, 0.5f);
    kept.tween.PlayBackwards();
    Elapse(kept.tweens, 0.25f);
    // Time stands at 0.5 - 0.25 = 0.25 s, where the ease gives 1 - 0.75² = 0.4375, so 4.375.
    EXPECT_FLOAT_EQ(kept.value, 10.0f * (1.0f - 0.75f * 0.75f));
    kept.tween.PlayForward();
    Elapse(kept.tweens, 0.75f);
    EXPECT_EQ(kept.value, 10.0f);
    EXPECT_EQ(kept.completions, 2);
    EXPECT_EQ(kept.rewinds, 0);
}

TEST(TweenPlayback, ATweenCanKillItselfWhenRewound) {
    KeptTween kept;
    // The callback kills the tween while Advance is still stepping it, and the start value must
    // stay written.
    kept.tween.OnRewind([&kept] { kept.tween.Kill(); }).PlayBackwards();
    Elapse(kept.tweens, 2.0f);
    EXPECT_EQ(kept.value, 0.0f);
    EXPECT_FALSE(kept.tween.IsActive());
}

TEST(TweenPlayback, PlayingBackwardsBeforeTheStartEndsAtOnceWithOnRewind) {
    Tweens tweens;
    float value = 4.0f;
    int rewinds = 0;
    Tween tween = TweenFloat(tweens, value, 10.0f, 1.0f).SetDelay(1.0f).OnRewind([&] { ++rewinds; });
    tween.PlayBackwards();
    Elapse(tweens, 0.1f);
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(rewinds, 1);
}

TEST(TweenPlayback, ChangeValuesRestartsFromTheNewStart) {
    KeptTween kept;
    kept.tween.ChangeValues(4.0f, 8.0f);
    EXPECT_EQ(kept.value, 4.0f) << "restarting sets the new start at once";
    EXPECT_TRUE(kept.tween.IsPlaying());
    Elapse(kept.tweens, 0.5f);
    EXPECT_FLOAT_EQ(kept.value, 4.0f + 4.0f * 0.75f);
    Elapse(kept.tweens, 0.5f);
    EXPECT_EQ(kept.value, 8.0f);
    EXPECT_EQ(kept.completions, 2);

    kept.tween.ChangeEndValue(2.0f, 2.0f); // keeps the start of 4, and takes a new duration
    EXPECT_EQ(kept.tween.Duration(), 2.0f);
    Elapse(kept.tweens, 2.0f);
    EXPECT_EQ(kept.value, 2.0f);

    // The end of 2 and the duration of 2 s carry over, so the tween runs from -1 to 2 and then
    // back.
    kept.tween.ChangeStartValue(-1.0f);
    Elapse(kept.tweens, 2.0f);
    EXPECT_EQ(kept.value, 2.0f);
    kept.tween.PlayBackwards();
    Elapse(kept.tweens, 2.0f);
    EXPECT_EQ(kept.value, -1.0f);
}

TEST(TweenPlayback, ChangingToAValueOfAnotherTypeDoesNothing) {
    KeptTween kept;
    kept.tween.ChangeValues(glm::vec2(1.0f), glm::vec2(2.0f));
    EXPECT_EQ(kept.value, 10.0f);
    EXPECT_TRUE(kept.tween.IsComplete());
}

TEST(TweenPlayback, ATweenRetargetedInItsOwnOnCompleteRunsOnInsteadOfBeingKilled) {
    Tweens tweens;
    float value = 0.0f;
    Tween tween = TweenFloat(tweens, value, 1.0f, 1.0f).SetEase(Ease::Linear);
    // Runs 0 to 1, 1 to 2 and 2 to 3. The third completion finds value at 3 and sets no new goal,
    // so auto-kill ends the tween after 12 of the 20 frames.
    tween.OnComplete([&] {
        if (value < 3.0f) {
            tween.ChangeValues(value, value + 1.0f);
        }
    });
    Elapse(tweens, 5.0f, 20);
    EXPECT_EQ(value, 3.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST(TweenPlayback, RestartKeepsTheStartFirstReadAndWaitsTheDelayAgain) {
    Tweens tweens;
    float value = 1.0f;
    Tween tween =
        TweenFloat(tweens, value, 5.0f, 1.0f).SetAutoKill(false).SetDelay(0.5f).SetEase(Ease::Linear);
    Elapse(tweens, 1.5f);
    // A write from outside must not become the new start. Half way through the second run the
    // value is 1 + 4 * 0.5 = 3.
    value = 3.0f;
    tween.Restart();
    EXPECT_EQ(value, 1.0f);
    Elapse(tweens, 0.5f);
    EXPECT_EQ(value, 1.0f);
    Elapse(tweens, 0.5f);
    EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST(TweenPlayback, PauseHoldsAndAFinishedTweenDoesNotPlayOnOrCompleteAgain) {
    KeptTween kept;
    kept.tween.Restart().Pause();
    Elapse(kept.tweens, 0.5f);
    EXPECT_EQ(kept.value, 0.0f);
    EXPECT_EQ(kept.tween.Elapsed(), 0.0f);
    kept.tween.Play();
    Elapse(kept.tweens, 1.0f);
    EXPECT_EQ(kept.completions, 2);
    kept.tween.Play();
    kept.tween.PlayForward();
    Elapse(kept.tweens, 1.0f);
    EXPECT_EQ(kept.completions, 2);
    EXPECT_FALSE(kept.tween.IsPlaying());
}

TEST(TweenPlayback, RewindGoesToTheStartPausedWithoutOnRewind) {
    KeptTween kept;
    // Unlike PlayBackwards, this takes no time to reach the start, and a later Play runs forward
    // to 10.
    kept.tween.Rewind();
    EXPECT_EQ(kept.value, 0.0f);
    EXPECT_FALSE(kept.tween.IsPlaying());
    EXPECT_EQ(kept.rewinds, 0);
    kept.tween.Play();
    Elapse(kept.tweens, 1.0f);
    EXPECT_EQ(kept.value, 10.0f);
}

} // namespace
} // namespace rimshot::testing
