#include "platform/core/Event.h"
#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rimshot {
namespace {

struct Listener {
    // Borrowed, and used by Heard alone, which is why the predicate test can pass null here.
    std::vector<std::string>* journal;
    std::string name;
    void Heard(int value) { journal->push_back(name + ":" + std::to_string(value)); }
    bool Approve(int value) { return value > 0; }
    bool Refuse(int) { return false; }
};

TEST(Events, HandlersAreRemovedByIdentity) {
    std::vector<std::string> journal;
    Listener a{&journal, "a"};
    Listener b{&journal, "b"};
    Event<int> event;
    event.Add(&a, &Listener::Heard);
    event.Add(&b, &Listener::Heard);
    HandlerKey token = event.Add([&journal](int v) { journal.push_back("lambda:" + std::to_string(v)); });
    event.Invoke(1);
    EXPECT_TRUE(event.Remove(&a, &Listener::Heard));
    // Removal reports whether a match was found, so the same pair succeeds once and then gives
    // false.
    EXPECT_FALSE(event.Remove(&a, &Listener::Heard)) << "already gone";
    EXPECT_TRUE(event.Remove(token));
    event.Invoke(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:1", "b:1", "lambda:1", "b:2"}));
}

TEST(Events, FiringSeesASnapshot) {
    std::vector<std::string> journal;
    Listener late{&journal, "late"};
    Listener removed{&journal, "removed"};
    Event<int> event;
    event.Add([&](int v) {
        journal.push_back("first:" + std::to_string(v));
        event.Add(&late, &Listener::Heard);       // waits for the next firing
        event.Remove(&removed, &Listener::Heard); // still runs in this one
        // Without this guard the nested firing would fire again without end. The nested snapshot
        // already holds late but no longer removed, hence late:10 with no removed:10.
        if (v == 1) {
            event.Invoke(10); // a nested firing takes its own snapshot
        }
    });
    event.Add(&removed, &Listener::Heard);
    event.Invoke(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"first:1", "first:10", "late:10", "removed:1"}));
    journal.clear();
    // The handler ran twice before, for 1 and 10, and added late each time without merging the
    // duplicates, so late answers twice. The third copy, added during this firing, is not heard
    // yet.
    event.Invoke(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"first:2", "late:2", "late:2"}));
}

// Objects made during play carry events that mostly never get a handler: one without handlers costs no
// allocation, to make, fire, clear or destroy.
TEST(Events, WithoutHandlersAllocateNothing) {
    const testing::AllocationCounter allocations;
    {
        Event<int> event;
        PredicateEvent<int> predicate;
        event.Invoke(1);
        EXPECT_FALSE(predicate.Invoke(1));
        EXPECT_FALSE(event.Remove(HandlerKey{}));
        event.Clear();
        EXPECT_EQ(event.Count() + predicate.Count(), 0);
        EXPECT_FALSE(event.Contains(HandlerKey{}));
    }
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST(Events, PredicateAnswersWithTheLastHandler) {
    Listener l{nullptr, "l"};
    PredicateEvent<int> predicate;
    EXPECT_FALSE(predicate.Invoke(1)) << "no handler answers no";
    predicate.Add(&l, &Listener::Refuse);
    // Added after Refuse, so its answer wins: 1 gives true although Refuse said no, and -1 gives
    // false. Once it is removed, Refuse is last again.
    predicate.Add(&l, &Listener::Approve);
    EXPECT_TRUE(predicate.Invoke(1));
    EXPECT_FALSE(predicate.Invoke(-1));
    predicate.Remove(&l, &Listener::Approve);
    EXPECT_FALSE(predicate.Invoke(1));
}

// A scene component that answers events and notes every call in a journal that outlives it.
class Answerer : public Component {
public:
    Answerer(std::vector<std::string>& journal, std::string name) : journal(journal), name(std::move(name)) {}

    void Heard(int value) { journal.push_back(name + ":" + std::to_string(value)); }
    bool Approve(int) { return Note(true); }
    bool Refuse(int) { return Note(false); }

    // Removes its own handler as it goes, as a component does in OnDestroy.
    Event<int>* leaveOnDestroy = nullptr;
    void OnDestroy() override {
        if (leaveOnDestroy != nullptr) {
            EXPECT_TRUE(leaveOnDestroy->Remove(this, &Answerer::Heard)) << "still there while being removed";
        }
    }

private:
    bool Note(bool answer) {
        journal.push_back(name + (answer ? ":yes" : ":no"));
        return answer;
    }

    std::vector<std::string>& journal;
    std::string name;
};

Answerer& AddAnswerer(Scene& scene, std::vector<std::string>& journal, const std::string& name) {
    return scene.CreateObject(name).AddComponent<Answerer>(journal, name);
}

// A destroyed component still hears the events of its last frame; once freed, it is skipped and its
// handler dropped, while removal by identity keeps working for the living and for the gone.
TEST(ComponentHandlers, AreSkippedOnceTheComponentIsFreed) {
    Scene scene;
    std::vector<std::string> journal;
    Event<int> event;
    Answerer& gone = AddAnswerer(scene, journal, "gone");
    Answerer& leaving = AddAnswerer(scene, journal, "leaving");
    Answerer& kept = AddAnswerer(scene, journal, "kept");
    leaving.leaveOnDestroy = &event;
    event.Add(&gone, &Answerer::Heard);
    event.Add(&leaving, &Answerer::Heard);
    event.Add(&kept, &Answerer::Heard);
    Answerer* const goneAddress = &gone;

    scene.Destroy(gone.Owner());
    scene.Destroy(leaving.Owner());
    event.Invoke(1); // destroyed this frame: not yet freed
    RunFrame(scene, 1.0f / 60.0f);
    event.Invoke(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"gone:1", "leaving:1", "kept:1", "kept:2"}));
    EXPECT_EQ(event.Count(), 1);
    EXPECT_FALSE(event.Remove(goneAddress, &Answerer::Heard)) << "the freed one's handler is already gone";
    EXPECT_TRUE(event.Remove(&kept, &Answerer::Heard));
    EXPECT_EQ(event.Count(), 0);
}

// A freed component's predicate handler is absent: the answer is the last living handler's.
struct PredicateCase {
    const char* name;
    std::vector<std::string> handlers; // in the order added: "gone yes" approves, "kept no" refuses
    bool answer;
};

class FreedPredicateHandler : public ::testing::TestWithParam<PredicateCase> {};

TEST_P(FreedPredicateHandler, LeavesTheAnswerToTheOthers) {
    Scene scene;
    std::vector<std::string> journal;
    PredicateEvent<int> predicate;
    Answerer& gone = AddAnswerer(scene, journal, "gone");
    Answerer& kept = AddAnswerer(scene, journal, "kept");
    for (const std::string& handler : GetParam().handlers) {
        Answerer& who = handler.starts_with("gone") ? gone : kept;
        predicate.Add(&who, handler.ends_with("yes") ? &Answerer::Approve : &Answerer::Refuse);
    }
    scene.Destroy(gone.Owner());
    RunFrame(scene, 1.0f / 60.0f);
    EXPECT_EQ(predicate.Invoke(1), GetParam().answer);
    for (const std::string& line : journal) {
        EXPECT_FALSE(line.starts_with("gone")) << "the freed component was called";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FreedPredicateHandler,
    ::testing::Values(PredicateCase{"AloneAnswersNo", {"gone yes"}, false},
                      PredicateCase{"LastYesGivesWayToNo", {"kept no", "gone yes"}, false},
                      PredicateCase{"LastNoGivesWayToYes", {"kept yes", "gone no"}, true},
                      PredicateCase{"EarlierNoIsIgnored", {"gone no", "kept yes"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rimshot
