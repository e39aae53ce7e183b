/*
 * Checks the life of a tween from creation to auto-kill: when it reads its start, how delay, ease,
 * loops and time scale shape the value, and when callbacks fire. Each test binds tweens to local
 * variables, moves time with Elapse or Advance, then compares the variables. Tweens hold
 * references to those locals, so the locals must outlive the last step. Many tests use a linear
 * ease so that the expected value is plain arithmetic, and steps such as 0.25 s are exact in
 * binary floating point.
 */
#include "TweenTestKit.h"

#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace rimshot::testing {
namespace {

using Strings = std::vector<std::string>;

// Half of 0.9 s gives 0.75 of the way. The five frames of 0.1 s then bring the time to 0.95 s,
// past the end, and the exact comparison holds because the end value itself is written, not an
// eased result near it.
TEST(Tweens, DefaultEaseIsOutQuadAndTheLastStepSetsTheEndExactly) {
    Tweens tweens;
    float value = 0.0f;
    const Tween tween = TweenFloat(tweens, value, 0.3f, 0.9f);
    Elapse(tweens, 0.45f);
    EXPECT_FLOAT_EQ(value, 0.3f * 0.75f);
    Elapse(tweens, 0.5f, 5); // frames that do not add up to the duration exactly
    EXPECT_EQ(value, 0.3f);
    EXPECT_FALSE(tween.IsActive()); // auto-kill
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST(Tweens, ReadsTheStartValueWhenTheDelayIsOverAndSpendsTheRestOfTheFrame) {
    Tweens tweens;
    float value = 0.0f;
    TweenFloat(tweens, value, 10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Elapse(tweens, 0.25f);
    EXPECT_EQ(value, 0.0f) << "nothing is set during the delay";
    value = 6.0f; // someone else moved the property before the tween started
    // The first 0.25 s of this step finish the delay and the other 0.25 s run the tween, so the
    // value is 6 + 4 * 0.25 = 7. Dropping the remainder would leave it at 6.
    Elapse(tweens, 0.5f);
    EXPECT_FLOAT_EQ(value, 6.0f + 4.0f * 0.25f);
}

TEST(Tweens, CallsStartUpdateAndCompleteInOrderWithTheValueAlreadySet) {
    Tweens tweens;
    float value = 0.0f;
    Strings journal;
    // Records the value at the moment of the call, which shows that the property is written before
    // update and complete run. The text is copied into the returned callback, while journal and
    // value are held by reference.
    auto note = [&](const std::string& what) {
        return [&, what] { journal.push_back(what + " " + std::to_string(value)); };
    };
    TweenFloat(tweens, value, 8.0f, 1.0f)
        .SetEase(Ease::Linear)
        .OnStart(note("start"))
        .OnUpdate(note("update"))
        .OnComplete(note("complete"));
    Elapse(tweens, 1.0f, 2);
    // An extra second after the end must add no entry to the journal.
    Elapse(tweens, 1.0f);
    EXPECT_EQ(journal,
              (Strings{"start 0.000000", "update 4.000000", "update 8.000000", "complete 8.000000"}));
}

TEST(Tweens, WithAutoPlayOffATweenWaitsForPlay) {
    Tweens tweens;
    // Has to be set before the tween is made, since the test expects the new tween to stand still.
    tweens.autoPlayTweens = false;
    float value = 0.0f;
    Tween tween = TweenFloat(tweens, value, 10.0f, 1.0f).SetEase(Ease::Linear);
    Elapse(tweens, 0.5f);
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(tween.IsPlaying());
    value = 2.0f;
    tween.Play();
    Elapse(tweens, 0.5f);
    EXPECT_FLOAT_EQ(value, 6.0f) << "the start is read when it starts playing";
}

TEST(Tweens, RunsVectorsAndColorsComponentByComponent) {
    Tweens tweens;
    glm::vec2 position{0.0f, 4.0f};
    glm::vec3 scale{1.0f};
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    tweens.Create([&] { return position; }, [&](glm::vec2 v) { position = v; }, glm::vec2(2.0f, 0.0f), 1.0f)
        .SetEase(Ease::Linear);
    tweens.Create([&] { return scale; }, [&](glm::vec3 v) { scale = v; }, glm::vec3(3.0f, 1.0f, 0.0f), 1.0f)
        .SetEase(Ease::Linear);
    tweens
        .Create([&] { return color; }, [&](glm::vec4 v) { color = v; }, glm::vec4(0.0f, 1.0f, 1.0f, 0.0f),
                1.0f)
        .SetEase(Ease::Linear);
    Elapse(tweens, 0.25f);
    EXPECT_EQ(position, glm::vec2(0.5f, 3.0f));
    EXPECT_EQ(scale, glm::vec3(1.5f, 1.0f, 0.75f));
    EXPECT_EQ(color, glm::vec4(0.75f, 1.0f, 1.0f, 0.75f));
}

TEST(Tweens, IgnoringTimeScaleAdvancesWithRealTime) {
    Tweens tweens;
    float scaled = 0.0f;
    float unscaled = 0.0f;
    TweenFloat(tweens, scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
    TweenFloat(tweens, unscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetIgnoreTimeScale(true);
    // The first argument is game time and the second real time, so only the tween that ignores the
    // time scale moves.
    tweens.Advance(0.0f, 0.5f); // a paused game
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

// One row of the loop table: the tween runs 0 to 10 in one second per loop, and -1 loops means
// without end.
struct LoopCase {
    int loops;
    LoopMode mode;
    float seconds;
    float expected;
    bool active;
};

TEST(Tweens, LoopsRestartOrRunBackAndForth) {
    const LoopCase cases[] = {
        {2, LoopMode::Restart, 1.25f, 2.5f, true},
        {2, LoopMode::Yoyo, 1.25f, 7.5f, true},
        {2, LoopMode::Restart, 2.0f, 10.0f, false},
        {2, LoopMode::Yoyo, 2.0f, 0.0f, false}, // a yoyo with an even count ends where it began
        {3, LoopMode::Yoyo, 3.0f, 10.0f, false},
        {-1, LoopMode::Yoyo, 9.25f, 7.5f, true},
        {-1, LoopMode::Restart, 9.25f, 2.5f, true},
    };
    for (const LoopCase& c : cases) {
        Tweens tweens;
        float value = 0.0f;
        const Tween tween =
            TweenFloat(tweens, value, 10.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.mode);
        // Gives frames of 0.25 s, for example 9.25 * 4 = 37 of them. After 9.25 s a yoyo is in its
        // tenth pass, which runs back, so it stands at 10 - 2.5 = 7.5, where Restart gives 2.5.
        Elapse(tweens, c.seconds, static_cast<int>(c.seconds * 4.0f));
        EXPECT_FLOAT_EQ(value, c.expected)
            << c.loops << " loops, " << static_cast<int>(c.mode) << ", " << c.seconds;
        EXPECT_EQ(tween.IsActive(), c.active) << c.loops << " loops, " << static_cast<int>(c.mode);
    }
}

struct EndCase {
    std::string name;
    std::function<void(Tween&)> end;
    float expected;
    int completions;
};

TEST(Tweens, CompletingJumpsToTheEndAndKillingAloneLeavesTheValue) {
    const EndCase cases[] = {
        {"Complete", [](Tween& t) { t.Complete(); }, 10.0f, 1},
        {"Kill(true)", [](Tween& t) { t.Kill(true); }, 10.0f, 1},
        {"Kill()", [](Tween& t) { t.Kill(); }, 2.5f, 0},
    };
    for (const EndCase& c : cases) {
        Tweens tweens;
        float value = 0.0f;
        int completions = 0;
        Tween tween =
            TweenFloat(tweens, value, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        Elapse(tweens, 0.25f);
        c.end(tween);
        EXPECT_EQ(value, c.expected) << c.name;
        EXPECT_EQ(completions, c.completions) << c.name;
        EXPECT_FALSE(tween.IsActive()) << c.name;
        // The tween is already inactive here, so further time must not call OnComplete a second
        // time.
        Elapse(tweens, 1.0f);
        EXPECT_EQ(completions, c.completions) << c.name << " fired again";
    }
}

TEST(Tweens, CompletingBeforeTheStartReadsTheStartFirst) {
    Tweens tweens;
    float value = 3.0f;
    Tween tween = TweenFloat(tweens, value, 10.0f, 1.0f).SetDelay(5.0f).SetAutoKill(false);
    // The five second delay is not over, so the start of 3 has not been read yet. Complete must
    // read it before writing 10, or the backward run would have no right place to return to.
    tween.Complete();
    EXPECT_EQ(value, 10.0f);
    tween.PlayBackwards();
    Elapse(tweens, 1.0f);
    EXPECT_EQ(value, 3.0f);
}

TEST(Tweens, AKeyCurveCanBeTheEase) {
    Tweens tweens;
    float value = 0.0f;
    // The curve is read at 0.5 / 2 = 0.25 and gives 3 * 0.25² - 2 * 0.25³ = 0.15625.
    TweenFloat(tweens, value, 10.0f, 2.0f).SetEase(KeyCurve{{0, 0, 0, 0}, {1, 1, 0, 0}});
    Elapse(tweens, 0.5f);
    EXPECT_FLOAT_EQ(value, 1.5625f); // smoothstep(0.25) of 10
}

TEST(Tweens, AZeroDurationTweenSetsItsEndAtTheFirstStep) {
    Tweens tweens;
    float value = 1.0f;
    int completions = 0;
    TweenFloat(tweens, value, 5.0f, 0.0f).OnComplete([&] { ++completions; });
    EXPECT_EQ(value, 1.0f);
    // Even a step of zero seconds finishes the tween; creating it alone writes nothing.
    Elapse(tweens, 0.0f);
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(completions, 1);
}

TEST(Tweens, OfTwoTweensOfOnePropertyTheLaterMadeWinsEvenInAReusedSlot) {
    Tweens tweens;
    float value = 0.0f;
    Tween first = TweenFloat(tweens, value, 100.0f, 1.0f);
    const Tween second = TweenFloat(tweens, value, 200.0f, 1.0f);
    first.Kill();
    // Takes the slot that first gave up, which lies before that of second. Stepping in slot order
    // would let second write its 150 last; stepping in order of creation leaves -5.
    const Tween third = TweenFloat(tweens, value, -5.0f, 0.5f).SetEase(Ease::Linear);
    ASSERT_EQ(third.Id().slot, first.Id().slot) << "the test needs the slot to be reused";
    Elapse(tweens, 0.5f);
    EXPECT_EQ(value, -5.0f);
    EXPECT_TRUE(second.IsActive());
}

} // namespace
} // namespace rimshot::testing
