#include "look/RingSpawner.h"

#include "content/GameWorld.h"
#include "look/MaterialManager.h"
#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace rimshot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A ring spawner at (2, 3) with the defaults a new one carries, and a material manager for its material.
class RingPulse : public ::testing::Test {
protected:
    RingPulse() {
        SetGameSortingLayers();
        scene.BeginBuild();
        materials = &scene.CreateObject("Materials").AddComponent<MaterialManager>();
        materials->colorSetScriptableObjects.emplace_back();
        SceneObject& object = scene.CreateObject("Ring Spawner");
        object.transform.SetPosition({2.0f, 3.0f, 0.0f});
        spawner = &object.AddComponent<RingSpawner>();
        spawner->materialManager = materials;
        spawner->ringSprite = sprite;
        scene.EndBuild();
    }
    ~RingPulse() override { SortingLayers::Set(previousLayers); }

    std::vector<SceneObject*> Rings() const {
        std::vector<SceneObject*> rings;
        for (SceneObject* root : scene.Roots()) {
            if (root->name == "Ring" && !root->IsDestroyRequested()) {
                rings.push_back(root);
            }
        }
        return rings;
    }

    // Runs frames, noting the frame each ring appeared in, the frame it went in, and its last scale.
    struct RingLife {
        long born = 0;
        long gone = 0;
        glm::vec3 lastScale{0.0f};
    };
    std::vector<RingLife> Watch(long frames) {
        // Known by handle: a new ring may take the address of one just freed.
        std::vector<RingLife> lives;
        std::vector<Ref<SceneObject>> refs;
        for (long frame = 1; frame <= frames; ++frame) {
            RunFrame(scene, kFrame);
            for (SceneObject* ring : Rings()) {
                const Ref<SceneObject> ref = ring;
                if (std::find(refs.begin(), refs.end(), ref) == refs.end()) {
                    lives.push_back({frame, 0, {}});
                    refs.push_back(ref);
                }
            }
            for (size_t i = 0; i < lives.size(); ++i) {
                if (SceneObject* ring = refs[i].Get()) {
                    lives[i].lastScale = ring->transform.LocalScale();
                } else if (lives[i].gone == 0) {
                    lives[i].gone = frame;
                }
            }
        }
        return lives;
    }

    std::vector<std::string> previousLayers = SortingLayers::All();
    Scene scene;
    MaterialManager* materials = nullptr;
    RingSpawner* spawner = nullptr;
    std::shared_ptr<Sprite> sprite = std::make_shared<Sprite>();
};

// With a pulse of 1 s at 60 frames a second: the first ring at once, then one about every second.
TEST_F(RingPulse, MakesTheFirstRingAtOnceThenAboutOneASecond) {
    const std::vector<RingLife> lives = Watch(4 * 60);
    ASSERT_EQ(lives.size(), 4u);
    EXPECT_EQ(lives[0].born, 1);
    for (size_t i = 1; i < lives.size(); ++i) {
        EXPECT_NEAR(lives[i].born - lives[i - 1].born, 60, 1) << "ring " << i;
    }
}

// A ring goes when it has faded, after 1 s: a quarter of the way through its 4 s growth, which with
// OutQuad is 0.4375 of scaleTo.
TEST_F(RingPulse, ARingGoesAfterASecondAtAQuarterOfItsGrowth) {
    const std::vector<RingLife> lives = Watch(3 * 60);
    ASSERT_GE(lives.size(), 2u);
    for (size_t i = 0; i + 1 < lives.size(); ++i) {
        EXPECT_NEAR(lives[i].gone - lives[i].born, 60, 1) << "ring " << i;
        EXPECT_NEAR(lives[i].lastScale.x, 0.4375f * spawner->scaleTo.x, 0.02f);
        EXPECT_NEAR(lives[i].lastScale.y, 0.4375f * spawner->scaleTo.y, 0.02f);
        EXPECT_NEAR(lives[i].lastScale.z, 0.4375f * spawner->scaleTo.z, 0.01f);
    }
}

TEST_F(RingPulse, ARingStartsAtTheSpawnerAsAPointInTheRingMaterialAndFades) {
    RunFrame(scene, kFrame);
    const std::vector<SceneObject*> rings = Rings();
    ASSERT_EQ(rings.size(), 1u);
    SceneObject& ring = *rings.front();
    EXPECT_EQ(ring.transform.Parent(), nullptr);
    EXPECT_EQ(ring.transform.Position(), glm::vec3(2.0f, 3.0f, 0.0f));
    const auto* renderer = ring.GetComponent<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sprite, sprite);
    EXPECT_EQ(renderer->sharedMaterial, materials->ringMat);
    EXPECT_EQ(renderer->SortingLayerName(), "Default");
    EXPECT_LT(ring.transform.LocalScale().x, 0.05f);

    for (int i = 0; i < 30; ++i) {
        RunFrame(scene, kFrame);
    }
    // Half way through the fade to (1, 1, 1, 0) from white: OutQuad gives 0.75 of it.
    EXPECT_NEAR(renderer->color.a, 0.25f, 0.03f);
    EXPECT_EQ(glm::vec3(renderer->color), glm::vec3(1.0f));
}

TEST_F(RingPulse, AnInactiveSpawnerMakesNoRings) {
    spawner->Owner().SetActive(false);
    const std::vector<RingLife> lives = Watch(3 * 60);
    EXPECT_TRUE(lives.empty());
}

// Switched off mid-count, it keeps what was left of the countdown for when it comes back.
TEST_F(RingPulse, CountsOnlyWhileActive) {
    Watch(30); // the first ring, then half a second of countdown
    spawner->Owner().SetActive(false);
    Watch(120);
    spawner->Owner().SetActive(true);
    const std::vector<RingLife> lives = Watch(45);
    ASSERT_EQ(lives.size(), 1u);
    EXPECT_NEAR(lives.front().born, 31, 2);
}

} // namespace
} // namespace rimshot
