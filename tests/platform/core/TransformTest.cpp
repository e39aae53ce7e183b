/*
 * Checks placement arithmetic, angle conversion and the way the hierarchy controls whether
 * components are enabled. Objects are made in a bare scene and moved under parents, and the
 * results are read back without running a frame, so the changes must take effect at once.
 */
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

namespace rimshot {
namespace {

// Compares each axis within 0.0001. Angles are not wrapped, so 0 and 360 count as different.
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
    // Keeps the world placement. The offset from the parent is (1, 0, 0); turned back by 90
    // degrees it is (0, -1, 0), and divided by the scale of 2 it gives the local (0, -0.5, 0).
    kept.transform.SetParent(&parent.transform, true);
    ExpectNear(kept.transform.Position(), {3, 3, 0});
    ExpectNear(kept.transform.LocalPosition(), {0, -0.5f, 0});
    ExpectNear(kept.transform.EulerAngles(), {0, 0, 0});

    SceneObject& moved = scene.CreateObject("Moved");
    moved.transform.SetLocalPosition({1, 0, 0});
    // Keeps the local values instead: (1, 0, 0) scaled to (2, 0, 0), turned to (0, 2, 0) and added
    // to (2, 3, 0) gives (2, 5, 0).
    moved.transform.SetParent(&parent.transform, false);
    ExpectNear(moved.transform.Position(), {2, 5, 0});
    EXPECT_EQ(parent.transform.ChildCount(), 2);
    EXPECT_EQ(moved.transform.SiblingIndex(), 1);
    moved.transform.SetAsFirstSibling();
    EXPECT_EQ(parent.transform.Child(0), &moved.transform);
    EXPECT_EQ(scene.Roots().size(), 1u);
}

TEST(Transforms, EulerAnglesRoundTrip) {
    for (glm::vec3 angles :
         {glm::vec3(0, 0, 30), glm::vec3(0, 0, 350), glm::vec3(10, 20, 30), glm::vec3(0, 90, 0)}) {
        ExpectNear(EulerFromQuat(QuatFromEuler(angles)), angles);
    }
    // Negative angles come back as their positive equivalent, so -90 reads as 270.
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
    // Enabled once here, disabled by the move under the hidden parent, and enabled a second time
    // when that parent is activated.
    Counter& counter = child.AddComponent<Counter>();
    child.transform.SetParent(&hidden.transform);
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(counter.disables, 1);
    hidden.SetActive(true);
    EXPECT_EQ(counter.enables, 2);
}

} // namespace
} // namespace rimshot
