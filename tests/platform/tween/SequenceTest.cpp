/*
 * Checks sequences, which place tweens, pauses and callbacks on one timeline and play them as a
 * unit. Most tests build a sequence from the Timeline's two tweens, step it in quarter seconds and
 * compare the values and the journal with what that time should give. Once placed, a tween is run
 * by its sequence: it waits for its place, ignores its own Play and dies with the sequence. The
 * journal also proves order, since callbacks land between the quarter marks.
 */
#include "TweenTestKit.h"

#include "platform/core/Object.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rimshot::testing {
namespace {

using Strings = std::vector<std::string>;

// Two linear tweens of their own values, 0 -> 10 over one second each, and a journal of callbacks.
struct Timeline {
    Tweens tweens;
    // The tweens write straight into these, so the values can be read after any step.
    float a = 0.0f;
    float b = 0.0f;
    Journal journal;

    Tween A(float end = 10.0f) {
        return TweenFloat(tweens, a, end, 1.0f).SetEase(Ease::Linear).OnComplete(journal.Note("a done"));
    }
    Tween B(float end = 10.0f) {
        return TweenFloat(tweens, b, end, 1.0f).SetEase(Ease::Linear).OnComplete(journal.Note("b done"));
    }
    // Steps in quarter seconds, noting the time each quarter ends at.
    void Quarters(int count) {
        // The mark is pushed before the step, so whatever fires during a quarter is listed after
        // that quarter's mark. A quarter second is exact in binary, which is why the tests can
        // compare values and durations with plain equality.
        for (int i = 0; i < count; ++i) {
            ++quarters;
            journal.entries.push_back("t" + std::to_string(quarters));
            Elapse(tweens, 0.25f);
        }
    }
    // Keeps counting across calls, so a later call carries on from the last mark.
    int quarters = 0;
};

TEST(Sequence, RunsAppendedStepsOneAfterAnotherAndJoinedOnesTogether) {
    Timeline line;
    float c = 0.0f;
    Sequence sequence = line.tweens.CreateSequence()
                            .Append(line.A())
                            .AppendInterval(0.5f)
                            .AppendCallback(line.journal.Note("callback"))
                            .Append(line.B())
                            .Join(TweenFloat(line.tweens, c, 4.0f, 0.5f).SetEase(Ease::Linear))
                            .OnStart(line.journal.Note("start"))
                            .OnComplete(line.journal.Note("done"));
    // 1 for a, 0.5 for the interval and 1 for b; the joined half-second tween fits inside b and
    // adds nothing.
    EXPECT_EQ(sequence.Duration(), 2.5f);
    line.Quarters(2);
    EXPECT_EQ(line.a, 5.0f);
    EXPECT_EQ(line.b, 0.0f);
    // Now at 1.75 s. b and c began at 1.5, so b is a quarter through its 10 and c is half through
    // its 4.
    line.Quarters(5);
    EXPECT_EQ(line.a, 10.0f);
    EXPECT_EQ(line.b, 2.5f);
    EXPECT_EQ(c, 2.0f) << "joined: runs with b";
    line.Quarters(3);
    EXPECT_EQ(line.b, 10.0f);
    EXPECT_EQ(c, 4.0f);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(line.tweens.ActiveCount(), 0) << "its tweens go with it";
    // a ends at t4, the interval at t6, and a placed tween's own completion comes before that of
    // the sequence.
    EXPECT_EQ(line.journal.entries, (Strings{"t1", "start", "t2", "t3", "t4", "a done", "t5", "t6",
                                             "callback", "t7", "t8", "t9", "t10", "b done", "done"}));
}

TEST(Sequence, PlacedTweensReadTheirStartWhenTheirPlaceBegins) {
    Timeline line;
    line.tweens.CreateSequence().Append(line.A(10.0f)).Append(line.A(20.0f)).Append(line.A(0.0f));
    // Changed after the sequence is built but before it steps. The first tween picks it up and
    // runs 2 to 10, so halfway is 6; a start read at creation would give 5.
    line.a = 2.0f;
    line.Quarters(2);
    EXPECT_EQ(line.a, 6.0f);
    line.Quarters(4);
    EXPECT_EQ(line.a, 15.0f) << "the second starts from where the first ended";
    // At 2.5 s the third tween is halfway from 20 down to 0.
    line.Quarters(4);
    EXPECT_EQ(line.a, 10.0f);
}

TEST(Sequence, WithAutoPlayOffNothingMovesUntilPlayAndOnStartFiresOnce) {
    Timeline line;
    line.tweens.autoPlaySequences = false;
    int starts = 0;
    Sequence sequence = line.tweens.CreateSequence().Append(line.A()).OnStart([&] { ++starts; });
    line.Quarters(4);
    EXPECT_EQ(line.a, 0.0f) << "its tween does not play by itself either";
    EXPECT_FALSE(sequence.IsPlaying());
    // Two of the next three quarters count, as the paused one adds no time, so a reaches 5.
    // Resuming must not fire OnStart again.
    sequence.Play();
    line.Quarters(1);
    sequence.Pause();
    line.Quarters(1);
    sequence.Play();
    line.Quarters(1);
    EXPECT_EQ(line.a, 5.0f);
    EXPECT_EQ(starts, 1);
}

TEST(Sequence, InsertPlacesAtATimeAndAPlacedDelayCountsInsideThePlace) {
    Timeline line;
    Sequence sequence = line.tweens.CreateSequence()
                            .Insert(1.0f, line.A())
                            .Insert(0.0f, line.B().SetDelay(0.5f))
                            .InsertCallback(0.25f, line.journal.Note("early"));
    // The length is the latest end: a ends at 1 + 1 = 2, b at 0 + 0.5 + 1 = 1.5.
    EXPECT_EQ(sequence.Duration(), 2.0f);
    // At 0.75 s a's place has not begun, and b has spent 0.5 s on its delay and 0.25 s moving.
    line.Quarters(3);
    EXPECT_EQ(line.a, 0.0f);
    EXPECT_EQ(line.b, 2.5f);
    line.Quarters(2);
    EXPECT_EQ(line.a, 2.5f);
    EXPECT_EQ(line.journal.entries, (Strings{"t1", "early", "t2", "t3", "t4", "t5"}));
}

TEST(Sequence, KillingWithCompletionFinishesEveryStepAndWithoutLeavesThemWhereTheyAre) {
    for (const bool complete : {true, false}) {
        Timeline line;
        Sequence sequence = line.tweens.CreateSequence()
                                .Append(line.A())
                                .AppendCallback(line.journal.Note("callback"))
                                .Append(line.B())
                                .OnComplete(line.journal.Note("done"));
        line.Quarters(2);
        // Half a second in, a is at 5 and b has not begun. With completion the remaining steps
        // finish in timeline order, including the callback and b's whole run.
        sequence.Kill(complete);
        const Strings expected =
            complete ? Strings{"t1", "t2", "a done", "callback", "b done", "done"} : Strings{"t1", "t2"};
        EXPECT_EQ(line.journal.entries, expected) << complete;
        EXPECT_EQ(line.a, complete ? 10.0f : 5.0f);
        EXPECT_EQ(line.b, complete ? 10.0f : 0.0f);
        EXPECT_EQ(line.tweens.ActiveCount(), 0);
        // Steps past the end of the timeline to show that the placed tweens do not go on by
        // themselves once the sequence is gone.
        line.Quarters(8);
        EXPECT_EQ(line.a, complete ? 10.0f : 5.0f);
    }
}

TEST(Sequence, AKeptSequencePlaysBackToTheStartsWithoutRepeatingCallbacks) {
    Timeline line;
    // Starts other than 0 tell a return to the recorded start from a plain reset to zero.
    line.a = 1.0f;
    line.b = 2.0f;
    Sequence sequence = line.tweens.CreateSequence()
                            .Append(line.A())
                            .AppendCallback(line.journal.Note("callback"))
                            .Append(line.B())
                            .SetAutoKill(false)
                            .OnRewind(line.journal.Note("rewound"));
    // Two seconds is the full length. Auto-kill is off, so the sequence is complete yet still
    // there to be played back.
    line.Quarters(8);
    ASSERT_TRUE(sequence.IsComplete());
    line.journal.entries.clear();
    sequence.PlayBackwards();
    // Back at 1.5 s, b is halfway between 2 and 10, while a's place has not been reached and it
    // stays at 10.
    line.Quarters(2);
    EXPECT_EQ(line.a, 10.0f);
    EXPECT_EQ(line.b, 6.0f);
    line.Quarters(6);
    EXPECT_EQ(line.a, 1.0f);
    EXPECT_EQ(line.b, 2.0f);
    EXPECT_EQ(line.journal.entries,
              (Strings{"t9", "t10", "t11", "t12", "t13", "t14", "t15", "t16", "rewound"}));
    line.journal.entries.clear();
    sequence.PlayForward();
    // The fourth quarter, t20, reaches 1 s, where a completes and the callback sits.
    line.Quarters(5);
    EXPECT_EQ(line.journal.entries, (Strings{"t17", "t18", "t19", "t20", "a done", "callback", "t21"}))
        << "forward play passes the callback again";
}

TEST(Sequence, IsKilledWithItsTargetAndTakesItsTweensAlong) {
    Timeline line;
    auto owner = std::make_unique<Object>();
    // The handle is kept so the test can ask after the tween itself, apart from its sequence.
    Tween placed = line.A();
    const Sequence sequence = line.tweens.CreateSequence(owner.get()).Append(placed);
    line.Quarters(1);
    owner.reset();
    line.Quarters(1);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_FALSE(placed.IsActive());
    // Still the value from the first quarter: the step after the owner is gone writes nothing.
    EXPECT_EQ(line.a, 2.5f);
}

TEST(Sequence, ATweenIsPlacedOnceAndItsOwnControlsNoLongerPlayIt) {
    Timeline line;
    // With auto-play off, any movement before first.Play() could come only from the tween's own
    // Play.
    line.tweens.autoPlaySequences = false;
    Tween placed = line.A();
    Sequence first = line.tweens.CreateSequence().Append(placed);
    // The second placement is ignored, so this sequence stays empty with a duration of 0 while the
    // first keeps the tween.
    Sequence second = line.tweens.CreateSequence().Append(placed);
    EXPECT_EQ(first.Duration(), 1.0f);
    EXPECT_EQ(second.Duration(), 0.0f);
    placed.Play();
    line.Quarters(2);
    EXPECT_EQ(line.a, 0.0f);
    first.Play();
    line.Quarters(2);
    EXPECT_EQ(line.a, 5.0f);
}

TEST(Sequence, ACallbackCanKillItsSequenceAndGoOnRunning) {
    Timeline line;
    // Declared ahead of the assignment so that the callback can capture it by reference and kill
    // it.
    Sequence sequence;
    // The capture lives on the heap: were the callback destroyed by the kill, reading it would be caught.
    const std::string note(64, 'x');
    sequence = line.tweens.CreateSequence()
                   .AppendCallback([&, note] {
                       // The callback sits at time 0 and fires in the first step. The kill must
                       // stop the rest of that step, so a never moves and the plain kill does not
                       // report "done".
                       sequence.Kill();
                       line.journal.entries.push_back(note);
                   })
                   .Append(line.A())
                   .OnComplete(line.journal.Note("done"));
    line.Quarters(1);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(line.a, 0.0f);
    EXPECT_EQ(line.tweens.ActiveCount(), 0);
    EXPECT_EQ(line.journal.entries, (Strings{"t1", note}));
}

TEST(Sequence, AnEmptySequenceCompletesAtItsFirstStep) {
    Timeline line;
    // With a duration of 0, start and completion both fire within one step, in that order, and
    // auto-kill then removes the sequence.
    const Sequence sequence = line.tweens.CreateSequence()
                                  .OnStart(line.journal.Note("start"))
                                  .OnComplete(line.journal.Note("done"));
    line.Quarters(1);
    EXPECT_EQ(line.journal.entries, (Strings{"t1", "start", "done"}));
    EXPECT_FALSE(sequence.IsActive());
}

} // namespace
} // namespace rimshot::testing
