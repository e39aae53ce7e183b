/*
 * Casts rays at a fixed row of three colliders and checks which one answers, where, and with what
 * normal and distance. RayRange builds the row, the table of cases covers direction, length, layer
 * masks and starting points, and a further test changes the row between casts to show that a ray
 * reads the scene's present state. The last test looks at LayerMask by itself.
 */
#include "PhysicsTestKit.h"

#include <gtest/gtest.h>

#include <optional>

namespace rimshot {
namespace {

using testing::MakeObject;
using testing::MoveTo;
using testing::RunFrames;

// Along the x axis: a circle on "Obstacle" (x 2..4), a box on "Platform" (x 5.5..6.5), a trigger edge on
// Default at x 9.
struct RayRange {
    // Has to come before the objects: members are initialised in this order, and the references
    // below are created from the scene.
    Scene scene;
    SceneObject& circle = MakeObject(scene, "Circle", {3.0f, 0.0f});
    SceneObject& box = MakeObject(scene, "Box", {6.0f, 0.0f});
    SceneObject& edge = MakeObject(scene, "Edge", {9.0f, 0.0f});

    RayRange() {
        circle.SetLayer("Obstacle");
        circle.AddComponent<CircleCollider>(1.0f);
        box.SetLayer("Platform");
        box.AddComponent<BoxCollider>(glm::vec2(1.0f, 4.0f));
        edge.AddComponent<EdgeCollider>(std::vector<glm::vec2>{{0.0f, -2.0f}, {0.0f, 2.0f}}).isTrigger = true;
        RunFrames(scene, 2);
    }

    std::optional<RaycastHit> Cast(glm::vec2 origin, glm::vec2 direction, float distance,
                                   LayerMask mask = LayerMask::Everything()) {
        return PhysicsWorld::Of(scene).Raycast(origin, direction, distance, mask);
    }
};

struct RayCase {
    const char* name;
    glm::vec2 origin;
    glm::vec2 direction;
    float distance;
    std::vector<std::string_view> layers; // empty: every layer
    const char* expected;                 // the object hit, or null
    glm::vec2 point;
    glm::vec2 normal;

    friend void PrintTo(const RayCase& c, std::ostream* out) { *out << c.name; }
};

class Raycasts : public ::testing::TestWithParam<RayCase> {};

TEST_P(Raycasts, FindTheNearestHitOnTheMasksLayers) {
    RayRange range;
    const RayCase& c = GetParam();
    LayerMask mask = LayerMask::Everything();
    if (!c.layers.empty()) {
        // Begin with no layer at all, since names can only be added to the mask here; starting
        // from Everything would let all layers through.
        mask = {};
        for (std::string_view layer : c.layers) {
            mask = mask | LayerMask::FromNames({layer});
        }
    }
    const auto hit = range.Cast(c.origin, c.direction, c.distance, mask);
    if (c.expected == nullptr) {
        // The message is evaluated only if the check fails, and then there is a hit to read the
        // name from.
        EXPECT_FALSE(hit) << "hit " << hit->collider->Owner().name;
        return;
    }
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Owner().name, c.expected);
    EXPECT_EQ(hit->colliderRef.Get(), hit->collider);
    EXPECT_NEAR(hit->point.x, c.point.x, 1e-4f);
    EXPECT_NEAR(hit->point.y, c.point.y, 1e-4f);
    EXPECT_NEAR(hit->normal.x, c.normal.x, 1e-4f);
    EXPECT_NEAR(hit->normal.y, c.normal.y, 1e-4f);
    // Distance counts world units, not multiples of the direction: with direction (7, 0) the
    // circle at x 2 is still 2 away.
    EXPECT_NEAR(hit->distance, glm::length(hit->point - c.origin), 1e-4f);
}

// JustLongEnough and TooShort bracket the circle's near side at x 2 with lengths 2.01 and 1.99.
// ExcludedNearerLayerIsSkipped passes the circle and stops at the box's side, 6 - 0.5 = 5.5. From
// x 12 the edge is met from behind and its normal turns to (1, 0), towards the ray's origin.
INSTANTIATE_TEST_SUITE_P(
    Cases, Raycasts,
    ::testing::Values(
        RayCase{"NearestOfAll", {0, 0}, {1, 0}, 20, {}, "Circle", {2, 0}, {-1, 0}},
        RayCase{"DirectionNeedNotBeUnit", {0, 0}, {7, 0}, 20, {}, "Circle", {2, 0}, {-1, 0}},
        RayCase{"ExcludedNearerLayerIsSkipped", {0, 0}, {1, 0}, 20, {"Platform"}, "Box", {5.5f, 0}, {-1, 0}},
        RayCase{"TriggersAreHit", {0, 0}, {1, 0}, 20, {"Default"}, "Edge", {9, 0}, {-1, 0}},
        RayCase{
            "NearestFromTheOtherSideAndEdgesFromBehind", {12, 0}, {-1, 0}, 20, {}, "Edge", {9, 0}, {1, 0}},
        RayCase{"JustLongEnough", {0, 0}, {1, 0}, 2.01f, {}, "Circle", {2, 0}, {-1, 0}},
        RayCase{"TooShort", {0, 0}, {1, 0}, 1.99f, {}, nullptr, {}, {}},
        RayCase{"MaskWithoutTheirLayers", {0, 0}, {1, 0}, 20, {"Nothing"}, nullptr, {}, {}},
        RayCase{"MissesEverything", {0, 0}, {0, 1}, 20, {}, nullptr, {}, {}},
        RayCase{"ZeroDirection", {0, 0}, {0, 0}, 20, {}, nullptr, {}, {}},
        RayCase{"ZeroDistance", {0, 0}, {1, 0}, 0, {}, nullptr, {}, {}},
        // Box2D does not report a circle or box that contains the ray's origin.
        RayCase{"StartingInsideACircle", {3, 0}, {1, 0}, 20, {}, "Box", {5.5f, 0}, {-1, 0}},
        RayCase{"StartingInsideABox", {6, 0}, {1, 0}, 20, {}, "Edge", {9, 0}, {-1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Raycast, SeesTheSceneAsItIsNowWithoutWaitingForAStep) {
    RayRange range;
    range.circle.SetLayer("Platform"); // layers are read when the ray is cast
    EXPECT_EQ(range.Cast({0, 0}, {1, 0}, 20, LayerMask::FromNames({"Platform"}))->collider->Owner().name,
              "Circle");

    // Radius 1 around y 5 leaves the ray along y 0 clear.
    MoveTo(range.circle, {3.0f, 5.0f});
    EXPECT_EQ(range.Cast({0, 0}, {1, 0}, 20)->collider->Owner().name, "Box");

    range.scene.Destroy(range.box); // skipped from now on, removed at the end of the frame
    EXPECT_EQ(range.Cast({0, 0}, {1, 0}, 20)->collider->Owner().name, "Edge");
    RunFrames(range.scene, 1);
    EXPECT_EQ(range.Cast({0, 0}, {1, 0}, 20)->collider->Owner().name, "Edge");
}

TEST(LayerMask, HoldsTheNamedLayersOnly) {
    const LayerMask mask = LayerMask::FromNames({"Platform", "Obstacle"});
    EXPECT_TRUE(mask.Contains(Scene::LayerFromName("Platform")));
    EXPECT_TRUE(mask.Contains(Scene::LayerFromName("Obstacle")));
    EXPECT_FALSE(mask.Contains(0));
    // Numbers outside 0 to 31 need an answer too; shifting a 32-bit value by 32 or -1 is undefined
    // in C++.
    EXPECT_FALSE(mask.Contains(32));
    EXPECT_FALSE(mask.Contains(-1));
}

} // namespace
} // namespace rimshot
