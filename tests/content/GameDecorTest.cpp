// The game's grass and shadows as the content builds them.

#include "content/GameDecor.h"

#include "content/GameWorld.h"
#include "look/GrassSpawner.h"
#include "look/MaterialManager.h"
#include "look/SpriteShadow.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonView.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameDrawing.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace rimshot::testing {
namespace {

ColorSetScriptableObject SetWithGrass(glm::vec4 grass) {
    ColorSetScriptableObject set;
    set.grassColor = grass;
    return set;
}

// The two colors differ in red, green and blue, so a check for one cannot pass on the other.
const glm::vec4 kFirstGrass{0.3f, 0.7f, 0.2f, 1.0f};
const glm::vec4 kSecondGrass{0.8f, 0.5f, 0.1f, 1.0f};

// The game's view (9 units wide at 540 × 960 with an orthographic size of 8), a material manager with
// two color sets and the game's grass.
void BuildDecorScene(Scene& scene) {
    SetGameSortingLayers();
    SceneObject& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    // The orthographic size is half the view's height: 16 units high times 540 / 960 gives the 9
    // units across.
    camera.AddComponent<Camera>().orthographicSize = 8.0f;
    auto& materials = scene.CreateObject("Material Manager").AddComponent<MaterialManager>();
    // The order matters: the tests expect the first set's color at the start and the second's
    // after one change.
    materials.colorSetScriptableObjects = {SetWithGrass(kFirstGrass), SetWithGrass(kSecondGrass)};
    BuildGrassSpawner(scene, materials);
}

class GameDecor : public ::testing::Test {
protected:
    ~GameDecor() override {
        // This body runs before the members are destroyed, so the saved layers are still there to
        // put back. Layers and shader globals outlive a scene, and later tests would otherwise
        // inherit them.
        SortingLayers::Set(previousLayers);
        ShaderGlobals::Reset();
    }

    Scene& GetScene() { return harness.GetScene(); }
    GrassSpawner& Spawner() { return *GetScene().FindObjectOfType<GrassSpawner>(); }
    MaterialManager& Materials() { return *GetScene().FindObjectOfType<MaterialManager>(); }

    // Counts each skeleton view in the scene as grass, so a test that adds another skeleton would
    // make StepUntilGrassShows stop at once.
    std::vector<SkeletonView*> Tufts() {
        std::vector<SkeletonView*> views;
        GetScene().FindObjectsOfType(views);
        return views;
    }

    // Steps, raising the view a unit a frame, until some grass is in view.
    void StepUntilGrassShows() {
        // Grass already present ends the loop before the camera moves. The view is raised ahead of
        // each step so that the frame runs with the new position.
        for (int frame = 0; frame < 600 && Tufts().empty(); ++frame) {
            Camera& camera = *Camera::Main(GetScene());
            camera.GetTransform().SetPosition(camera.GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f));
            harness.Step();
        }
        // Tells a spent budget of 600 frames apart from grass found.
        ASSERT_FALSE(Tufts().empty());
    }

    // Compares addresses, not colors: a separate material with the same grass color does not
    // count.
    bool IsGrassMaterial(const Material* material) {
        const auto& grass = Materials().grassMats;
        return std::any_of(grass.begin(), grass.end(),
                           [material](const std::shared_ptr<Material>& m) { return m.get() == material; });
    }

    // Must stay declared above the harness: members are initialized in declaration order, so the
    // layers are saved before BuildDecorScene replaces them.
    std::vector<std::string> previousLayers = SortingLayers::All();
    Harness harness{BuildDecorScene};
};

// A grass sprite about one unit wide: half-unit steps put 18 spots across the game's 9-unit view.
TEST_F(GameDecor, RowsHaveEighteenSpotsAcrossTheGameView) {
    GrassSpawner& spawner = Spawner();
    ASSERT_EQ(spawner.grassSprites.size(), 1u);
    ASSERT_NE(spawner.grassSprites.front(), nullptr);
    const glm::vec2 size = spawner.grassSprites.front()->LocalBounds().Size();
    EXPECT_NEAR(size.x, 1.0f, 0.01f);
    EXPECT_GT(size.y, 0.5f);
    const Camera& camera = *Camera::Main(GetScene());
    EXPECT_FLOAT_EQ(2.0f * camera.HalfWidth(), 9.0f);
    // Rounding up makes the count sensitive to a narrower sprite: a width of 1.01 gives 17.8 and
    // so 18 spots, but 0.99 gives 18.2 and so 19, though the width check above admits both.
    EXPECT_EQ(std::ceil(2.0f * camera.HalfWidth() / (size.x * 0.5f)), 18.0f);
}

// Each kind is drawn in greys with its own grass material, so on screen it shows the grass color.
TEST_F(GameDecor, EveryKindSwaysAndIsDrawnInAGrassMaterial) {
    const GrassSpawner& spawner = Spawner();
    ASSERT_GE(spawner.grassAnimations.size(), 2u);
    ASSERT_LE(spawner.grassAnimations.size(), 4u);
    EXPECT_EQ(Materials().grassMats.size(), spawner.grassAnimations.size());
    for (const auto& kind : spawner.grassAnimations) {
        ASSERT_NE(kind, nullptr);
        EXPECT_NE(kind->FindAnimation("animation"), nullptr) << kind->name;
        EXPECT_TRUE(IsGrassMaterial(kind->material.get())) << kind->name;
        // Near-neutral shades (the darkest lean a little warm), so the material's color is what shows.
        for (const glm::vec4 color : {kind->look.bodyColor, kind->look.bellyColor, kind->look.outlineColor}) {
            // Neighboring channels are compared in pairs, so red and blue may lie up to 0.1 apart.
            EXPECT_NEAR(color.r, color.g, 0.05f) << kind->name;
            EXPECT_NEAR(color.g, color.b, 0.05f) << kind->name;
        }
    }
}

TEST_F(GameDecor, GrassOnScreenTakesTheGrassColorOfTheCurrentSet) {
    StepUntilGrassShows();
    for (const auto& material : Materials().grassMats) {
        EXPECT_EQ(material->Color(), kFirstGrass);
    }
    // The colors alone would match with no grass drawn; a draw command keyed by one of these
    // materials shows that they reach the frame.
    DrawList list;
    CollectFrame(GetScene(), list);
    const auto& commands = list.Commands();
    EXPECT_TRUE(std::any_of(commands.begin(), commands.end(),
                            [this](const DrawCommand& c) { return IsGrassMaterial(c.key.material); }));
}

TEST_F(GameDecor, AChangeOfSetRecolorsTheGrass) {
    harness.Step();
    Materials().ChangeMaterial(false);
    // Turns the length of the change into frames at 60 a second. The cast drops a fraction, and
    // the five extra frames cover that: 0.51 seconds would give 30.6, cut to 30, then 35.
    harness.Step(static_cast<long>(60 * (MaterialManager::kSpreadSeconds + MaterialManager::kSettleSeconds)) +
                 5);
    // The shared materials are read directly, so this test needs no grass in view.
    for (const auto& material : Materials().grassMats) {
        EXPECT_EQ(material->Color(), kSecondGrass);
    }
}

TEST_F(GameDecor, AddSpriteShadowGivesTheSpriteAShadowOfTheGivenSizeAndColor) {
    SceneObject& coin = GetScene().CreateObject("Coin");
    coin.transform.SetPosition({1.0f, 1.0f, 0.0f});
    coin.AddComponent<SpriteRenderer>().sprite = Spawner().grassSprites.front();
    const glm::vec4 color{0.0f, 0.0f, 0.0f, 0.3f};
    AddSpriteShadow(coin, 0.25f, color);
    harness.Step();
    Transform* shadow = coin.transform.Find("Shadow");
    ASSERT_NE(shadow, nullptr);
    // The size is what the shadow adds to the sprite's own scale: 1 + 0.25 = 1.25. Both values are
    // exact in binary, so comparing for equality works.
    EXPECT_EQ(shadow->LocalScale(), glm::vec3(1.25f));
    const auto* renderer = shadow->Owner().GetComponent<SpriteRenderer>();
    EXPECT_EQ(renderer->color, color);
    EXPECT_EQ(renderer->sprite, Spawner().grassSprites.front());
}

} // namespace
} // namespace rimshot::testing
