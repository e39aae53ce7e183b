/*
 * Gives an owner object a sprite and a shadow component, runs frames by hand and inspects the
 * child named "Shadow" that appears. The child is made during the first frame, so the component's
 * fields have to be set between adding it and that frame. Later frames show what stays tied to the
 * owner, its position, and what was taken once, its sprite. The sorting layers are global state,
 * which the fixture replaces and then restores.
 */
#include "look/SpriteShadow.h"

#include "content/GameWorld.h"
#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rimshot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    for (int i = 0; i < 3; ++i) {
        // The tolerance absorbs the rounding that comes from taking a world position through a
        // scaled or turned parent.
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "axis " << i;
    }
}

struct PlacementCase {
    const char* name;
    glm::vec3 ownerScale;
    float ownerTurn; // degrees about z
    float scaleMultiplier;
};

class ShadowTest : public ::testing::Test {
protected:
    ShadowTest() { SetGameSortingLayers(); }
    // Puts back the global list, so tests in the same program that run later see the layers they
    // would have seen without this one.
    ~ShadowTest() override { SortingLayers::Set(previousLayers); }

    SceneObject& MakeOwner(const PlacementCase& c) {
        SceneObject& owner = scene.CreateObject("Platform");
        owner.transform.SetPosition({1.0f, 2.0f, 0.0f});
        owner.transform.SetLocalScale(c.ownerScale);
        owner.transform.SetEulerAngles({0.0f, 0.0f, c.ownerTurn});
        owner.AddComponent<SpriteRenderer>().sprite = sprite;
        // Set after the component is added but before a frame has run, which is early enough for
        // the shadow to use it.
        owner.AddComponent<SpriteShadow>().scaleMultiplier = c.scaleMultiplier;
        return owner;
    }

    // A member initializer runs before the constructor's body, so this copy is taken before
    // SetGameSortingLayers replaces the list.
    std::vector<std::string> previousLayers = SortingLayers::All();
    Scene scene;
    std::shared_ptr<Sprite> sprite = std::make_shared<Sprite>();
};

class ShadowPlacement : public ShadowTest, public ::testing::WithParamInterface<PlacementCase> {};

// The offset is taken in the world, whatever the owner's own scale and turn; the shadow's size is its
// owner's times 1 + scaleMultiplier.
TEST_P(ShadowPlacement, SitsOffsetInTheWorldAndLargerByTheMultiplier) {
    const PlacementCase& c = GetParam();
    SceneObject& owner = MakeOwner(c);
    EXPECT_EQ(owner.transform.ChildCount(), 0) << "made before its first frame, not at once";
    RunFrame(scene, kFrame);

    Transform* shadow = owner.transform.Find("Shadow");
    ASSERT_NE(shadow, nullptr);
    SpriteShadow& component = *owner.GetComponent<SpriteShadow>();
    EXPECT_EQ(component.shadowGO.Get(), &shadow->Owner());
    // The owner stands at (1, 2) and the default offset of 0.1 on x and y is subtracted. Were the
    // offset taken in the owner's space, the owner scaled by 2 would have its shadow at (0.8,
    // 1.8).
    ExpectNear(shadow->Position(), glm::vec3(0.9f, 1.9f, 0.0f));
    // The local scale leaves out the owner's own: for ScaledOwner it is 1.1, which under a parent
    // scaled by 2 shows as 2.2.
    ExpectNear(shadow->LocalScale(), glm::vec3(1.0f + c.scaleMultiplier));

    const SpriteRenderer* renderer = shadow->Owner().GetComponent<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(component.spriteRenderer.Get(), renderer);
    EXPECT_EQ(renderer->sprite, sprite);
    EXPECT_EQ(renderer->color, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(renderer->SortingLayerName(), "Shadow");
}

INSTANTIATE_TEST_SUITE_P(Owners, ShadowPlacement,
                         ::testing::Values(PlacementCase{"Plain", glm::vec3(1.0f), 0.0f, 0.2f},
                                           PlacementCase{"ScaledOwner", glm::vec3(2.0f), 0.0f, 0.1f},
                                           PlacementCase{"TurnedOwner", glm::vec3(1.5f), 90.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Made once: it follows its owner, but neither a new sprite nor a second frame makes another.
TEST_F(ShadowTest, FollowsItsOwnerAndIsMadeOnce) {
    SceneObject& owner = MakeOwner({"", glm::vec3(1.0f), 0.0f, 0.2f});
    RunFrame(scene, kFrame);
    owner.transform.SetPosition({4.0f, -1.0f, 0.0f});
    owner.GetComponent<SpriteRenderer>()->sprite = std::make_shared<Sprite>();
    RunFrame(scene, kFrame);
    // A second shadow would appear here as a second child.
    ASSERT_EQ(owner.transform.ChildCount(), 1);
    Transform* shadow = owner.transform.Find("Shadow");
    ExpectNear(shadow->Position(), glm::vec3(3.9f, -1.1f, 0.0f));
    // The owner now has another sprite, but the shadow still holds the one it was given in the
    // first frame.
    EXPECT_EQ(shadow->Owner().GetComponent<SpriteRenderer>()->sprite, sprite);
}

TEST_F(ShadowTest, TakesItsColorAndOffsetFromTheFields) {
    SceneObject& owner = scene.CreateObject("Coin");
    owner.AddComponent<SpriteRenderer>().sprite = sprite;
    auto& component = owner.AddComponent<SpriteShadow>();
    component.shadowColor = {0.2f, 0.1f, 0.3f, 0.5f};
    // The offset is subtracted from the owner's position, so its signs come out reversed: from an
    // owner at the origin, (-0.3, 0.5) puts the shadow at (0.3, -0.5).
    component.shadowOffset = {-0.3f, 0.5f, 0.0f};
    RunFrame(scene, kFrame);
    Transform* shadow = owner.transform.Find("Shadow");
    ASSERT_NE(shadow, nullptr);
    ExpectNear(shadow->Position(), glm::vec3(0.3f, -0.5f, 0.0f));
    EXPECT_EQ(shadow->Owner().GetComponent<SpriteRenderer>()->color, component.shadowColor);
}

TEST_F(ShadowTest, AnOwnerWithoutASpriteGetsAnEmptyShadowAndAMessage) {
    testing::LogCapture capture;
    SceneObject& owner = scene.CreateObject("Bare");
    owner.AddComponent<SpriteShadow>();
    RunFrame(scene, kFrame);
    Transform* shadow = owner.transform.Find("Shadow");
    ASSERT_NE(shadow, nullptr);
    // A missing sprite does not prevent the shadow: the child and its renderer are there, with
    // nothing to draw.
    EXPECT_EQ(shadow->Owner().GetComponent<SpriteRenderer>()->sprite, nullptr);
    // Exactly one error, which carries the object's name so that the faulty owner can be found in
    // a scene.
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_TRUE(capture.Contains("Bare"));
}

} // namespace
} // namespace rimshot
