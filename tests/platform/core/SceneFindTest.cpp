/*
 * Looks up components by type in a scene and checks that the answers stay right, in creation
 * order, while objects are added, hidden, destroyed and reloaded. A test fills a scene through
 * Add, changes it, and compares the numbers Found reads back with a literal list. Destroyed things
 * leave the answers at once but are removed only when a frame runs, so several tests look both
 * before and after NextFrame. Looking up again after each change would expose an answer kept from
 * before it.
 */
#include "platform/core/Frame.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace rimshot {
namespace {

// The number identifies a component, so a look-up can be compared as a plain list of ints.
class Numbered : public Component {
public:
    explicit Numbered(int number) : number(number) {}
    int number;
};

class Derived : public Numbered {
public:
    using Numbered::Numbered;
};

// Not a component: found through a cross cast.
class Marker {
public:
    virtual ~Marker() = default;
};

// Marker is the second base, so its pointer differs from the Numbered pointer to the same object
// and a look-up has to adjust it.
class MarkedNumber : public Numbered, public Marker {
public:
    using Numbered::Numbered;
};

class Unrelated : public Component {};

template <class T>
std::vector<int> Found(const Scene& scene, bool includeInactive = false) {
    std::vector<T*> found;
    scene.FindObjectsOfType(found, includeInactive);
    std::vector<int> numbers;
    for (T* each : found) {
        // A Marker has no static relation to Numbered, so the cast goes through the whole object.
        // Whatever is found must also be a Numbered, since the result is dereferenced unchecked.
        numbers.push_back(dynamic_cast<Numbered*>(each)->number);
    }
    return numbers;
}

template <class T>
T& Add(Scene& scene, int number) {
    return scene.CreateObject("Object " + std::to_string(number)).AddComponent<T>(number);
}

void NextFrame(Scene& scene) {
    RunFrame(scene, 1.0f / 60.0f);
}

// Asked for every frame, the answers must follow every change as a fresh look at every component would.
TEST(SceneFind, AnswersFollowEveryChangeOfTheScene) {
    Scene scene;
    Numbered& one = Add<Numbered>(scene, 1);
    Derived& two = Add<Derived>(scene, 2);
    scene.CreateObject("Unrelated").AddComponent<Unrelated>();
    EXPECT_EQ(Found<Numbered>(scene), (std::vector<int>{1, 2}));
    EXPECT_EQ(Found<Derived>(scene), (std::vector<int>{2}));

    Add<Numbered>(scene, 3);
    EXPECT_EQ(Found<Numbered>(scene), (std::vector<int>{1, 2, 3})) << "a component added after a look-up";

    two.Owner().SetActive(false);
    EXPECT_EQ(Found<Numbered>(scene), (std::vector<int>{1, 3})) << "an inactive object";
    EXPECT_EQ(Found<Numbered>(scene, true), (std::vector<int>{1, 2, 3}));
    two.Owner().SetActive(true);
    EXPECT_EQ(Found<Derived>(scene), (std::vector<int>{2}));

    scene.Destroy(one.Owner());
    EXPECT_EQ(Found<Numbered>(scene), (std::vector<int>{2, 3})) << "awaiting removal";
    NextFrame(scene);
    // Inactive ones are included, so 1 cannot be absent merely for being inactive.
    EXPECT_EQ(Found<Numbered>(scene, true), (std::vector<int>{2, 3})) << "removed";

    // Made after a removal, possibly where the removed one lived.
    Add<MarkedNumber>(scene, 4);
    EXPECT_EQ(Found<Numbered>(scene), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(Found<Marker>(scene), (std::vector<int>{4})) << "a cross cast";

    // This destroys the component alone, whereas the earlier call destroyed a whole object.
    scene.Destroy(two);
    NextFrame(scene);
    EXPECT_EQ(Found<Derived>(scene), (std::vector<int>{})) << "one component removed from its object";
    EXPECT_EQ(Found<Numbered>(scene), (std::vector<int>{3, 4}));
}

// Components that come and go between look-ups, within one frame and across the removal step.
TEST(SceneFind, ComponentsAddedAndRemovedInOneFrameAreSeenAsTheyStand) {
    Scene scene;
    Add<Numbered>(scene, 1);
    EXPECT_EQ(Found<Numbered>(scene), (std::vector<int>{1}));

    Numbered& brief = Add<Numbered>(scene, 2);
    Add<Derived>(scene, 3);
    scene.Destroy(brief.Owner());
    EXPECT_EQ(Found<Numbered>(scene), (std::vector<int>{1, 3})) << "destroyed in the frame it was made";
    NextFrame(scene);
    EXPECT_EQ(Found<Numbered>(scene, true), (std::vector<int>{1, 3}));

    // A component removed from a live object, and one added to it in the same frame, keep creation order.
    SceneObject& holder = scene.CreateObject("Holder");
    Numbered& first = holder.AddComponent<Numbered>(5);
    holder.AddComponent<MarkedNumber>(6);
    // The holder now has 5 awaiting removal and 6 alive; adding 7 before the frame runs must give
    // 6, 7 both before and after the removal.
    scene.Destroy(first);
    holder.AddComponent<Derived>(7);
    EXPECT_EQ(Found<Numbered>(scene), (std::vector<int>{1, 3, 6, 7}));
    NextFrame(scene);
    EXPECT_EQ(Found<Numbered>(scene), (std::vector<int>{1, 3, 6, 7}));
    EXPECT_EQ(Found<Derived>(scene), (std::vector<int>{3, 7}));
    EXPECT_EQ(Found<Marker>(scene), (std::vector<int>{6}));
    Add<Numbered>(scene, 8);
    EXPECT_EQ(Found<Numbered>(scene), (std::vector<int>{1, 3, 6, 7, 8})) << "after the compaction";
}

TEST(SceneFind, EachSceneAnswersForItsOwnComponents) {
    Scene first;
    Scene second;
    Add<Numbered>(first, 1);
    Add<Numbered>(second, 2);
    Add<Numbered>(second, 3);
    EXPECT_EQ(Found<Numbered>(first), (std::vector<int>{1}));
    EXPECT_EQ(Found<Numbered>(second), (std::vector<int>{2, 3}));
    // Asking the first scene again shows that the second scene's answer did not take its place.
    EXPECT_EQ(Found<Numbered>(first), (std::vector<int>{1}));
}

TEST(SceneFind, AReloadBuildsTheAnswersAgain) {
    Scene scene;
    int made = 0;
    // Each run of this function makes one component with the next number. The load gives 1; the
    // reload, carried out by the next frame, gives 2, and a list of just 2 shows that the old
    // component is gone.
    scene.Load([&made](Scene& s) { Add<Numbered>(s, ++made); });
    EXPECT_EQ(Found<Numbered>(scene), (std::vector<int>{1}));
    scene.RequestReload();
    NextFrame(scene);
    EXPECT_EQ(Found<Numbered>(scene), (std::vector<int>{2}));
}

} // namespace
} // namespace rimshot
