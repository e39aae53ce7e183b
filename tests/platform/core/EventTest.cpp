/*
 * Exercises event dispatch through listeners that write what they hear to a shared journal, so
 * each test can compare the exact order of calls. Handlers are added as an object with a member
 * function or as a lambda, fired, removed and fired again. One test changes the handler list from
 * inside a running handler, and the last checks events whose handlers return a bool.
 */
#include "platform/core/Event.h"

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

} // namespace
} // namespace rimshot
