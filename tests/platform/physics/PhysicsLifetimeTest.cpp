/*
 * Follows bodies and colliders through removal: of a body alone, of an object with its child, of a
 * scene's content on reload and of a whole scene. Scene::Destroy takes effect at the end of the
 * frame, so the tests run frames between the request and the check. What is left is read from the
 * world's body and pair counts, from Ref handles that turn false once their target is gone, and
 * from contact logs, which would show a pair reported twice.
 */
#include "PhysicsTestKit.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <memory>

namespace rimshot {
namespace {

using testing::ContactLog;
using testing::MakeObject;
using testing::MoveTo;
using testing::RunFrames;

TEST(Body2DRemoval, LeavesTheCollidersInPlaceAndStatic) {
    Scene scene;
    SceneObject& wire = MakeObject(scene, "Wire", {2.0f, 0.0f});
    // Scale 2 makes the circle's world radius 1, so it spans x 1 to 3 and the ray below meets it
    // at x 1.
    wire.transform.SetLocalScale({2.0f, 2.0f, 1.0f});
    Body2D& body = wire.AddComponent<Body2D>();
    CircleCollider& circle = wire.AddComponent<CircleCollider>(0.5f);
    ContactLog& wireLog = wire.AddComponent<ContactLog>();
    SceneObject& platform = MakeObject(scene, "Platform", {-5.0f, 0.0f});
    platform.AddComponent<BoxCollider>();
    RunFrames(scene, 2);
    ASSERT_EQ(circle.AttachedBody(), &body);
    const Bounds before = circle.WorldBounds();

    scene.Destroy(body);
    RunFrames(scene, 1);
    EXPECT_EQ(circle.AttachedBody(), nullptr);
    EXPECT_TRUE(circle.IsInWorld());
    EXPECT_EQ(circle.WorldBounds().min, before.min);
    EXPECT_EQ(circle.WorldBounds().max, before.max);
    const auto hit = PhysicsWorld::Of(scene).Raycast({-2.0f, 0.0f}, {1.0f, 0.0f}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, &circle);
    EXPECT_NEAR(hit->point.x, 1.0f, 1e-4f);

    // Static now: a static platform passing over it goes unnoticed, a bodied probe does not.
    MoveTo(platform, {2.0f, 0.0f});
    RunFrames(scene, 3);
    EXPECT_EQ(wireLog.Count(), 0);
    SceneObject& probe = MakeObject(scene, "Probe", {2.0f, 0.5f});
    probe.AddComponent<Body2D>();
    probe.AddComponent<CircleCollider>(0.1f);
    RunFrames(scene, 3);
    ASSERT_EQ(wireLog.Count(), 1);
    EXPECT_EQ(wireLog.heard[0].other, "Probe");
}

// The pair stays valid without the wire's body because the probe still has one, so the contact
// goes on and must not count as a new arrival.
TEST(Body2DRemoval, WhileTouchingDoesNotReportTheContactAgain) {
    Scene scene;
    SceneObject& wire = MakeObject(scene, "Wire", {0.0f, 0.0f});
    Body2D& body = wire.AddComponent<Body2D>();
    wire.AddComponent<CircleCollider>(0.5f);
    SceneObject& probe = MakeObject(scene, "Probe", {0.2f, 0.0f});
    probe.AddComponent<Body2D>();
    probe.AddComponent<CircleCollider>(0.5f);
    ContactLog& probeLog = probe.AddComponent<ContactLog>();
    RunFrames(scene, 3);
    ASSERT_EQ(probeLog.Count(), 1);

    scene.Destroy(body);
    RunFrames(scene, 3);
    EXPECT_EQ(probeLog.Count(), 1);
}

TEST(Body2D, SecondOnTheSameObjectStaysOutOfThePhysics) {
    std::vector<std::string> errors;
    // The sink is shared beyond this test and captures a local vector, so the previous one returns
    // before the first check.
    const Log::Sink previous = Log::SetSink([&errors](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error) {
            errors.emplace_back(message);
        }
    });
    Scene scene;
    SceneObject& object = MakeObject(scene, "Twice", {0.0f, 0.0f});
    Body2D& first = object.AddComponent<Body2D>();
    Body2D& second = object.AddComponent<Body2D>();
    Log::SetSink(previous);
    EXPECT_TRUE(first.IsInWorld());
    EXPECT_FALSE(second.IsInWorld());
    EXPECT_EQ(PhysicsWorld::Of(scene).BodyCount(), 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Twice"), std::string::npos);
}

TEST(PhysicsLifetime, DestroyedObjectsTakeTheirBodiesAndCollidersAtTheEndOfTheFrame) {
    Scene scene;
    SceneObject& wire = MakeObject(scene, "Wire", {0.0f, 0.0f});
    wire.AddComponent<EdgeCollider>(std::vector<glm::vec2>{{-1.0f, 0.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}});
    wire.AddComponent<Body2D>();
    SceneObject& child = scene.CreateObject("Child", &wire.transform);
    child.AddComponent<CircleCollider>(0.5f);
    SceneObject& platform = MakeObject(scene, "Platform", {0.0f, 0.0f});
    platform.AddComponent<BoxCollider>();
    RunFrames(scene, 2);
    PhysicsWorld& world = PhysicsWorld::Of(scene);
    // The wire's body carries its edge, while the child's circle has a body of its own instead of
    // riding the parent's; the platform makes three. The edge touches the other two, but child and
    // platform are both static and form no pair.
    ASSERT_EQ(world.BodyCount(), 3);
    ASSERT_EQ(world.TouchingPairCount(), 2);

    scene.Destroy(wire);
    EXPECT_EQ(world.BodyCount(), 3); // until the frame's removal step
    RunFrames(scene, 1);
    // The child goes with its parent, so two of the three bodies leave.
    EXPECT_EQ(world.BodyCount(), 1);
    RunFrames(scene, 2);
    EXPECT_EQ(world.TouchingPairCount(), 0);
}

// Centres 0.3 apart with radii of 0.5 overlap from the start, so each build of the level yields
// one contact for the mover.
void BuildLevel(Scene& scene) {
    SceneObject& mover = MakeObject(scene, "Mover", {0.0f, 0.0f});
    mover.AddComponent<Body2D>();
    mover.AddComponent<CircleCollider>(0.5f);
    mover.AddComponent<ContactLog>();
    MakeObject(scene, "Goal", {0.3f, 0.0f}).AddComponent<CircleCollider>(0.5f);
}

TEST(PhysicsLifetime, SceneReloadRemovesEverythingOfTheOldScene) {
    Scene scene;
    scene.Load(BuildLevel);
    SceneObject& keeper = MakeObject(scene, "Keeper", {50.0f, 0.0f});
    keeper.AddComponent<BoxCollider>();
    scene.KeepAcrossLoads(keeper);
    RunFrames(scene, 3);
    PhysicsWorld& world = PhysicsWorld::Of(scene);
    ASSERT_EQ(world.BodyCount(), 3); // the mover's body (its circle rides it), the goal's, the keeper's
    // A Ref can be asked about the log after the reload has destroyed it, where a plain reference
    // would dangle.
    const Ref<ContactLog> oldLog(scene.Find("Mover")->GetComponent<ContactLog>());
    ASSERT_EQ(oldLog->Count(), 1);

    scene.RequestReload();
    RunFrames(scene, 1);
    EXPECT_FALSE(oldLog);
    EXPECT_EQ(&PhysicsWorld::Of(scene), &world); // the world is kept across loads
    // Still three, but the mover's and the goal's are new ones; only the keeper's was carried
    // over.
    EXPECT_EQ(world.BodyCount(), 3);
    RunFrames(scene, 3);
    EXPECT_EQ(scene.Find("Mover")->GetComponent<ContactLog>()->Count(), 1);

    // The empty builder adds nothing now, yet it is what the next reload runs, which leaves just
    // the keeper's body.
    scene.Load([](Scene&) {});
    EXPECT_EQ(world.BodyCount(), 3); // Load adds; only a reload clears
    scene.RequestReload();
    RunFrames(scene, 1);
    EXPECT_EQ(world.BodyCount(), 1);
    EXPECT_TRUE(keeper.GetComponent<BoxCollider>()->IsInWorld());
}

TEST(PhysicsLifetime, EachSceneHasItsOwnWorldWhichEndsWithIt) {
    auto first = std::make_unique<Scene>();
    Scene second;
    MakeObject(*first, "A", {0.0f, 0.0f}).AddComponent<CircleCollider>(0.5f);
    MakeObject(second, "B", {0.0f, 0.0f}).AddComponent<CircleCollider>(0.5f);
    const Ref<PhysicsWorld> firstWorld(PhysicsWorld::Of(*first));
    EXPECT_NE(firstWorld.Get(), &PhysicsWorld::Of(second));
    RunFrames(*first, 2);

    first.reset();
    EXPECT_FALSE(firstWorld);
    auto third = std::make_unique<Scene>(); // may well reuse the first one's address
    SceneObject& mover = MakeObject(*third, "Mover", {0.0f, 0.0f});
    mover.AddComponent<Body2D>();
    mover.AddComponent<CircleCollider>(0.5f);
    ContactLog& log = mover.AddComponent<ContactLog>();
    MakeObject(*third, "Goal", {0.0f, 0.0f}).AddComponent<CircleCollider>(0.5f);
    RunFrames(*third, 3);
    // One contact shows that the new scene got a working world of its own, even if it sits where
    // the first one was.
    EXPECT_EQ(log.Count(), 1);
    EXPECT_EQ(PhysicsWorld::Of(*third).BodyCount(), 2);
}

} // namespace
} // namespace rimshot
