/*
 * Checks how scene objects are placed and switched on or off through their parents. Direct tests
 * cover reparenting, Euler angle conversion and the enabling of components under an inactive
 * parent. The WorldCache tests run one body over a table of changes: read the world matrix of the
 * lowest object, apply a change somewhere in the scene, then compare the new matrix with one
 * composed afresh from the local matrices.
 */
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace rimshot {
namespace {

// Rotations go through sines and cosines, so results are compared within 0.0001 and not exactly.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Transforms, ParentingKeepsOrResetsTheWorldPlacement) {
    Scene scene;
    SceneObject& parent = scene.CreateObject("Parent");
    parent.transform.SetLocalPosition({2, 3, 0});
    parent.transform.SetLocalEulerAngles({0, 0, 90});
    parent.transform.SetLocalScale({2, 2, 1});
    SceneObject& kept = scene.CreateObject("Kept");
    kept.transform.SetPosition({3, 3, 0});
    // With true the world placement stays and the local one is worked out. The object is (1, 0, 0)
    // from the parent; turned back by 90 degrees that is (0, -1, 0), and divided by the scale of 2
    // it is (0, -0.5, 0).
    kept.transform.SetParent(&parent.transform, true);
    ExpectNear(kept.transform.Position(), {3, 3, 0});
    ExpectNear(kept.transform.LocalPosition(), {0, -0.5f, 0});
    ExpectNear(kept.transform.EulerAngles(), {0, 0, 0});

    SceneObject& moved = scene.CreateObject("Moved");
    moved.transform.SetLocalPosition({1, 0, 0});
    // With false the local placement stays and the world one changes: (1, 0, 0) scaled by 2 is (2,
    // 0, 0), turned by 90 degrees is (0, 2, 0), and from the parent's (2, 3, 0) lands at (2, 5,
    // 0).
    moved.transform.SetParent(&parent.transform, false);
    ExpectNear(moved.transform.Position(), {2, 5, 0});
    EXPECT_EQ(parent.transform.ChildCount(), 2);
    EXPECT_EQ(moved.transform.SiblingIndex(), 1);
    moved.transform.SetAsFirstSibling();
    EXPECT_EQ(parent.transform.Child(0), &moved.transform);
    // All three objects began as roots; the two that gained a parent no longer count.
    EXPECT_EQ(scene.Roots().size(), 1u);
}

// A chain top → middle → bottom and a separate object, all placed off the identity.
class WorldCache : public ::testing::TestWithParam<std::pair<const char*, std::function<void(Scene&)>>> {
protected:
    WorldCache() {
        top.transform.SetLocalPosition({2, 3, 0});
        middle.transform.SetParent(&top.transform, false);
        middle.transform.SetLocalEulerAngles({0, 0, 30});
        bottom.transform.SetParent(&middle.transform, false);
        bottom.transform.SetLocalPosition({1, 0, 0});
        other.transform.SetLocalScale({3, 3, 1});
    }

    // The world matrix composed afresh from the local ones, as the cache must give it bit for bit.
    static glm::mat4 Composed(const Transform& transform) {
        // The parent's matrix stands on the left at each level. Floating-point products depend on
        // grouping, so exact equality holds only if the cache multiplies in this same order.
        return transform.Parent() != nullptr ? Composed(*transform.Parent()) * transform.LocalMatrix()
                                             : transform.LocalMatrix();
    }

    // Must come before the references below, which are initialised from it in declaration order.
    Scene scene;
    SceneObject& top = scene.CreateObject("Top");
    SceneObject& middle = scene.CreateObject("Middle");
    SceneObject& bottom = scene.CreateObject("Bottom");
    SceneObject& other = scene.CreateObject("Other");
};

TEST_P(WorldCache, FollowsEveryChangeAboveOrAtTheTransform) {
    // This first read matters: it fills the cache, so that the change has an older matrix to make
    // stale.
    const glm::mat4 before = bottom.transform.LocalToWorld();
    EXPECT_EQ(before, Composed(bottom.transform));
    GetParam().second(scene);
    EXPECT_EQ(bottom.transform.LocalToWorld(), Composed(bottom.transform));
    // Guards the test itself: a change that left the bottom object in place would let a stale
    // matrix pass.
    EXPECT_NE(bottom.transform.LocalToWorld(), before);
    // glm stores columns, so index 3 is the translation.
    EXPECT_EQ(glm::vec3(bottom.transform.LocalToWorld()[3]), bottom.transform.Position());
}

SceneObject& Named(Scene& scene, const char* name) {
    // The result is dereferenced unchecked, so the name must be one the fixture created.
    return *scene.Find(name);
}

// Each entry pairs a name, which becomes the test's suffix, with one change to the scene. The
// changes reach the bottom object from the top, from the middle, from a new parent or directly.
INSTANTIATE_TEST_SUITE_P(
    Changes, WorldCache,
    ::testing::Values(std::pair{"TopMoved",
                                [](Scene& s) {
                                    Named(s, "Top").transform.SetLocalPosition({5, 1, 0});
                                }},
                      std::pair{"TopMovedInWorld",
                                [](Scene& s) {
                                    Named(s, "Top").transform.SetPosition({-1, 0, 0});
                                }},
                      std::pair{"MiddleTurned",
                                [](Scene& s) {
                                    Named(s, "Middle").transform.SetLocalEulerAngles({0, 0, 90});
                                }},
                      std::pair{"MiddleTurnedInWorld",
                                [](Scene& s) {
                                    Named(s, "Middle").transform.SetEulerAngles({0, 0, 10});
                                }},
                      std::pair{"TopScaled",
                                [](Scene& s) {
                                    Named(s, "Top").transform.SetLocalScale({2, 1, 1});
                                }},
                      std::pair{"MiddleMovedToTheRoot",
                                [](Scene& s) { Named(s, "Middle").transform.SetParent(nullptr, false); }},
                      std::pair{
                          "BottomMovedUnderAScaledObject",
                          [](Scene& s) {
                              // The local position (1, 0, 0) is kept, so under a scale of 3 the
                              // object lands at (3, 0, 0).
                              Named(s, "Bottom").transform.SetParent(&Named(s, "Other").transform, false);
                          }},
                      std::pair{"BottomItselfMoved",
                                [](Scene& s) {
                                    Named(s, "Bottom").transform.SetPosition({7, 7, 0});
                                }},
                      // Read in between: the middle is fresh again, then its parent moves.
                      std::pair{"TopMovedAfterTheMiddleWasRead",
                                [](Scene& s) {
                                    (void)Named(s, "Middle").transform.LocalToWorld();
                                    Named(s, "Top").transform.SetLocalPosition({0, -4, 0});
                                }}),
    [](const auto& info) { return std::string(info.param.first); });

TEST(Transforms, EulerAnglesRoundTrip) {
    for (glm::vec3 angles :
         {glm::vec3(0, 0, 30), glm::vec3(0, 0, 350), glm::vec3(10, 20, 30), glm::vec3(0, 90, 0)}) {
        ExpectNear(EulerFromQuat(QuatFromEuler(angles)), angles);
    }
    // A negative angle comes back as the equal turn between 0 and 360, so -90 reads as 270.
    ExpectNear(EulerFromQuat(QuatFromEuler({0, 0, -90})), {0, 0, 270});
}

TEST(Transforms, ReparentingUnderAnInactiveParentDisablesComponents) {
    struct Counter : Component {
        int enables = 0;
        int disables = 0;
        void OnEnable() override { ++enables; }
        void OnDisable() override { ++disables; }
    };
    Scene scene;
    SceneObject& hidden = scene.CreateObject("Hidden");
    hidden.SetActive(false);
    SceneObject& child = scene.CreateObject("Child");
    Counter& counter = child.AddComponent<Counter>();
    child.transform.SetParent(&hidden.transform);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(counter.disables, 1);
    hidden.SetActive(true);
    // The first enabling came when the component was added to an active object, the second when
    // the parent became active again.
    EXPECT_EQ(counter.enables, 2);
}

} // namespace
} // namespace rimshot
