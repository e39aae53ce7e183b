#include "look/GrassSpawner.h"

#include "content/GameWorld.h"
#include "flow/ScreenManager.h"
#include "look/OffscreenDestroy.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonLooks.h"
#include "platform/anim/SkeletonView.h"
#include "platform/core/Frame.h"
#include "platform/core/Noise.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Sprite.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rimshot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One tuft as the rows should make it.
struct Tuft {
    glm::vec3 position;
    const SkeletonData* data;
};

// A view 6 units wide and 12 high (x in [−3, 3] around the camera), grass sprites one unit square, and
// two kinds of tuft.
class GrassRows : public ::testing::Test {
protected:
    GrassRows() {
        SetGameSortingLayers();
        scene.screen.width = 512;
        scene.screen.height = 1024;
        SceneObject& camera = scene.CreateObject("Main Camera");
        camera.tag = "MainCamera";
        camera.transform.SetPosition(kCameraStart);
        camera.AddComponent<Camera>().orthographicSize = 6.0f;
        sprite->rect = {0.0f, 0.0f, 100.0f, 100.0f};
        for (const char* name : {"tall grass", "short grass"}) {
            auto data = std::make_shared<SkeletonData>(name, SkeletonLooks::Grass({0.4f, 0.8f, 0.3f}));
            data->AddAnimation("animation", 2.0f);
            kinds.push_back(data);
        }
    }
    ~GrassRows() override { SortingLayers::Set(previousLayers); }

    GrassSpawner& MakeSpawner() {
        scene.BeginBuild();
        GrassSpawner& made = scene.CreateObject("Grass Spawner").AddComponent<GrassSpawner>();
        made.grassSprites = {sprite};
        made.grassAnimations = kinds;
        scene.EndBuild();
        spawner = &made;
        return made;
    }

    Camera& MainCamera() const { return *Camera::Main(scene); }

    std::vector<Tuft> Tufts() const {
        std::vector<Tuft> tufts;
        for (SceneObject* root : scene.Roots()) {
            if (root->name == "Grass" && !root->IsDestroyRequested()) {
                const auto* view = root->GetComponent<SkeletonView>();
                tufts.push_back({root->transform.Position(), view ? view->skeletonData.get() : nullptr});
            }
        }
        return tufts;
    }

    // The row at nextVertical worked out from a copy of the random source: candidate i lies in
    // [left + 0.5 i, left + 0.5 i + 1] × [nextVertical, nextVertical + 0.25] and grows a tuft only where
    // the noise is above 0.7. Returns the tufts and the next row's height.
    std::vector<Tuft> ExpectedRow(Random random, float nextVertical, float& following) const {
        std::vector<Tuft> row;
        const float left = ScreenManager::LeftBorder(scene);
        for (int i = 0; i < 12; ++i) {
            const float x = left + 0.5f * static_cast<float>(i) + random.Value();
            const float y = nextVertical + random.Value() * 0.25f;
            if (PerlinNoise(x, y) > 0.7f) {
                const int pick = random.Range(0, static_cast<int>(kinds.size()));
                row.push_back({{x, y, 0.0f}, kinds[static_cast<size_t>(pick)].get()});
            }
        }
        following = nextVertical + 1.0f + random.Value() * 0.5f;
        return row;
    }

    // Where the view starts: chosen so that the rows in it grow a fair number of tufts.
    static constexpr glm::vec3 kCameraStart{0.0f, 20.0f, -10.0f};

    std::vector<std::string> previousLayers = SortingLayers::All();
    Scene scene;
    std::shared_ptr<Sprite> sprite = std::make_shared<Sprite>();
    std::vector<std::shared_ptr<SkeletonData>> kinds;
    GrassSpawner* spawner = nullptr;
};

TEST_F(GrassRows, StartAtTheBottomOfTheViewAtCreation) {
    EXPECT_FLOAT_EQ(MakeSpawner().nextVertical, ScreenManager::BottomBorder(scene));
    EXPECT_FLOAT_EQ(spawner->nextVertical, kCameraStart.y - 6.0f);
}

// Frame by frame, one row each, with twelve candidates across a 6-unit view, until a row would start
// above the top of the view.
TEST_F(GrassRows, GrowOneRowPerFrameWhereTheNoiseIsHighUntilTheTop) {
    MakeSpawner();
    const float top = ScreenManager::TopBorder(scene);
    size_t made = 0;
    int rows = 0;
    while (spawner->nextVertical < top) {
        float following = 0.0f;
        const std::vector<Tuft> expected = ExpectedRow(scene.random, spawner->nextVertical, following);
        RunFrame(scene, kFrame);
        ++rows;
        const std::vector<Tuft> tufts = Tufts();
        ASSERT_EQ(tufts.size(), made + expected.size()) << "row " << rows;
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(tufts[made + i].position, expected[i].position) << "row " << rows << ", tuft " << i;
            EXPECT_EQ(tufts[made + i].data, expected[i].data) << "row " << rows << ", tuft " << i;
        }
        made = tufts.size();
        EXPECT_FLOAT_EQ(spawner->nextVertical, following);
        ASSERT_LT(rows, 20);
    }
    EXPECT_GE(rows, 8);
    EXPECT_GT(made, 3u) << "too few tufts for the test to mean much; move the view";

    const float filled = spawner->nextVertical;
    for (int i = 0; i < 10; ++i) {
        RunFrame(scene, kFrame);
    }
    EXPECT_EQ(spawner->nextVertical, filled) << "no rows above the top of the view";
    EXPECT_EQ(Tufts().size(), made);
}

// A jump of the view is filled in one row per frame, never more.
TEST_F(GrassRows, FillALargeJumpOneRowPerFrame) {
    MakeSpawner();
    while (spawner->nextVertical < ScreenManager::TopBorder(scene)) {
        RunFrame(scene, kFrame);
    }
    MainCamera().GetTransform().SetPosition(kCameraStart + glm::vec3(0.0f, 30.0f, 0.0f));
    int rows = 0;
    while (spawner->nextVertical < ScreenManager::TopBorder(scene)) {
        const float before = spawner->nextVertical;
        RunFrame(scene, kFrame);
        const float rise = spawner->nextVertical - before;
        EXPECT_GE(rise, 1.0f);
        EXPECT_LE(rise, 1.5f);
        ASSERT_LT(++rows, 40);
    }
    EXPECT_GE(rows, 20);
}

TEST_F(GrassRows, ATuftSwaysOnTheEnvironmentLayerAndGoesWhenItLeavesTheView) {
    MakeSpawner();
    RunFrame(scene, kFrame);
    spawner->SpawnGrass({0.5f, 18.0f, 0.0f});
    SceneObject* tuft = scene.Roots().back();
    ASSERT_EQ(tuft->name, "Grass");
    EXPECT_EQ(tuft->transform.Position(), glm::vec3(0.5f, 18.0f, 0.0f));
    auto* view = tuft->GetComponent<SkeletonView>();
    ASSERT_NE(view, nullptr);
    const AnimationEntry* playing = view->state.GetCurrent(0);
    ASSERT_NE(playing, nullptr);
    EXPECT_EQ(playing->Name(), "animation");
    EXPECT_TRUE(playing->loop);
    EXPECT_EQ(view->SortingLayerName(), "Level Environment");
    EXPECT_NE(tuft->GetComponent<OffscreenDestroy>(), nullptr);

    const Ref<SceneObject> ref = tuft;
    RunFrame(scene, kFrame);
    EXPECT_TRUE(ref);
    MainCamera().GetTransform().SetPosition(kCameraStart + glm::vec3(0.0f, 20.0f, 0.0f));
    RunFrame(scene, kFrame);
    EXPECT_FALSE(ref);
}

// Spots below the view are still planted (as the rows fill from the bottom) but go before they show.
TEST_F(GrassRows, TuftsPlantedOutsideTheViewGoAtOnce) {
    MakeSpawner();
    RunFrame(scene, kFrame);
    spawner->SpawnGrass({0.0f, -30.0f, 0.0f});
    const Ref<SceneObject> ref = scene.Roots().back();
    RunFrame(scene, kFrame);
    EXPECT_FALSE(ref);
}

struct BadGrassCase {
    const char* name;
    bool sprite;
    glm::vec4 rect;
    int kinds;
    bool nullKind;
    const char* message;
};

class BadGrass : public GrassRows, public ::testing::WithParamInterface<BadGrassCase> {};

// Authored grass it cannot use: one message, no tufts, the spawner switched off, the game goes on.
TEST_P(BadGrass, IsToldAboutOnceAndGrowsNothing) {
    const BadGrassCase& c = GetParam();
    sprite->rect = c.rect;
    kinds.resize(static_cast<size_t>(c.kinds));
    if (c.nullKind) {
        kinds.push_back(nullptr);
    }
    testing::LogCapture capture;
    MakeSpawner();
    if (!c.sprite) {
        spawner->grassSprites = {nullptr};
    }
    for (int i = 0; i < 10; ++i) {
        RunFrame(scene, kFrame);
    }
    EXPECT_TRUE(Tufts().empty());
    EXPECT_FALSE(spawner->Enabled());
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_TRUE(capture.Contains(c.message)) << capture.Errors().front();
}

INSTANTIATE_TEST_SUITE_P(
    Authored, BadGrass,
    ::testing::Values(BadGrassCase{"NoSprite", false, {0, 0, 100, 100}, 2, false, "no grass sprite"},
                      BadGrassCase{"FlatSprite", true, {0, 0, 100, 0}, 2, false, "no size"},
                      BadGrassCase{"ThinSprite", true, {0, 0, 0, 100}, 2, false, "no size"},
                      BadGrassCase{"NoKinds", true, {0, 0, 100, 100}, 0, false, "animation is missing"},
                      BadGrassCase{"AMissingKind", true, {0, 0, 100, 100}, 1, true, "animation is missing"}),
    [](const auto& info) { return std::string(info.param.name); });

// A sprite far too small for the view would make rows of millions of spots: each is cut short.
TEST_F(GrassRows, ATinySpriteHasItsRowsCutShortWithOneMessage) {
    sprite->rect = {0.0f, 0.0f, 0.001f, 100.0f};
    testing::LogCapture capture;
    MakeSpawner();
    for (int i = 0; i < 5; ++i) {
        RunFrame(scene, kFrame);
    }
    EXPECT_EQ(capture.Errors().size(), 1u);
    EXPECT_TRUE(spawner->Enabled());
    EXPECT_GT(spawner->nextVertical, ScreenManager::BottomBorder(scene) + 4.0f);
}

} // namespace
} // namespace rimshot
