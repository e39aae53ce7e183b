/*
 * Checks that an object whose collider overlaps a trigger zone is destroyed together with its
 * child, while the zone and an object elsewhere survive. The fixture builds the zone and two
 * platforms well above it; each test moves one platform straight into the zone and steps frames
 * until its reference turns empty.
 */
#include "flow/KillZone.h"

#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"

#include <gtest/gtest.h>

namespace rimshot {
namespace {

// A bodied trigger box below the field, and a static circle with a child well above it.
class KillZoneScene : public ::testing::Test {
protected:
    KillZoneScene() {
        SceneObject& zone = scene.CreateObject("Kill Zone");
        zone.transform.SetPosition({0.0f, -10.0f, 0.0f});
        zone.AddComponent<BoxCollider>(glm::vec2(20.0f, 2.0f)).isTrigger = true;
        zone.AddComponent<Body2D>();
        zone.AddComponent<KillZone>();
        killZone = zone;

        SceneObject& platform = scene.CreateObject("Platform");
        platform.transform.SetPosition({0.0f, 5.0f, 0.0f});
        platform.AddComponent<CircleCollider>(0.5f).isTrigger = true;
        entering = platform;
        // The child has no collider of its own, so it can vanish only along with its parent.
        child = scene.CreateObject("Spike", &platform.transform);

        SceneObject& other = scene.CreateObject("Other Platform");
        other.transform.SetPosition({3.0f, 5.0f, 0.0f});
        other.AddComponent<CircleCollider>(0.5f).isTrigger = true;
        bystander = other;
    }

    void Frame() { RunFrame(scene, 1.0f / 60.0f); }
    // Frames until the entering object is gone, at most a few physics steps' worth.
    int FramesUntilGone() {
        // Counting from 1 keeps a removal in the first frame positive, distinct from the -1 for an
        // object still alive after four frames.
        for (int frame = 1; frame <= 4; ++frame) {
            Frame();
            if (!entering) {
                return frame;
            }
        }
        return -1;
    }

    Scene scene;
    Ref<SceneObject> killZone;
    Ref<SceneObject> entering;
    Ref<SceneObject> child;
    Ref<SceneObject> bystander;
};

TEST_F(KillZoneScene, DestroysWhatEntersWithItsChildrenAtTheFramesEnd) {
    // Five frames away from the zone show that the platform is not destroyed before it enters.
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    ASSERT_TRUE(entering);
    entering->transform.SetPosition({0.0f, -10.5f, 0.0f});
    EXPECT_GT(FramesUntilGone(), 0);
    EXPECT_FALSE(child);
    EXPECT_TRUE(killZone) << "the zone stays";
    EXPECT_TRUE(bystander) << "what never entered stays";
}

TEST_F(KillZoneScene, DestroysWhateverEntersWithoutLookingAtTagOrLayer) {
    entering->tag = "Wire";
    entering->SetLayer("Horizontal Line");
    // This point is 5 to the right of the zone's centre and 0.5 above it, still inside the box.
    entering->transform.SetPosition({5.0f, -9.5f, 0.0f});
    EXPECT_GT(FramesUntilGone(), 0);
}

} // namespace
} // namespace rimshot
