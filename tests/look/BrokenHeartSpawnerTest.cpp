/*
 * Follows one broken heart from the spawner's call to its removal, stepping a scene at 60 frames
 * per second. Spawn makes a root object that rises and grows for 0.2 s, then hides its own
 * picture, sets off both emitters and carries two halves as children until their fade ends and the
 * heart is destroyed. The sorting layer list is global, so the fixture puts the old one back when
 * it is torn down.
 */
#include "look/BrokenHeartSpawner.h"

#include "content/GameWorld.h"
#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rimshot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
const glm::vec3 kOrigin{1.0f, -2.0f, 0.0f};

// The signed angle about z in degrees, in (−180, 180].
float TurnZ(const Transform& transform) {
    // A turn of −45° can read back as 315, which becomes −45 here; 180 stays 180.
    const float z = transform.LocalEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

class BrokenHeart : public ::testing::Test {
protected:
    BrokenHeart() {
        SetGameSortingLayers();
        SceneObject& object = scene.CreateObject("Broken Heart Spawner");
        object.transform.SetPosition(kOrigin);
        spawner = &object.AddComponent<BrokenHeartSpawner>();
        spawner->heartSprite = heart;
        spawner->leftPartSprite = left;
        spawner->rightPartSprite = right;
        spawner->blurEmitter = &MakeEmitter("Blur");
        spawner->brokenHeartEmitter = &MakeEmitter("Bits");
        RunFrame(scene, kFrame);
    }
    ~BrokenHeart() override { SortingLayers::Set(previousLayers); }

    ParticleSystem& MakeEmitter(const char* name) {
        auto& system = scene.CreateObject(name).AddComponent<ParticleSystem>();
        // Without play on start the only particles are those of the burst, and a life of 5 s
        // outlasts the run, so ParticleCount gives the size of the burst.
        system.playOnStart = false;
        system.startLifetime = 5.0f;
        system.startSpeed = 0.0f;
        return system;
    }

    SceneObject* Heart() const { return scene.Find("Broken Heart"); }

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            RunFrame(scene, kFrame);
        }
    }

    // Runs until the heart has broken (its parts exist), at most a second.
    int RunUntilBroken() {
        // The left half is the sign of breaking. The count starts at 1, so a break after 0.2 s
        // gives about 12; −1 means that it did not happen within 60 frames.
        for (int frame = 1; frame <= 60; ++frame) {
            RunFrame(scene, kFrame);
            if (Heart() != nullptr && Heart()->transform.Find("Left Part") != nullptr) {
                return frame;
            }
        }
        return -1;
    }

    // Initialised before the constructor body calls SetGameSortingLayers, so it holds the list as
    // it was before the fixture changed it.
    std::vector<std::string> previousLayers = SortingLayers::All();
    Scene scene;
    BrokenHeartSpawner* spawner = nullptr;
    // Three separate objects, since the tests tell the pictures apart by pointer.
    std::shared_ptr<Sprite> heart = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> left = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> right = std::make_shared<Sprite>();
};

TEST_F(BrokenHeart, PopsUpAtHalfSizeAndMovesTheEmittersToTheTopOfItsRise) {
    spawner->Spawn();
    SceneObject* made = Heart();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform.Parent(), nullptr);
    EXPECT_EQ(made->transform.Position(), kOrigin);
    EXPECT_EQ(made->transform.LocalScale(), glm::vec3(0.5f));
    const auto* renderer = made->GetComponent<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sprite, heart);
    EXPECT_EQ(renderer->SortingLayerName(), "Vfx");
    // The emitters are already at the top, y = −2 + 2.5 = 0.5, before a frame has run, while the
    // heart is still at the bottom.
    const glm::vec3 top = kOrigin + glm::vec3(0.0f, 2.5f, 0.0f);
    EXPECT_EQ(spawner->blurEmitter->GetTransform().Position(), top);
    EXPECT_EQ(spawner->brokenHeartEmitter->GetTransform().Position(), top);
}

// 0.2 s up to full size, then it breaks: hidden, the emitters burst, two halves appear.
TEST_F(BrokenHeart, RisesToFullSizeInAFifthOfASecondThenBreaks) {
    spawner->Spawn();
    const int brokeAt = RunUntilBroken();
    EXPECT_NEAR(brokeAt, 12, 1);
    SceneObject* made = Heart();
    ASSERT_NE(made, nullptr);
    EXPECT_NEAR(made->transform.Position().y, kOrigin.y + 2.5f, 1e-4f);
    EXPECT_NEAR(made->transform.LocalScale().x, 1.0f, 1e-4f);
    EXPECT_FALSE(made->GetComponent<SpriteRenderer>()->Enabled());
    EXPECT_EQ(spawner->blurEmitter->ParticleCount(), 10);
    EXPECT_EQ(spawner->brokenHeartEmitter->ParticleCount(), 20);

    struct Part {
        const char* name;
        const std::shared_ptr<Sprite>& sprite;
        float x;
    };
    for (const Part& part : {Part{"Left Part", left, -0.25f}, Part{"Right Part", right, 0.24f}}) {
        Transform* found = made->transform.Find(part.name);
        ASSERT_NE(found, nullptr) << part.name;
        EXPECT_EQ(found->LocalPosition(), glm::vec3(part.x, 0.0f, 0.0f)) << part.name;
        const auto* renderer = found->Owner().GetComponent<SpriteRenderer>();
        EXPECT_EQ(renderer->sprite, part.sprite) << part.name;
        EXPECT_EQ(renderer->SortingLayerName(), "Vfx") << part.name;
    }
}

// In 0.4 s the halves fly 2.14 apart each side, drop 1.5 and turn 45° outward; they fade over 0.6 s,
// when the heart goes with them.
TEST_F(BrokenHeart, TheHalvesFlyApartTurnFadeAndGo) {
    spawner->Spawn();
    ASSERT_GT(RunUntilBroken(), 0);
    // The Ref turns false once the heart is destroyed; the two plain references below must not be
    // used after that.
    const Ref<SceneObject> made = Heart();
    Transform& leftPart = *made->transform.Find("Left Part");
    Transform& rightPart = *made->transform.Find("Right Part");

    RunFrames(12); // 0.2 s: half way through the flight
    // OutQuad sideways is ahead of InQuad downward.
    const float sideways = (-2.14f - leftPart.LocalPosition().x) / (-2.14f + 0.25f);
    // The value above is the share still to go: at half time x is about −0.25 − 0.75 × 1.89 =
    // −1.67, which leaves 0.25 of the 1.89. The drop is the share already done, 0.5² = 0.25.
    const float down = leftPart.LocalPosition().y / -1.5f;
    EXPECT_NEAR(1.0f - sideways, 0.75f, 0.05f);
    EXPECT_NEAR(down, 0.25f, 0.05f);

    // Makes 25 frames in all, one past the 24 that 0.4 s takes, so the flight has reached its end
    // values despite rounding.
    RunFrames(13);
    EXPECT_NEAR(leftPart.LocalPosition().x, -2.14f, 1e-4f);
    EXPECT_NEAR(rightPart.LocalPosition().x, 2.14f, 1e-4f);
    EXPECT_NEAR(leftPart.LocalPosition().y, -1.5f, 1e-4f);
    EXPECT_NEAR(rightPart.LocalPosition().y, -1.5f, 1e-4f);
    EXPECT_NEAR(TurnZ(leftPart), 45.0f, 0.01f);
    EXPECT_NEAR(TurnZ(rightPart), -45.0f, 0.01f);
    // 0.4 of 0.6 s with InQuad: (2/3)² of the fade.
    EXPECT_NEAR(leftPart.Owner().GetComponent<SpriteRenderer>()->color.a, 1.0f - 4.0f / 9.0f, 0.05f);

    // This brings the count to 34 frames, 0.57 s, and the next run to 38, 0.63 s, so the removal
    // is caught between them.
    RunFrames(9);
    EXPECT_TRUE(made) << "gone before 0.6 s";
    RunFrames(4);
    EXPECT_FALSE(made);
}

TEST_F(BrokenHeart, WithoutEmittersItStillBreaks) {
    spawner->blurEmitter = nullptr;
    spawner->brokenHeartEmitter = nullptr;
    spawner->Spawn();
    EXPECT_GT(RunUntilBroken(), 0);
}

} // namespace
} // namespace rimshot
