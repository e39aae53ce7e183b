/*
 * Checks that a broken line turns into three fragments that fly off, shrink and vanish. The
 * fixture's Throw places a thrower, has LineBreak spawn its parts and picks the resulting objects
 * out of the scene's roots; Watch then runs one frame and turns the change in position and angle
 * into a Flight. The tests hold fragments and thrower through Ref, which reads false once the
 * object is gone, so lifetimes are checked by running frames and testing the Refs.
 */
#include "field/LineBreak.h"

#include "content/GameWorld.h"
#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "support/LogCapture.h"

#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace rimshot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTolerance = 1e-4f;
const glm::vec3 kBreak{1.0f, 2.0f, 0.0f};

// A fragment as it flies: which way (degrees from straight up, counter-clockwise) and how fast it turns
// (degrees per frame, counter-clockwise positive).
struct Flight {
    float lean;
    float spin;
};

// Maps an angle into the signed range so that a small clockwise turn reads as a small negative
// number: 355 becomes -5, while 180 stays 180.
float SignedZ(const Transform& transform) {
    const float z = transform.EulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

// A thrower at (1, 2) with a fragment sprite 1 unit wide and 0.25 high.
class Fragments : public ::testing::Test {
protected:
    Fragments() {
        SetGameSortingLayers();
        // The rect is in pixels. The expected size of 1 by 0.25 units needs 100 pixels to a unit,
        // which is left at the sprite's default.
        sprite->rect = {0.0f, 0.0f, 100.0f, 25.0f};
    }

    // Throws the fragments and returns them, left to right as made.
    std::vector<Ref<SceneObject>> Throw() {
        SceneObject& object = scene.CreateObject("Line Break");
        // The position is set before SpawnParts runs, because the parts are placed around the
        // thrower's place at that moment.
        object.transform.SetPosition(kBreak);
        thrower = object;
        auto& lineBreak = object.AddComponent<LineBreak>();
        lineBreak.linePartSprite = sprite;
        lineBreak.SpawnParts(material);
        std::vector<Ref<SceneObject>> parts;
        // Picks the fragments by name among all roots, so parts left from an earlier throw would
        // be returned as well. A test that throws repeatedly has to clear the scene in between.
        for (SceneObject* root : scene.Roots()) {
            if (root->name == "Line Part") {
                parts.emplace_back(root);
            }
        }
        return parts;
    }

    // One frame's move and turn of each fragment.
    std::vector<Flight> Watch(const std::vector<Ref<SceneObject>>& parts) {
        std::vector<glm::vec3> from;
        std::vector<float> angles;
        for (const Ref<SceneObject>& part : parts) {
            from.push_back(part->transform.Position());
            angles.push_back(SignedZ(part->transform));
        }
        // Exactly one frame passes between the two readings, which makes the differences below
        // per-frame values.
        RunFrame(scene, kFrame);
        std::vector<Flight> flights;
        for (size_t i = 0; i < parts.size(); ++i) {
            const glm::vec3 step = parts[i]->transform.Position() - from[i];
            // Swapping the usual atan2 arguments and negating x measures from straight up, with
            // left positive: a step of (-1, 1) gives 45, a step of (1, 1) gives -45.
            const float lean = glm::degrees(std::atan2(-step.x, step.y));
            float spin = SignedZ(parts[i]->transform) - angles[i];
            // Undoes the jump at half a turn. Going from 178 to -177 gives a raw difference of
            // -355, which becomes the true turn of 5.
            spin = spin > 180.0f ? spin - 360.0f : (spin < -180.0f ? spin + 360.0f : spin);
            flights.push_back({lean, spin});
        }
        return flights;
    }

    // Declared before the Ref members, so it is destroyed after them.
    Scene scene;
    std::shared_ptr<Sprite> sprite = std::make_shared<Sprite>();
    std::shared_ptr<Material> material = std::make_shared<Material>("Spread", "Line Emitter");
    Ref<SceneObject> thrower;
};

TEST_F(Fragments, ThreeSideBySideAtTheBreakTheMiddleOneHalfAsWide) {
    const std::vector<Ref<SceneObject>> parts = Throw();
    ASSERT_EQ(parts.size(), 3u);
    const float offsets[] = {-0.5f, 0.0f, 0.5f};
    const float widths[] = {1.0f, 0.5f, 1.0f};
    for (size_t i = 0; i < 3; ++i) {
        SceneObject& part = *parts[i];
        EXPECT_EQ(part.transform.Parent(), nullptr);
        const SpriteRenderer& renderer = *part.GetComponent<SpriteRenderer>();
        EXPECT_EQ(renderer.sprite, sprite);
        EXPECT_EQ(renderer.sharedMaterial, material);
        EXPECT_EQ(renderer.drawMode, SpriteDrawMode::Sliced);
        EXPECT_EQ(renderer.size, glm::vec2(1.0f, 0.25f)) << "drawn at the sprite's own size";
        // Its first step away has already been taken.
        const glm::vec3 placed = kBreak + glm::vec3(offsets[i], 0.0f, 0.0f);
        // The slack of 0.1 covers the step already taken. It is well below the 0.5 between
        // neighbouring places, so a fragment in the wrong place still fails.
        EXPECT_LT(glm::distance(part.transform.Position(), placed), 0.1f + kTolerance) << i;
        EXPECT_NEAR(part.transform.LossyScale().x, widths[i], kTolerance) << i;
        EXPECT_NEAR(part.transform.LossyScale().y, 1.0f, kTolerance) << i;
    }
    // Destruction is only requested during the throw. The object goes away in the next frame, so
    // the Ref is tested after RunFrame.
    EXPECT_TRUE(thrower->IsDestroyRequested());
    RunFrame(scene, kFrame);
    EXPECT_FALSE(thrower);
    EXPECT_TRUE(parts[0] && parts[1] && parts[2]) << "the fragments outlive their thrower";
}

// Over many random draws: the left one flies up-left spinning counter-clockwise, the middle nearly
// straight up and slower, the right one up-right spinning clockwise.
TEST_F(Fragments, FlyUpwardWithinTheirRangesAndTheMiddleOneTurnsSlower) {
    // The four arrays are indexed left, middle, right, in the order Throw returns the parts.
    // Positive lean is to the left, so the right fragment's range is negative.
    const float leanMin[] = {30.0f, 0.0f, -30.0f};
    const float leanMax[] = {60.0f, 30.0f, 0.0f};
    const float speedMin[] = {5.0f, 3.0f, 5.0f};
    const float speedMax[] = {7.0f, 5.0f, 7.0f};
    for (uint64_t start = 1; start <= 40; ++start) {
        // Seeding before the throw gives each pass a known random state, so the start number in a
        // failure message is enough to repeat it.
        scene.random.SetSeed(start);
        const std::vector<Ref<SceneObject>> parts = Throw();
        ASSERT_EQ(parts.size(), 3u);
        const std::vector<Flight> flights = Watch(parts);
        for (size_t i = 0; i < 3; ++i) {
            const Flight& f = flights[i];
            EXPECT_GE(f.lean, leanMin[i] - 0.01f) << "random start " << start << ", part " << i;
            EXPECT_LE(f.lean, leanMax[i] + 0.01f) << "random start " << start << ", part " << i;
            EXPECT_GE(std::abs(f.spin), speedMin[i] - 0.01f) << "random start " << start << ", part " << i;
            EXPECT_LE(std::abs(f.spin), speedMax[i] + 0.01f) << "random start " << start << ", part " << i;
            // Turning the way it leans (straight up counts as counter-clockwise).
            EXPECT_EQ(f.spin > 0.0f, f.lean >= -0.01f) << "random start " << start << ", part " << i;
        }
        EXPECT_LT(std::abs(flights[1].spin), std::abs(flights[0].spin));
        EXPECT_LT(std::abs(flights[1].spin), std::abs(flights[2].spin));
        // Without this clean-up and the frame that carries it out, the next Throw would also find
        // these three parts and fail the count of 3.
        for (const Ref<SceneObject>& part : parts) {
            scene.Destroy(*part);
        }
        RunFrame(scene, kFrame);
    }
}

TEST_F(Fragments, ShrinkToNothingAndAreGoneAfterTwoSeconds) {
    const std::vector<Ref<SceneObject>> parts = Throw();
    const double start = scene.time.time;
    // Sixty frames are one second, half of the fragments' life, so they must be visibly smaller
    // but not yet gone.
    for (int i = 0; i < 60; ++i) {
        RunFrame(scene, kFrame);
    }
    ASSERT_TRUE(parts[1]);
    const float middleScale = parts[1]->transform.LossyScale().x;
    EXPECT_GT(middleScale, 0.0f);
    EXPECT_LT(middleScale, LineBreak::kMiddleWidthScale) << "shrinking from its half width";
    EXPECT_LT(parts[1]->transform.LossyScale().x, parts[0]->transform.LossyScale().x);
    // Still there a frame short of two seconds, gone within a frame after.
    while (scene.time.time - start < LineBreak::kShrinkSeconds - 1.5 * kFrame) {
        RunFrame(scene, kFrame);
    }
    // The loop ends once 118.5 frames' worth of time has passed, which is after frame 119. The
    // half frame keeps rounding from shifting that count. Two more frames reach 121, past the end
    // at 120.
    EXPECT_TRUE(parts[0] && parts[1] && parts[2]);
    RunFrame(scene, kFrame);
    RunFrame(scene, kFrame);
    EXPECT_FALSE(parts[0] || parts[1] || parts[2]);
}

TEST_F(Fragments, AnIndexOutsideTheThreeIsRefusedWithAMessage) {
    testing::LogCapture log;
    auto& lineBreak = scene.CreateObject("Line Break").AddComponent<LineBreak>();
    lineBreak.linePartSprite = sprite;
    // 3 and -1 are the nearest values outside the valid 0 to 2. Each call must log one error and
    // create nothing.
    lineBreak.SpawnPart(3, material);
    lineBreak.SpawnPart(-1, material);
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(scene.Find("Line Part"), nullptr);
}

TEST_F(Fragments, WithoutASpriteTheyStillFlyAndGo) {
    // Cleared before Throw, which hands the fixture's sprite to the component.
    sprite = nullptr;
    const std::vector<Ref<SceneObject>> parts = Throw();
    ASSERT_EQ(parts.size(), 3u);
    // 130 frames are about 2.17 seconds, a little over the two-second life.
    for (int i = 0; i < 130; ++i) {
        RunFrame(scene, kFrame);
    }
    EXPECT_FALSE(parts[0] || parts[1] || parts[2]);
}

} // namespace
} // namespace rimshot
