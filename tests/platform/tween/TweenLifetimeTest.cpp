/*
 * Checks how long tweens live and what their handles do afterwards. A handle names a slot in a
 * Tweens and must go inert once its tween is killed, its slot is reused or the Tweens is gone.
 * Other tests tie tweens to a target, by key or by reference, and check that killing or freeing
 * the target ends them. The last ones change tweens from inside callbacks while Advance is
 * running.
 */
#include "TweenTestKit.h"

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <memory>

namespace rimshot::testing {
namespace {

// The least an owned target needs: an Object that references can follow, with a value to tween.
struct Thing : Object {
    float value = 0.0f;
};

// Every control of a handle, called once.
void PressEveryControl(Tween tween) {
    tween.SetEase(Ease::Linear).SetEase(KeyCurve{{0, 1, 0, 0}}).SetLoops(3).SetDelay(1.0f).SetAutoKill(false);
    tween.SetIgnoreTimeScale(true).OnStart([] { FAIL(); }).OnUpdate([] { FAIL(); }).OnComplete([] {
        FAIL();
    });
    tween.OnRewind([] { FAIL(); }).Play().Pause().PlayForward().PlayBackwards().Restart().Rewind().Complete();
    tween.ChangeStartValue(7.0f).ChangeEndValue(7.0f).ChangeValues(7.0f, 7.0f, 3.0f);
    // Asking for completion must not bring a dead tween to its end or report it.
    tween.Kill(true);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    EXPECT_FALSE(tween.IsComplete());
    // An inert handle answers with zero instead of what its tween last held.
    EXPECT_EQ(tween.Elapsed(), 0.0f);
    EXPECT_EQ(tween.Duration(), 0.0f);
}

TEST(TweenLifetime, AKilledHandleDoesNothing) {
    Tweens tweens;
    float value = 0.0f;
    Tween tween = TweenFloat(tweens, value, 10.0f, 1.0f);
    Elapse(tweens, 0.5f);
    tween.Kill();
    PressEveryControl(tween);
    PressEveryControl(Tween());
    Elapse(tweens, 1.0f);
    // Half a second of the default ease gives 0.75 of the way, as OutQuad does. The second after
    // the kill adds nothing.
    EXPECT_FLOAT_EQ(value, 7.5f);
}

TEST(TweenLifetime, AReusedSlotDoesNotAnswerToTheOldHandle) {
    Tweens tweens;
    float old = 0.0f;
    float fresh = 0.0f;
    Tween killed = TweenFloat(tweens, old, 10.0f, 1.0f);
    killed.Kill();
    const Tween reused = TweenFloat(tweens, fresh, 10.0f, 1.0f);
    // If the slot were not reused, the checks below would prove nothing about telling the two
    // tweens apart.
    ASSERT_EQ(reused.Id().slot, killed.Id().slot);
    EXPECT_FALSE(killed == reused);
    PressEveryControl(killed);
    EXPECT_TRUE(reused.IsActive());
    Elapse(tweens, 1.0f);
    EXPECT_EQ(fresh, 10.0f);
}

TEST(TweenLifetime, AHandleOutlivesItsTweens) {
    float value = 0.0f;
    // Declared outside the block so that it survives the Tweens it points into.
    Tween orphan;
    {
        Tweens tweens;
        orphan = TweenFloat(tweens, value, 10.0f, 1.0f);
    }
    Tweens next; // may take over the registry slot of the one that is gone
    TweenFloat(next, value, 10.0f, 1.0f);
    PressEveryControl(orphan);
    // One of the pressed controls is a kill, so a count of 1 shows that the old handle did not
    // reach the new Tweens.
    EXPECT_EQ(next.ActiveCount(), 1);
}

TEST(TweenLifetime, KillTargetKillsOnlyThatTargetsTweensCompletingThemIfAsked) {
    Tweens tweens;
    // Only the addresses of these matter; they serve as keys, and their values stay unused.
    int a = 0;
    int b = 0;
    float values[4] = {};
    int completions = 0;
    TweenFloat(tweens, values[0], 1.0f, 1.0f, TweenTarget::Key(&a)).OnComplete([&] { ++completions; });
    TweenFloat(tweens, values[1], 1.0f, 1.0f, TweenTarget::Key(&a)).OnComplete([&] { ++completions; });
    const Tween ofB = TweenFloat(tweens, values[2], 1.0f, 1.0f, TweenTarget::Key(&b));
    const Tween ofNone = TweenFloat(tweens, values[3], 1.0f, 1.0f);

    // Returns how many it killed. Passing true carries both values to their end and fires both
    // callbacks, though no time has passed.
    EXPECT_EQ(tweens.KillTarget(&a, true), 2);
    EXPECT_EQ(values[0], 1.0f);
    EXPECT_EQ(values[1], 1.0f);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(tweens.KillTarget(&a), 0);
    // A tween without a target is still running here, and a null key must not match it.
    EXPECT_EQ(tweens.KillTarget(static_cast<const void*>(nullptr)), 0) << "no target is not a target";
    EXPECT_TRUE(ofB.IsActive());
    EXPECT_TRUE(ofNone.IsActive());

    EXPECT_EQ(tweens.KillTarget(&b), 1);
    // Killed without completion and before any step, so its value was never written.
    EXPECT_EQ(values[2], 0.0f);
    EXPECT_EQ(tweens.KillAll(), 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST(TweenLifetime, KillTargetFindsTheTweensOfAnObjectHoweverItWasNamed) {
    Tweens tweens;
    Thing thing;
    float value = 0.0f;
    TweenFloat(tweens, value, 1.0f, 1.0f, &thing);
    TweenFloat(tweens, value, 1.0f, 1.0f, Ref<Thing>(thing));
    TweenFloat(tweens, value, 1.0f, 1.0f, TweenTarget(static_cast<Object*>(nullptr))); // names no target
    // The pointer and the Ref lead to the same target. The tween given a null object has none and
    // is the one left over.
    EXPECT_EQ(tweens.KillTarget(&thing), 2);
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST(TweenLifetime, AFreedTargetKillsItsTweensWithoutCompletingOrTouchingIt) {
    Tweens tweens;
    auto thing = std::make_unique<Thing>();
    float free = 0.0f;
    int completions = 0;
    int updatesAfterFree = 0;
    bool freed = false;
    // The accessors use this raw pointer, so the Ref given as target is what must stop the tween
    // before either runs on freed memory.
    Thing* raw = thing.get();
    const Tween owned = tweens
                            .Create([raw] { return raw->value; }, [raw](float v) { raw->value = v; }, 10.0f,
                                    1.0f, Ref<Thing>(raw))
                            .OnComplete([&] { ++completions; })
                            .OnUpdate([&] { updatesAfterFree += freed ? 1 : 0; });
    const Tween unowned = TweenFloat(tweens, free, 10.0f, 1.0f); // outlives whoever started it
    Elapse(tweens, 0.5f);
    thing.reset();
    // From here on any update of the owned tween is counted, so the zero below means none ran.
    freed = true;
    Elapse(tweens, 0.5f);
    EXPECT_FALSE(owned.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(updatesAfterFree, 0);
    EXPECT_EQ(free, 10.0f);
    EXPECT_FALSE(unowned.IsActive());
}

TEST(TweenLifetime, ControlsOfATweenWhoseTargetIsFreedKillItInsteadOfSettingAValue) {
    Tweens tweens;
    auto thing = std::make_unique<Thing>();
    Thing* raw = thing.get();
    int sets = 0;
    // The setter leaves the object alone and just counts, so a wrong call shows as a number.
    // Auto-kill is off so that the tween ends because its target is gone, not because it
    // completed.
    Tween tween = tweens.Create([raw] { return raw->value; }, [&sets](float) { ++sets; }, 10.0f, 1.0f, *raw)
                      .SetAutoKill(false);
    thing.reset();
    // No Advance has run since the object was freed, so the control itself has to notice.
    tween.Complete();
    EXPECT_EQ(sets, 0);
    EXPECT_FALSE(tween.IsActive());
}

TEST(TweenLifetime, ATweenMadeDuringAdvanceWaitsForTheNextAdvance) {
    Tweens tweens;
    float first = 0.0f;
    float second = 0.0f;
    Tween made;
    TweenFloat(tweens, first, 1.0f, 0.5f).OnComplete([&] {
        // Created inside the step that ends the first tween. Were it stepped in that same Advance,
        // it would already have moved before the check for 0.
        made = TweenFloat(tweens, second, 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    Elapse(tweens, 0.5f);
    EXPECT_TRUE(made.IsActive());
    EXPECT_EQ(second, 0.0f);
    Elapse(tweens, 0.5f);
    EXPECT_FLOAT_EQ(second, 0.5f);
}

TEST(TweenLifetime, CallbacksCanKillTheirOwnAndOtherTweensDuringAdvance) {
    Tweens tweens;
    float values[3] = {};
    Tween later;
    Tween self = TweenFloat(tweens, values[0], 1.0f, 1.0f);
    // Set before later is assigned; capturing by reference lets the callback see the tween made
    // further down. This tween was created first, so it steps first and can kill the other before
    // its turn.
    self.OnUpdate([&] {
        self.Kill();
        later.Kill();
        // Made during Advance: it does not step until the next one.
        TweenFloat(tweens, values[2], 1.0f, 1.0f);
    });
    later = TweenFloat(tweens, values[1], 1.0f, 1.0f);
    Elapse(tweens, 0.5f);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(later.IsActive());
    EXPECT_EQ(values[1], 0.0f) << "killed before its turn in the same Advance";
    EXPECT_EQ(values[2], 0.0f);
    // The one left is the tween the callback made.
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST(TweenLifetime, ACallbackThatReplacesItselfKeepsTheReplacement) {
    Tweens tweens;
    float value = 0.0f;
    int replaced = 0;
    // Auto-kill is off because the tween has to be restarted after it completes.
    Tween tween = TweenFloat(tweens, value, 1.0f, 0.5f).SetAutoKill(false);
    // The first completion swaps the callback while it is running. If the old one were put back
    // afterwards, the second completion would swap again and the count would stay 0.
    tween.OnComplete([&] { tween.OnComplete([&] { ++replaced; }); });
    Elapse(tweens, 0.5f);
    tween.Restart();
    Elapse(tweens, 0.5f);
    EXPECT_EQ(replaced, 1);
}

} // namespace
} // namespace rimshot::testing
