/*
 * Checks when routines start, wait, resume and stop, by comparing a journal of "frame what" lines
 * with the exact order expected. The fixture loads a scene with one Runner, whose routines write
 * to the journal, and steps it in frames of a sixtieth of a second. Starting a routine runs it at
 * once up to its first wait, so lines written before any frame carry frame 0; the first frame is
 * number 1. Most tests end by checking that no routine is still counted as running.
 */
#include "Probe.h"
#include "platform/core/Frame.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace rimshot::testing {
namespace {

using Journal = std::vector<std::string>;

// A component whose routines write to a journal with the frame they ran in.
class Runner : public Component {
public:
    explicit Runner(Journal& journal) : journal(journal) {}
    std::function<void(Runner&)> onUpdate;

    void OnUpdate() override {
        if (onUpdate) {
            onUpdate(*this);
        }
    }
    void Note(const std::string& what) {
        journal.push_back(std::to_string(GetScene().time.frameCount) + " " + what);
    }

    // The label is taken by value so that the coroutine frame owns a copy; a reference to a
    // caller's temporary would dangle after the first wait.
    Routine WaitFrames(int count, std::string label) {
        for (int i = 0; i < count; ++i) {
            co_await NextFrame();
            Note(label);
        }
    }
    Routine WaitGameSeconds(double seconds) {
        co_await Seconds(seconds);
        Note("game");
    }
    Routine WaitRealSeconds(double seconds) {
        co_await RealSeconds(seconds);
        Note("real");
    }
    // The frame keeps only a reference, so the caller's flag must outlive the wait and can be
    // changed from outside to end it.
    Routine WaitUntil(const bool& flag) {
        co_await Until([&flag] { return flag; });
        Note("until");
    }
    Routine Outer() {
        Note("outer begins");
        co_await WaitFrames(2, "inner");
        Note("outer ends");
    }
    Routine Immediate() {
        Note("immediate");
        co_return;
    }
    // Only the innermost level waits for a frame. The levels above it are suspended on their child
    // and write "leave" as each child ends, deepest first.
    Routine Chain(int depth) {
        Note("enter " + std::to_string(depth));
        if (depth > 0) {
            co_await Chain(depth - 1);
        } else {
            co_await NextFrame();
        }
        Note("leave " + std::to_string(depth));
    }
    // It ends without waiting, so awaiting it many times in a loop tests the hand-over itself.
    static Routine Nothing() { co_return; }
    Routine ManyThatEndAtOnce(int count) {
        for (int i = 0; i < count; ++i) {
            co_await Nothing();
        }
        Note("many done");
    }

private:
    Journal& journal;
};

// The journal is declared before the scene and so is destroyed after it, which keeps the Runner's
// reference valid for as long as the Runner exists.
struct Fixture {
    Journal journal;
    Scene scene;
    Runner* runner = nullptr;

    Fixture() {
        scene.Load([this](Scene& s) { runner = &s.CreateObject("Runner").AddComponent<Runner>(journal); });
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            RunFrame(scene, 1.0f / 60.0f);
        }
    }
};

TEST(Routines, StartedDuringUpdateResumesInTheNextFrameNotTheSame) {
    Fixture f;
    f.runner->onUpdate = [](Runner& self) {
        // The check on the frame number starts the routine once, in frame 1. Had it been resumed
        // in that same frame, the journal would say "1 resumed".
        if (self.GetScene().time.frameCount == 1) {
            self.StartRoutine(self.WaitFrames(1, "resumed"));
        }
    };
    f.Frames(3);
    EXPECT_EQ(f.journal, Journal{"2 resumed"});
}

TEST(Routines, EachWaitKind) {
    Fixture f;
    bool flag = false;
    f.scene.time.timeScale = 0.5f;
    f.runner->StartRoutine(f.runner->WaitGameSeconds(0.1)); // 0.1 game s = 12 frames at half speed
    f.runner->StartRoutine(f.runner->WaitRealSeconds(0.1)); // 6 frames
    f.runner->StartRoutine(f.runner->WaitUntil(flag));
    f.runner->StartRoutine(f.runner->Immediate());
    f.Frames(3);
    // The flag changes after frame 3, so the condition is first found true in frame 4.
    flag = true;
    f.Frames(12);
    EXPECT_EQ(f.journal, (Journal{"0 immediate", "4 until", "6 real", "12 game"}));
    // Zero running shows that finished routines are dropped, including the one that ended inside
    // StartRoutine.
    EXPECT_EQ(f.scene.routines.RunningCount(), 0);
}

TEST(Routines, NestedRoutineRunsAtOnceAndTheOuterGoesOnWhenItEnds) {
    Fixture f;
    f.runner->StartRoutine(f.runner->Outer());
    f.Frames(3);
    // The inner routine's last step and the outer's next line share frame 2: handing back costs no
    // extra frame.
    EXPECT_EQ(f.journal, (Journal{"0 outer begins", "1 inner", "2 inner", "2 outer ends"}));
}

// A chain hands back through every level in the frame its innermost wait ends; routines that end without
// waiting hand back at once, however many are awaited one after another (the stack does not grow).
TEST(Routines, ChainsHandBackThroughEveryLevelAndOnesThatEndAtOnceCostNoStack) {
    Fixture f;
    f.runner->StartRoutine(f.runner->Chain(2));
    // If each finished routine resumed its caller by a nested call, 200,000 of them would overflow
    // the stack.
    f.runner->StartRoutine(f.runner->ManyThatEndAtOnce(200000));
    EXPECT_EQ(f.journal, (Journal{"0 enter 2", "0 enter 1", "0 enter 0", "0 many done"}));
    f.Frames(2);
    EXPECT_EQ(f.journal, (Journal{"0 enter 2", "0 enter 1", "0 enter 0", "0 many done", "1 leave 0",
                                  "1 leave 1", "1 leave 2"}));
    EXPECT_EQ(f.scene.routines.RunningCount(), 0);
}

TEST(Routines, StoppingEndsThemBeforeTheirFirstStepAndMidWay) {
    Fixture f;
    RoutineHandle first = f.runner->StartRoutine(f.runner->WaitFrames(3, "a"));
    f.runner->StartRoutine(f.runner->Outer());
    EXPECT_TRUE(first.IsRunning());
    // The routine has run to its first wait but has written nothing yet, so no "a" may appear in
    // the journal.
    f.runner->StopRoutine(first);
    EXPECT_FALSE(first.IsRunning());
    f.Frames(1);
    // Outer is suspended on its inner routine at this point. Stopping must end both, so neither "2
    // inner" nor "outer ends" is written.
    f.runner->StopAllRoutines();
    f.Frames(3);
    EXPECT_EQ(f.journal, (Journal{"0 outer begins", "1 inner"}));
    EXPECT_EQ(f.scene.routines.RunningCount(), 0);
}

TEST(Routines, EndWithTheirComponentAndWhenTheObjectGoesInactive) {
    Fixture f;
    f.runner->StartRoutine(f.runner->WaitFrames(5, "tick"));
    f.Frames(1);
    f.runner->Owner().SetActive(false);
    f.Frames(1);
    EXPECT_EQ(f.scene.routines.RunningCount(), 0);
    LogCapture log;
    // On an inactive object the start is refused: the handle reports that nothing runs, and one
    // error is logged.
    EXPECT_FALSE(f.runner->StartRoutine(f.runner->WaitFrames(1, "never")).IsRunning());
    EXPECT_EQ(log.Errors().size(), 1u);

    // Activating the object again does not revive the stopped "tick" routine, so "1 tick" stays
    // its only line.
    f.runner->Owner().SetActive(true);
    f.runner->StartRoutine(f.runner->WaitFrames(5, "tock"));
    // Destroying the object ends "tock" before its first frame. The runner pointer must not be
    // used from here on.
    f.scene.Destroy(f.runner->Owner());
    f.Frames(2);
    EXPECT_EQ(f.journal, Journal{"1 tick"});
    EXPECT_EQ(f.scene.routines.RunningCount(), 0);
}

TEST(Routines, StoppingItselfWhileRunningIsSafe) {
    Fixture f;
    struct SelfStopper : Component {
        int steps = 0;
        Routine Loop() {
            for (;;) {
                ++steps;
                if (steps == 2) {
                    // The call returns into the routine it has just stopped, so the frame has to
                    // stay alive until the body reaches the next co_await.
                    StopAllRoutines();
                }
                co_await NextFrame();
            }
        }
    };
    auto& stopper = f.scene.CreateObject("Stopper").AddComponent<SelfStopper>();
    stopper.StartRoutine(stopper.Loop());
    f.Frames(4);
    // Step 1 runs at the start and step 2 in frame 1, where it stops itself. Frames 2 to 4 must
    // not resume it, so the count stays at 2.
    EXPECT_EQ(stopper.steps, 2);
    EXPECT_EQ(f.scene.routines.RunningCount(), 0);
}

} // namespace
} // namespace rimshot::testing
