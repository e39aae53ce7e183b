/*
 * Checks that a collider's bounds, ray hits and contacts follow the object's transform and the
 * collider's own setters. A table of shapes rescales and turns an object and reads its world
 * bounds back; the other tests cast rays through the scene's PhysicsWorld to see where a shape
 * really ends. Expected numbers are the local size times the world scale, the parent's included.
 * The last test counts allocations while an edge grows point by point.
 */
#include "PhysicsTestKit.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>

namespace rimshot {
namespace {

using testing::ContactLog;
using testing::MakeObject;
using testing::MoveTo;
using testing::RunFrames;

struct BoundsCase {
    const char* name;
    std::function<void(SceneObject&)> addCollider;
    glm::vec3 scale;
    float turnDegrees;
    glm::vec2 min;
    glm::vec2 max;

    friend void PrintTo(const BoundsCase& c, std::ostream* out) { *out << c.name; }
};

class ColliderBounds : public ::testing::TestWithParam<BoundsCase> {};

// The object sits at (2, 3) under a parent scaled by 2 in x; the case then rescales and turns the object
// and reads the bounds in the same call, without a frame.
TEST_P(ColliderBounds, FollowTheTransformAtOnce) {
    Scene scene;
    SceneObject& parent = MakeObject(scene, "Parent", {0.0f, 0.0f});
    parent.transform.SetLocalScale({2.0f, 1.0f, 1.0f});
    SceneObject& object = scene.CreateObject("Object", &parent.transform);
    object.transform.SetPosition({2.0f, 3.0f, 0.0f});
    GetParam().addCollider(object);
    // The collider lives through two frames at the old scale first, so bounds kept from then would
    // show up as a mismatch.
    RunFrames(scene, 2);

    object.transform.SetLocalScale(GetParam().scale);
    object.transform.SetLocalEulerAngles({0.0f, 0.0f, GetParam().turnDegrees});
    const Bounds bounds = object.GetComponent<Collider>()->WorldBounds();
    EXPECT_NEAR(bounds.min.x, GetParam().min.x, 1e-4f);
    EXPECT_NEAR(bounds.min.y, GetParam().min.y, 1e-4f);
    EXPECT_NEAR(bounds.max.x, GetParam().max.x, 1e-4f);
    EXPECT_NEAR(bounds.max.y, GetParam().max.y, 1e-4f);
}

// For the circle, radius 0.5 × 2 = 1 and offset (1, 1) becomes (2, 1.5), so the centre is (4, 4.5)
// and the bounds run from (3, 3.5) to (5, 5.5). The turned box has half sizes (1, 0.5), which swap
// to (0.5, 1) before the parent doubles x: the parent's scale applies after the turn. An edge with
// no points still has bounds, shrunk to the object's position.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderBounds,
    ::testing::Values(
        // World scale (2, 1.5): the radius takes the larger, the offset both.
        BoundsCase{"CircleWithOffset",
                   [](SceneObject& o) { o.AddComponent<CircleCollider>(0.5f, glm::vec2(1.0f, 1.0f)); },
                   {1.0f, 1.5f, 1.0f},
                   0.0f,
                   {3.0f, 3.5f},
                   {5.0f, 5.5f}},
        BoundsCase{"BoxTurnedAQuarter",
                   [](SceneObject& o) { o.AddComponent<BoxCollider>(glm::vec2(2.0f, 1.0f)); },
                   {1.0f, 1.0f, 1.0f},
                   90.0f,
                   {1.0f, 2.0f},
                   {3.0f, 4.0f}},
        BoundsCase{"BoxScaled",
                   [](SceneObject& o) { o.AddComponent<BoxCollider>(glm::vec2(1.0f, 1.0f)); },
                   {0.5f, 4.0f, 1.0f},
                   0.0f,
                   {1.5f, 1.0f},
                   {2.5f, 5.0f}},
        BoundsCase{"EdgeScaled",
                   [](SceneObject& o) {
                       // World scale (6, 2) takes the points to (0, 0), (6, 0) and (6, -2) from
                       // the object, hence x from 2 to 8 and y from 1 to 3.
                       o.AddComponent<EdgeCollider>(
                           std::vector<glm::vec2>{{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, -1.0f}});
                   },
                   {3.0f, 2.0f, 1.0f},
                   0.0f,
                   {2.0f, 1.0f},
                   {8.0f, 3.0f}},
        BoundsCase{"EdgeWithoutPoints",
                   [](SceneObject& o) { o.AddComponent<EdgeCollider>(); },
                   {3.0f, 2.0f, 1.0f},
                   0.0f,
                   {2.0f, 3.0f},
                   {2.0f, 3.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

// Not only the bounds: the Box2D shape follows a change of scale, for rays at once and for contacts at
// the next step.
TEST(ColliderShape, GrowsWithItsObjectsScale) {
    Scene scene;
    SceneObject& ball = MakeObject(scene, "Ball", {0.0f, 0.0f});
    ball.AddComponent<CircleCollider>(0.5f);
    // The probe's left side is at 1.1: clear of the ball's 0.5 at first, inside its 1.5 after the
    // change of scale.
    SceneObject& probe = MakeObject(scene, "Probe", {1.2f, 0.0f});
    probe.AddComponent<Body2D>();
    probe.AddComponent<CircleCollider>(0.1f);
    ContactLog& probeLog = probe.AddComponent<ContactLog>();
    RunFrames(scene, 3);
    ASSERT_EQ(probeLog.Count(), 0);

    // Only y grows, yet the radius takes the larger scale: 0.5 × 3 = 1.5, so the ray along x meets
    // the circle at -1.5.
    ball.transform.SetLocalScale({1.0f, 3.0f, 1.0f});
    const auto hit = PhysicsWorld::Of(scene).Raycast({-5.0f, 0.0f}, {1.0f, 0.0f}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, -1.5f, 1e-4f);
    RunFrames(scene, 2);
    EXPECT_EQ(probeLog.Count(), 1);
}

TEST(ColliderShape, SettersRebuildTheShapeAtOnce) {
    Scene scene;
    SceneObject& object = MakeObject(scene, "Shape", {0.0f, 0.0f});
    CircleCollider& circle = object.AddComponent<CircleCollider>(0.5f);
    PhysicsWorld& world = PhysicsWorld::Of(scene);
    circle.SetRadius(2.0f);
    EXPECT_NEAR(world.Raycast({-5.0f, 0.0f}, {1.0f, 0.0f}, 10.0f)->point.x, -2.0f, 1e-4f);
    // The circle now spans y from 8 to 12, which also keeps it out of the way of the rays at y =
    // -5 and y = 5 below.
    circle.SetOffset({0.0f, 10.0f});
    EXPECT_FALSE(world.Raycast({-5.0f, 0.0f}, {1.0f, 0.0f}, 10.0f));

    BoxCollider& box = MakeObject(scene, "Box", {0.0f, -5.0f}).AddComponent<BoxCollider>();
    box.SetSize({4.0f, 1.0f});
    EXPECT_NEAR(world.Raycast({-5.0f, -5.0f}, {1.0f, 0.0f}, 10.0f)->point.x, -2.0f, 1e-3f);

    EdgeCollider& edge = MakeObject(scene, "Edge", {0.0f, 5.0f}).AddComponent<EdgeCollider>();
    EXPECT_FALSE(world.Raycast({-5.0f, 5.0f}, {1.0f, 0.0f}, 10.0f));
    // Around the object at (0, 5) this is an upright segment at x = 1 from y = 4 to 6, which the
    // ray at y = 5 crosses.
    const std::vector<glm::vec2> wall{{1.0f, -1.0f}, {1.0f, 1.0f}};
    edge.SetPoints(wall);
    EXPECT_NEAR(world.Raycast({-5.0f, 5.0f}, {1.0f, 0.0f}, 10.0f)->point.x, 1.0f, 1e-3f);
}

// A wire reserves its whole path when it starts; growing the chain to it then allocates nothing, however
// many segments it reaches (Box2D's own blocks come from its allocator, not from operator new).
TEST(EdgeColliderGrowth, SetAgainUpToTheReservedPointsAllocatesNothing) {
    Scene scene;
    EdgeCollider& edge = MakeObject(scene, "Wire", {0.0f, 0.0f}).AddComponent<EdgeCollider>();
    RunFrames(scene, 1);
    constexpr size_t kPoints = 100;
    std::vector<glm::vec2> path;
    // The test's own vector is reserved too, or its growth in push_back would be counted against
    // the collider.
    path.reserve(kPoints);
    edge.ReservePoints(kPoints);
    const testing::AllocationCounter allocations;
    for (size_t i = 0; i < kPoints; ++i) {
        path.push_back({0.1f * static_cast<float>(i), 0.0f});
        edge.SetPoints(path);
    }
    EXPECT_EQ(allocations.Count(), 0u);
    PhysicsWorld& world = PhysicsWorld::Of(scene);
    // The last two points are at x = 9.8 and 9.9, so a ray up through 9.85 can hit nothing but the
    // last segment.
    EXPECT_NEAR(world.Raycast({9.85f, -1.0f}, {0.0f, 1.0f}, 2.0f)->point.y, 0.0f, 1e-4f)
        << "the last segment is there";
}

} // namespace
} // namespace rimshot
