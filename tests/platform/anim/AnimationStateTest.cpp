/*
 * Drives an animation state by hand with chosen time steps and records what its completion event
 * reports. An animation is set on a numbered track, Update advances it, and handlers hear of each
 * finished pass, as a loop or as the end. The tests then turn to handlers that change the state
 * while it is notifying them, to refused names and tracks, and to Reset, which drops tracks,
 * handlers and time scale together. All of them build on one small set of animations whose lengths
 * make the expected counts easy to work out.
 */
#include "platform/anim/AnimationState.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace rimshot {
namespace {

// The lengths are chosen for the tests: "a" gives whole passes in one second, "long" outlasts the
// completion cases, and "zero" has no length at all.
std::shared_ptr<SkeletonData> MakeData() {
    auto data = std::make_shared<SkeletonData>("figure");
    data->AddAnimation("a", 1.0f);
    data->AddAnimation("long", 10.0f);
    data->AddAnimation("zero", 0.0f);
    return data;
}

// "3 a loop 1": in the third update, "a" finished its first loop; "8 a end": it reached its end.
std::string Describe(int update, const AnimationEntry& entry) {
    const std::string what = entry.IsComplete() ? "end" : "loop " + std::to_string(entry.LoopCount());
    return std::to_string(update) + " " + std::string(entry.Name()) + " " + what;
}

enum class Action { None, ClearLoop, Replace };

struct CompletionCase {
    const char* label;
    const char* animation;
    bool loop;
    float timeScale;
    float step;
    // How many times Update is called. Together with the step and the time scale it fixes the time
    // played: 25 updates of 0.125 s are 3.125 s, which is three passes of "a".
    int updates;
    Action action;
    // Updates are numbered from 1, so 0 stands for no update at all.
    int actionAfterUpdate;
    std::vector<std::string> completions;
    // Whether the entry on track 0 is complete after the last update. It stays on the track in
    // that case, at full progress.
    bool endsHolding;
};

class Completions : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(Completions, AreReportedExactlyWhenAPassEnds) {
    const CompletionCase& c = GetParam();
    AnimationState state(MakeData());
    state.timeScale = c.timeScale;
    std::vector<std::string> seen;
    // Declared outside the loop because the handler captures it by reference and stamps each
    // report with the number of the update that caused it. A report made by SetAnimation itself
    // would carry a 0.
    int update = 0;
    state.OnComplete.Add([&](const AnimationEntry& entry) { seen.push_back(Describe(update, entry)); });
    ASSERT_NE(state.SetAnimation(0, c.animation, c.loop), nullptr);
    for (update = 1; update <= c.updates; ++update) {
        // One call may cover several passes: a step of 3.5 s over "a" crosses the ends at 1, 2 and
        // 3 s and must report all three. A time scale of 2 turns a step of 0.125 s into 0.25 s, so
        // a pass takes 4 updates.
        state.Update(c.step);
        if (update == c.actionAfterUpdate && c.action == Action::ClearLoop) {
            // Takes effect at the end of the running pass. Cleared after update 11, at 1.375 s,
            // the second pass still runs on to update 16, at 2 s, and is then reported as the end
            // instead of loop 2.
            state.GetCurrent(0)->loop = false;
        }
        if (update == c.actionAfterUpdate && c.action == Action::Replace) {
            // The replacement lasts 10 s and the cases play about 3 s in all, so it cannot finish
            // and add a report of its own.
            state.SetAnimation(0, "long", false);
        }
    }
    EXPECT_EQ(seen, c.completions);
    ASSERT_NE(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.GetCurrent(0)->IsComplete(), c.endsHolding);
    if (c.endsHolding) {
        EXPECT_FLOAT_EQ(state.GetCurrent(0)->Progress(), 1.0f) << "holds its last pose";
    }
}

// "a" lasts 1 s; steps of 1/8 s add up exactly.
INSTANTIATE_TEST_SUITE_P(
    Entries, Completions,
    ::testing::Values(
        CompletionCase{
            "NonLoopingOnceAtItsEnd", "a", false, 1.0f, 0.125f, 24, Action::None, 0, {"8 a end"}, true},
        CompletionCase{"LoopingEachLoop",
                       "a",
                       true,
                       1.0f,
                       0.125f,
                       25,
                       Action::None,
                       0,
                       {"8 a loop 1", "16 a loop 2", "24 a loop 3"},
                       false},
        CompletionCase{
            "ReplacedBeforeItsEndNever", "a", false, 1.0f, 0.125f, 24, Action::Replace, 4, {}, false},
        CompletionCase{"LoopReplacedMidLoopStops",
                       "a",
                       true,
                       1.0f,
                       0.125f,
                       24,
                       Action::Replace,
                       12,
                       {"8 a loop 1"},
                       false},
        CompletionCase{"ClearedLoopEndsWithItsPassAndHolds",
                       "a",
                       true,
                       1.0f,
                       0.125f,
                       32,
                       Action::ClearLoop,
                       11,
                       {"8 a loop 1", "16 a end"},
                       true},
        CompletionCase{"OneLongStepReportsEveryLoop",
                       "a",
                       true,
                       1.0f,
                       3.5f,
                       1,
                       Action::None,
                       0,
                       {"1 a loop 1", "1 a loop 2", "1 a loop 3"},
                       false},
        CompletionCase{"OneLongStepEndsOnce", "a", false, 1.0f, 5.0f, 2, Action::None, 0, {"1 a end"}, true},
        CompletionCase{"DoubleTimeScaleDoublesSpeed",
                       "a",
                       true,
                       2.0f,
                       0.125f,
                       8,
                       Action::None,
                       0,
                       {"4 a loop 1", "8 a loop 2"},
                       false},
        CompletionCase{"ZeroTimeScaleHoldsStill", "a", false, 0.0f, 0.125f, 40, Action::None, 0, {}, false},
        CompletionCase{"LengthlessLoopOncePerUpdate",
                       "zero",
                       true,
                       1.0f,
                       0.125f,
                       3,
                       Action::None,
                       0,
                       {"1 zero loop 1", "2 zero loop 2", "3 zero loop 3"},
                       false}),
    [](const auto& info) { return std::string(info.param.label); });

// A handler attached as an object together with a method, so that the same pair can detach it
// later without a key.
struct Listener {
    int heard = 0;
    void OnAnimationComplete(const AnimationEntry&) { ++heard; }
};

TEST(AnimationState, HandlerDetachedByIdentityIsNotCalled) {
    AnimationState state(MakeData());
    Listener kept;
    Listener detached;
    state.OnComplete.Add(&kept, &Listener::OnAnimationComplete);
    state.OnComplete.Add(&detached, &Listener::OnAnimationComplete);
    state.SetAnimation(0, "a", true);
    state.Update(1.0f);
    // Both listeners use the same method, so only the object's address tells them apart. Each
    // update of 1 s is one full pass, which gives the kept one 2 calls and the detached one 1.
    state.OnComplete.Remove(&detached, &Listener::OnAnimationComplete);
    state.Update(1.0f);
    EXPECT_EQ(kept.heard, 2);
    EXPECT_EQ(detached.heard, 1);
}

// How the character chains its reactions: the handler plays what follows and detaches itself.
struct Chainer {
    AnimationState* state = nullptr;
    std::vector<std::string> journal;
    void OnReactionComplete(const AnimationEntry& entry) {
        // The name is read before SetAnimation replaces the entry that is being reported.
        journal.push_back("complete " + std::string(entry.Name()));
        state->SetAnimation(0, "long", false);
        // Removes the handler while the event is still calling its handlers. Without this, the end
        // of "long" would be written to the journal as well and "long" would start again.
        state->OnComplete.Remove(this, &Chainer::OnReactionComplete);
    }
};

TEST(AnimationState, HandlerMaySetTheNextAnimationAndDetachItself) {
    AnimationState state(MakeData());
    Chainer chainer{&state, {}};
    int completions = 0;
    state.OnComplete.Add(&chainer, &Chainer::OnReactionComplete);
    state.OnComplete.Add([&](const AnimationEntry&) { ++completions; });
    state.SetAnimation(0, "a", false);
    // The step runs 0.5 s past the end of "a". That rest is not passed on to the animation set by
    // the handler, whose time is still 0 afterwards.
    state.Update(1.5f);
    ASSERT_NE(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.GetCurrent(0)->Name(), "long");
    EXPECT_FLOAT_EQ(state.GetCurrent(0)->TrackTime(), 0.0f) << "the next one starts from its beginning";
    EXPECT_EQ(completions, 1) << "the other handler still heard the completion";
    // Long enough to finish "long", which lasts 10 s. The plain counter hears this second
    // completion, the detached chainer does not.
    state.Update(20.0f);
    EXPECT_EQ(chainer.journal, std::vector<std::string>{"complete a"});
    EXPECT_EQ(completions, 2);
}

TEST(AnimationState, UnknownNameLogsAndKeepsWhatPlays) {
    testing::LogCapture log;
    AnimationState state(MakeData());
    state.SetAnimation(0, "a", true);
    state.Update(0.25f);
    // A refused name returns null and leaves the track alone: "a" remains current with its 0.25 s
    // already played.
    EXPECT_EQ(state.SetAnimation(0, "1 jump", false), nullptr);
    EXPECT_TRUE(log.Contains("1 jump"));
    ASSERT_NE(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.GetCurrent(0)->Name(), "a");
    EXPECT_FLOAT_EQ(state.GetCurrent(0)->TrackTime(), 0.25f);
}

TEST(AnimationState, TracksOutsideTheRangeAreRefused) {
    testing::LogCapture log;
    AnimationState state(MakeData());
    EXPECT_EQ(state.SetAnimation(-1, "a", true), nullptr);
    // Track numbers count from zero, so kMaxTracks itself is the first one beyond the end. A
    // refused call does not create tracks either.
    EXPECT_EQ(state.SetAnimation(AnimationState::kMaxTracks, "a", true), nullptr);
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(state.TrackCount(), 0);
}

TEST(AnimationState, TracksGrowOnDemandAndTheHighestShows) {
    AnimationState state(MakeData());
    state.SetAnimation(0, "a", true);
    // Setting track 2 makes tracks 0 to 2 exist, so the count is 3 although track 1 holds nothing.
    AnimationEntry* upper = state.SetAnimation(2, "long", false);
    EXPECT_EQ(state.TrackCount(), 3);
    EXPECT_EQ(state.GetCurrent(1), nullptr);
    EXPECT_EQ(state.TopEntry(), upper);
    state.ClearTrack(2);
    // The search for the top entry has to skip the cleared track 2 and the empty track 1.
    EXPECT_EQ(state.TopEntry(), state.GetCurrent(0));
}

TEST(AnimationState, ResetIsLikeANewState) {
    AnimationState state(MakeData());
    int heard = 0;
    state.OnComplete.Add([&](const AnimationEntry&) { ++heard; });
    // A handler, a time scale and an occupied track are all put in place first, so that each thing
    // Reset has to clear would be noticed if it survived.
    state.timeScale = 3.0f;
    state.SetAnimation(1, "a", true);
    auto other = std::make_shared<SkeletonData>("other");
    other->AddAnimation("b", 0.5f);
    state.Reset(other);
    EXPECT_EQ(state.TopEntry(), nullptr);
    EXPECT_EQ(state.TrackCount(), 0);
    EXPECT_FLOAT_EQ(state.timeScale, 1.0f);
    testing::LogCapture log;
    EXPECT_EQ(state.SetAnimation(0, "a", true), nullptr) << "the old data's names are gone";
    state.SetAnimation(0, "b", true);
    // Two seconds are four passes of the 0.5 s loop, so a handler left over from before the reset
    // would certainly have been called.
    state.Update(2.0f);
    EXPECT_EQ(heard, 0) << "handlers of the old state are gone";
}

TEST(AnimationState, ResetFromACompletionHandlerStopsEverything) {
    AnimationState state(MakeData());
    int heard = 0;
    state.OnComplete.Add([&](const AnimationEntry&) {
        ++heard;
        // Clears the tracks and the handler list from inside the notification that is running, and
        // passes the state's own data back in.
        state.Reset(state.Data());
    });
    state.SetAnimation(0, "a", true);
    // Without the reset this step would report three loops. The first report ends the playback, so
    // the remaining two must not be delivered.
    state.Update(3.5f);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(state.TopEntry(), nullptr);
}

} // namespace
} // namespace rimshot
