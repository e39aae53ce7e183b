/*
 * Checks when OnTriggerEnter is delivered, to whom and how often. Two fixtures start with their
 * colliders apart; the tests then move, remove, rebuild or destroy something, run frames and read
 * the ContactLogs. The rules they pin down: a pair needs at least one body, both sides hear of it,
 * it is reported once per pair of colliders however many segments touch, and again only after it
 * has been parted by distance or by absence.
 */
#include "PhysicsTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace rimshot {
namespace {

using testing::ContactLog;
using testing::MakeObject;
using testing::MoveTo;
using testing::RunFrames;

// A bodied circle and a static trigger circle, apart.
struct MoverAndTrigger {
    Scene scene;
    SceneObject& mover = MakeObject(scene, "Mover", {-5.0f, 0.0f});
    SceneObject& trigger = MakeObject(scene, "Trigger", {0.0f, 0.0f});
    // The logs are attached before the constructor adds any collider, so no contact can come
    // before its listener.
    ContactLog& moverLog = mover.AddComponent<ContactLog>();
    ContactLog& triggerLog = trigger.AddComponent<ContactLog>();

    MoverAndTrigger() {
        mover.AddComponent<Body2D>();
        mover.AddComponent<CircleCollider>(0.5f);
        trigger.AddComponent<CircleCollider>(0.5f).isTrigger = true;
        RunFrames(scene, 3);
    }
};

TEST(TriggerContacts, ReportOnceToBothSidesThenAgainOnlyAfterLeaving) {
    MoverAndTrigger s;
    EXPECT_EQ(s.moverLog.Count(), 0);

    // Two radii of 0.5 touch below a distance of 1, so 0.6 overlaps; ten frames of that must give
    // one report, not ten.
    MoveTo(s.mover, {0.6f, 0.0f});
    RunFrames(s.scene, 10);
    ASSERT_EQ(s.moverLog.Count(), 1);
    ASSERT_EQ(s.triggerLog.Count(), 1);
    EXPECT_EQ(s.moverLog.heard[0].other, "Trigger");
    EXPECT_EQ(s.triggerLog.heard[0].other, "Mover");

    MoveTo(s.mover, {-0.6f, 0.0f}); // still overlapping, from the other side
    RunFrames(s.scene, 5);
    EXPECT_EQ(s.moverLog.Count(), 1);

    MoveTo(s.mover, {5.0f, 0.0f});
    // These frames matter: the separation has to be seen by a step, or the jump back would look
    // like the same contact going on.
    RunFrames(s.scene, 3);
    MoveTo(s.mover, {0.0f, 0.0f});
    RunFrames(s.scene, 3);
    EXPECT_EQ(s.moverLog.Count(), 2);
    EXPECT_EQ(s.triggerLog.Count(), 2);
}

// Ways to take a collider out of the physics for a while and bring it back.
struct AbsenceCase {
    const char* name;
    std::function<void(SceneObject& trigger, bool present)> set;

    friend void PrintTo(const AbsenceCase& c, std::ostream* out) { *out << c.name; }
};

class ColliderAbsence : public ::testing::TestWithParam<AbsenceCase> {};

TEST_P(ColliderAbsence, HasNoContactsWhileAwayAndReportsAgainOnReturn) {
    MoverAndTrigger s;
    GetParam().set(s.trigger, false);
    // The mover comes to rest on the trigger while that is away; the later report then comes from
    // the return alone, without any movement.
    MoveTo(s.mover, {0.0f, 0.0f});
    RunFrames(s.scene, 5);
    EXPECT_EQ(s.moverLog.Count(), 0);

    GetParam().set(s.trigger, true);
    RunFrames(s.scene, 3);
    EXPECT_EQ(s.moverLog.Count(), 1);

    GetParam().set(s.trigger, false);
    GetParam().set(s.trigger, true); // gone and back within one frame still counts as a new arrival
    RunFrames(s.scene, 3);
    EXPECT_EQ(s.moverLog.Count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Ways, ColliderAbsence,
                         ::testing::Values(AbsenceCase{"DisabledCollider",
                                                       [](SceneObject& o, bool on) {
                                                           o.GetComponent<Collider>()->SetEnabled(on);
                                                       }},
                                           AbsenceCase{"InactiveObject",
                                                       [](SceneObject& o, bool on) { o.SetActive(on); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TriggerContacts, StaticCollidersNeverReportToEachOther) {
    Scene scene;
    SceneObject& circle = MakeObject(scene, "Circle", {5.0f, 0.0f});
    SceneObject& box = MakeObject(scene, "Box", {-5.0f, 0.0f});
    SceneObject& line = MakeObject(scene, "Line", {0.0f, 5.0f});
    circle.AddComponent<CircleCollider>(1.0f).isTrigger = true;
    box.AddComponent<BoxCollider>(glm::vec2(2.0f)).isTrigger = true;
    line.AddComponent<EdgeCollider>(std::vector<glm::vec2>{{-2.0f, 0.0f}, {2.0f, 0.0f}});
    std::vector<ContactLog*> logs{&circle.AddComponent<ContactLog>(), &box.AddComponent<ContactLog>(),
                                  &line.AddComponent<ContactLog>()};
    RunFrames(scene, 2);
    for (SceneObject* object : {&circle, &box, &line}) {
        MoveTo(*object, {0.0f, 0.0f});
    }
    RunFrames(scene, 5);
    for (ContactLog* log : logs) {
        EXPECT_EQ(log->Count(), 0);
    }

    circle.AddComponent<Body2D>(); // the same overlap seen by a body
    RunFrames(scene, 3);
    // The circle's body makes a pair with the box and one with the line, hence 2 for the circle
    // and 1 for each of them; box and line are still static to each other.
    EXPECT_EQ(logs[0]->Count(), 2);
    EXPECT_EQ(logs[1]->Count(), 1);
    EXPECT_EQ(logs[2]->Count(), 1);
}

// A line of 30 short segments on a body, laid across a static circle.
struct WireAcrossCircle {
    Scene scene;
    SceneObject& wire = MakeObject(scene, "Wire", {0.0f, 5.0f});
    SceneObject& ball = MakeObject(scene, "Ball", {0.0f, 0.0f});
    ContactLog& wireLog = wire.AddComponent<ContactLog>();
    ContactLog& ballLog = ball.AddComponent<ContactLog>();
    std::vector<glm::vec2> points;

    WireAcrossCircle() {
        // 31 points from x -3 to 3, spaced 0.2, give the 30 segments.
        for (int i = 0; i <= 30; ++i) {
            points.emplace_back(-3.0f + 0.2f * static_cast<float>(i), 0.0f);
        }
        wire.AddComponent<Body2D>();
        wire.AddComponent<EdgeCollider>(points);
        ball.AddComponent<CircleCollider>(1.0f).isTrigger = true;
        RunFrames(scene, 2);
    }
};

TEST(TriggerContacts, LineOfManySegmentsReportsOncePerOtherCollider) {
    WireAcrossCircle s;
    // Through the centre of a circle of radius 1, so the line touches it with about ten segments
    // at a time, which still make one pair.
    MoveTo(s.wire, {0.0f, 0.0f});
    RunFrames(s.scene, 3);
    EXPECT_EQ(s.wireLog.Count(), 1);
    EXPECT_EQ(s.ballLog.Count(), 1);
    EXPECT_EQ(PhysicsWorld::Of(s.scene).TouchingPairCount(), 1);

    // Sliding along changes which segments touch, step by step, but never all at once.
    for (int i = 0; i < 30; ++i) {
        // The last shift is 0.05 * 29 = 1.45, where the line covers x -1.55 to 4.45 and so still
        // spans the whole circle.
        MoveTo(s.wire, {0.05f * static_cast<float>(i), 0.0f});
        RunFrames(s.scene, 1);
    }
    EXPECT_EQ(s.wireLog.Count(), 1);

    MoveTo(s.wire, {0.0f, 5.0f});
    RunFrames(s.scene, 3);
    MoveTo(s.wire, {0.0f, 0.5f});
    RunFrames(s.scene, 3);
    EXPECT_EQ(s.wireLog.Count(), 2);
    EXPECT_EQ(s.ballLog.Count(), 2);
}

TEST(TriggerContacts, GrowingLineRebuiltEveryFrameReportsOnce) {
    WireAcrossCircle s;
    MoveTo(s.wire, {0.0f, 0.0f});
    EdgeCollider& edge = *s.wire.GetComponent<EdgeCollider>();
    for (int i = 0; i < 20; ++i) {
        // Each new point lies 0.1 above the last, so the tail climbs from (3, 0) to (3, 2), away
        // from the circle; what touches stays put while SetPoints replaces the points every frame.
        s.points.emplace_back(s.points.back() + glm::vec2(0.0f, 0.1f));
        edge.SetPoints(s.points);
        RunFrames(s.scene, 1);
    }
    EXPECT_EQ(s.wireLog.Count(), 1);
    EXPECT_EQ(s.ballLog.Count(), 1);
}

TEST(TriggerContacts, BodiedKillZoneHearsStaticPlatformThatFallsIntoIt) {
    Scene scene;
    SceneObject& killZone = MakeObject(scene, "KillZone", {0.0f, -10.0f});
    killZone.AddComponent<BoxCollider>(glm::vec2(20.0f, 1.0f)).isTrigger = true;
    // The platform has no body, so without this one the pair would go unreported.
    killZone.AddComponent<Body2D>();
    ContactLog& killLog = killZone.AddComponent<ContactLog>();
    SceneObject& platform = MakeObject(scene, "Platform", {3.0f, 0.0f});
    platform.AddComponent<BoxCollider>(glm::vec2(2.0f, 0.3f)).isTrigger = true;

    // The zone's top is at -9.5 and the platform's half height 0.15, so they meet below y -9.35,
    // after some 47 moves of 0.2. The limit of 120 ends the loop if no contact ever comes.
    for (int frame = 0; frame < 120 && killLog.Count() == 0; ++frame) {
        platform.transform.SetPosition(platform.transform.Position() - glm::vec3(0.0f, 0.2f, 0.0f));
        RunFrames(scene, 1);
    }
    ASSERT_EQ(killLog.Count(), 1);
    EXPECT_EQ(killLog.heard[0].other, "Platform");
    EXPECT_LT(platform.transform.Position().y, -9.0f);
    EXPECT_GT(platform.transform.Position().y, -10.8f);
}

// In slow motion some frames run no physics step; a contact waits for the next frame that does and is
// delivered in it. The warm-ups put the move before each of the six frames of the step pattern.
TEST(TriggerContacts, AreDeliveredInTheFrameWhoseStepFoundThem) {
    for (int warmUp = 0; warmUp < 6; ++warmUp) {
        SCOPED_TRACE("warm-up frames " + std::to_string(warmUp));
        MoverAndTrigger s;
        // A frame of 1/60 s advances 0.00333 s at this scale against steps of 0.004 s, so six
        // frames hold five steps and one of them goes without.
        s.scene.time.timeScale = 0.2f;
        s.scene.time.fixedDeltaTime = 0.004f;
        RunFrames(s.scene, warmUp);
        // 0 stands for no step yet; the fixture has already run frames, so a real frame number is
        // past it.
        long lastSteppedFrame = 0;
        s.scene.OnFixedStep.Add([&](float) { lastSteppedFrame = s.scene.time.frameCount; });
        const long movedBefore = s.scene.time.frameCount + 1;
        MoveTo(s.mover, {0.0f, 0.0f});
        while (lastSteppedFrame == 0) {
            RunFrames(s.scene, 1);
        }
        ASSERT_EQ(s.moverLog.Count(), 1);
        EXPECT_EQ(s.moverLog.heard[0].frame, lastSteppedFrame);
        // Two frames together advance 0.00667 s, more than one step, so at most one frame can pass
        // before a step comes.
        EXPECT_LE(lastSteppedFrame - movedBefore, 1);
    }
}

TEST(TriggerContacts, DestroyingObjectsFromInsideTheDeliveryIsSafe) {
    Scene scene;
    // Kept outside the logs, which vanish with their objects in the course of the test.
    std::vector<std::string> journal;
    SceneObject& bomb = MakeObject(scene, "Bomb", {0.0f, 5.0f});
    bomb.AddComponent<Body2D>();
    bomb.AddComponent<CircleCollider>(1.0f);
    SceneObject& left = MakeObject(scene, "Left", {-0.5f, 0.0f});
    SceneObject& right = MakeObject(scene, "Right", {0.5f, 0.0f});
    left.AddComponent<CircleCollider>(0.5f);
    right.AddComponent<CircleCollider>(0.5f);
    for (SceneObject* object : {&bomb, &left, &right}) {
        object->AddComponent<ContactLog>().journal = &journal;
    }
    // The first contact delivered to the bomb condemns both sides, while its second pair from the
    // same step is still waiting.
    bomb.GetComponent<ContactLog>()->onContact = [&scene](ContactLog& self, Collider& other) {
        scene.Destroy(other.Owner());
        scene.Destroy(self.Owner());
    };
    const Ref<SceneObject> bombRef(bomb);
    const Ref<SceneObject> leftRef(left);
    RunFrames(scene, 2);
    const int bodiesBefore = PhysicsWorld::Of(scene).BodyCount();

    MoveTo(bomb, {0.0f, 0.0f}); // touches both in the same step
    RunFrames(scene, 2);

    ASSERT_FALSE(bombRef);
    // Which pair is delivered first is left open, so the victim is worked out from the one that is
    // gone.
    const std::string victim = leftRef ? "Right" : "Left";
    const std::string survivor = leftRef ? "Left" : "Right";
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Bomb<-" + victim), 1);
    // The survivor's pair came after the bomb was gone: neither side heard of it.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Bomb<-" + survivor), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), survivor + "<-Bomb"), 0);
    EXPECT_EQ(PhysicsWorld::Of(scene).BodyCount(), bodiesBefore - 2);
    RunFrames(scene, 3);
}

} // namespace
} // namespace rimshot
