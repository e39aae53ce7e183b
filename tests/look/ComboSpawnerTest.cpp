/*
 * Checks the ring that ComboSpawner makes for a combo multiplier: its picture, material and layer,
 * how it grows and fades, and when it goes. The fixture builds a small scene. SpawnWith sets the
 * multiplier on the combo manager before it asks for a ring, because the ring's look depends on
 * that value, and RunFrames then moves time on in fixed steps of a sixtieth of a second. The last
 * test leaves the fixture aside and checks the pictures of the spawner found in the game's own
 * scene.
 */
#include "look/ComboSpawner.h"

#include "content/GameWorld.h"
#include "look/MaterialManager.h"
#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "progress/ComboManager.h"
#include "support/Harness.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rimshot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A combo spawner at (−1, 4) with four pictures, a material manager and a combo manager.
class ComboRing : public ::testing::Test {
protected:
    ComboRing() {
        SetGameSortingLayers();
        scene.BeginBuild();
        materials = &scene.CreateObject("Materials").AddComponent<MaterialManager>();
        materials->colorSetScriptableObjects.emplace_back();
        combo = &scene.CreateObject("Combo").AddComponent<ComboManager>();
        combo->timeDeltaForCombo = 100.0f; // the multiplier holds while a test runs
        SceneObject& object = scene.CreateObject("Combo Spawner");
        object.transform.SetPosition({-1.0f, 4.0f, 0.0f});
        spawner = &object.AddComponent<ComboSpawner>();
        spawner->materialManager = materials;
        for (int i = 0; i < 4; ++i) {
            // Each picture is a separate object, so comparing pointers is enough to tell which one
            // a ring shows.
            spawner->ringSprites.push_back(std::make_shared<Sprite>());
        }
        scene.EndBuild();
    }
    // The sorting layers are shared beyond the scene, so the list from before the test is put back
    // for the tests that follow.
    ~ComboRing() override { SortingLayers::Set(previousLayers); }

    // Finds the first root named "Ring" that is not already on its way out, or null when there is
    // none. Tests spawn one ring each, so the first match is the one they mean.
    SceneObject* Ring() const {
        for (SceneObject* root : scene.Roots()) {
            if (root->name == "Ring" && !root->IsDestroyRequested()) {
                return root;
            }
        }
        return nullptr;
    }

    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            RunFrame(scene, kFrame);
        }
    }

    // Makes a ring with the multiplier and returns it (after one frame, so the managers have started).
    SceneObject& SpawnWith(int multiplier) {
        RunFrame(scene, kFrame);
        combo->SetCombo(multiplier);
        spawner->SpawnRing();
        SceneObject* ring = Ring();
        EXPECT_NE(ring, nullptr);
        return *ring;
    }

    // Members are initialised before the constructor body runs, so this holds the layers as they
    // were before SetGameSortingLayers replaced them.
    std::vector<std::string> previousLayers = SortingLayers::All();
    Scene scene;
    MaterialManager* materials = nullptr;
    ComboManager* combo = nullptr;
    ComboSpawner* spawner = nullptr;
};

// In the cases below, picture is multiplier − 2 and size is multiplier / 5: multiplier 3 gives
// index 1 and 0.6.
struct MultiplierCase {
    const char* name;
    int multiplier;
    size_t picture;
    float size;
};

// ComboRing is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class ComboMultiplier : public ComboRing, public ::testing::WithParamInterface<MultiplierCase> {};

TEST_P(ComboMultiplier, ShowsItsPictureAndGrowsToItsSizeInHalfASecond) {
    const MultiplierCase& c = GetParam();
    SceneObject& ring = SpawnWith(c.multiplier);
    EXPECT_EQ(ring.transform.Position(), glm::vec3(-1.0f, 4.0f, 0.0f));
    EXPECT_EQ(ring.transform.LocalScale(), glm::vec3(0.0f));
    const auto* renderer = ring.GetComponent<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sprite, spawner->ringSprites[c.picture]);
    EXPECT_EQ(renderer->sharedMaterial, materials->comboEmitterMat);
    EXPECT_EQ(renderer->SortingLayerName(), "Splatter");

    // Thirty frames make half a second; one more keeps rounding in the summed frame times from
    // leaving the growth just short.
    RunFrames(31);
    ASSERT_EQ(Ring(), &ring);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(ring.transform.LocalScale()[axis], c.size, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Multipliers, ComboMultiplier,
                         ::testing::Values(MultiplierCase{"Two", 2, 0, 0.4f},
                                           MultiplierCase{"Three", 3, 1, 0.6f},
                                           MultiplierCase{"Four", 4, 2, 0.8f},
                                           MultiplierCase{"Five", 5, 3, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Smoothstep from 0 to 1 reaches half its size at half time, where the default OutQuad has 0.75.
TEST_F(ComboRing, TheCurveEasesTheGrowth) {
    spawner->curve = KeyCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    SceneObject& ring = SpawnWith(5);
    // Fifteen frames are 0.25 s, half of the growth, and multiplier 5 has a full size of 1, so the
    // scale equals the eased fraction.
    RunFrames(15);
    EXPECT_NEAR(ring.transform.LocalScale().x, 0.5f, 0.02f);
}

TEST_F(ComboRing, FadesToColorToAndGoesAfterASecond) {
    spawner->colorTo = {1.0f, 0.0f, 0.0f, 0.0f};
    SceneObject& ring = SpawnWith(3);
    const Ref<SceneObject> ref = &ring;
    RunFrames(30);
    // At 0.5 s OutQuad has covered 0.75 of the way, so green and alpha have fallen from 1 to 0.25.
    const glm::vec4 halfWay = ring.GetComponent<SpriteRenderer>()->color;
    EXPECT_NEAR(halfWay.g, 0.25f, 0.03f);
    EXPECT_NEAR(halfWay.a, 0.25f, 0.03f);
    // This makes 59 frames, just under a second; the two after it make 61, just over.
    RunFrames(29);
    EXPECT_TRUE(ref);
    RunFrames(2);
    EXPECT_FALSE(ref);
}

// Fewer pictures than multipliers: the higher ones show the last picture.
TEST_F(ComboRing, AShortListShowsItsLastPictureForTheRest) {
    // Multiplier 5 would use index 3, but only 0 and 1 are left.
    spawner->ringSprites.resize(2);
    SceneObject& ring = SpawnWith(5);
    EXPECT_EQ(ring.GetComponent<SpriteRenderer>()->sprite, spawner->ringSprites[1]);
}

TEST_F(ComboRing, NoPicturesMakesAnEmptyRingAndAMessage) {
    testing::LogCapture capture;
    spawner->ringSprites.clear();
    SceneObject& ring = SpawnWith(4);
    EXPECT_EQ(ring.GetComponent<SpriteRenderer>()->sprite, nullptr);
    EXPECT_EQ(capture.Errors().size(), 1u);
    RunFrames(31);
    // The size comes from the multiplier alone, 4 / 5, so the ring still grows without a picture.
    EXPECT_NEAR(ring.transform.LocalScale().x, 0.8f, 1e-4f);
}

// The game's own spawner: a picture of its own for every multiplier that shows a ring, so the ring tells
// the multiplier by more than its size.
TEST(AuthoredComboRing, HasADifferentPictureForEveryMultiplier) {
    testing::Harness game;
    const auto* spawner = game.GetScene().FindObjectOfType<ComboSpawner>(true);
    ASSERT_NE(spawner, nullptr);
    // Multipliers from 2 to the highest any tuning may set.
    ASSERT_EQ(spawner->ringSprites.size(),
              static_cast<size_t>(ComboSettings::MaxComboMultiplierRange.max - 1));
    for (size_t i = 0; i < spawner->ringSprites.size(); ++i) {
        ASSERT_NE(spawner->ringSprites[i], nullptr);
        EXPECT_EQ(spawner->ringSprites[i]->name, "comboRing" + std::to_string(i + 2));
        // Compares each pair once, by texture, since two distinct sprites could still share one
        // image.
        for (size_t j = 0; j < i; ++j) {
            EXPECT_NE(spawner->ringSprites[i]->texture, spawner->ringSprites[j]->texture);
        }
    }
}

} // namespace
} // namespace rimshot
