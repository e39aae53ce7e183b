/*
 * Checks how a SkeletonGraphic plays and draws on an interface canvas. The tests attach the
 * component to an object in a Scene, then either step the scene with RunFrame to advance its
 * animation or call CollectInterface, which takes the canvas's key and inherited alpha and appends
 * to a DrawList. Positions and colours are read from the raw vertices, while the key can be read
 * only after SortAndBatch has made commands. The drawing tests run no frame first, so collecting
 * has to work on a freshly added component.
 */
#include "platform/anim/SkeletonGraphic.h"

#include "TestSkeletons.h"
#include "platform/core/Frame.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace rimshot {
namespace {

using testing::MakeCharacter;
using testing::MakeLook;

// The pass, layer and order are arbitrary but distinctive, so the material test can tell that they
// reach the draw command unchanged. A null material stands for a canvas that brings none.
DrawKey CanvasKey(const Material* material = nullptr) {
    DrawKey key;
    key.material = material;
    key.pass = DrawPass::Overlay;
    key.sortingLayer = 3;
    key.sortingOrder = 12;
    return key;
}

TEST(SkeletonGraphic, PlaysInGameTime) {
    Scene scene;
    scene.time.timeScale = 0.5f;
    auto& graphic = scene.CreateObject("Title").AddComponent<SkeletonGraphic>(
        MakeLook(SkeletonLooks::Title({1, 1, 1}, {1, 0, 0})));
    graphic.state.SetAnimation(0, "start", false);
    // 30 frames of 1/60 s are 0.5 s of real time; at a time scale of 0.5 the track must stand at
    // 0.25 s.
    for (int i = 0; i < 30; ++i) {
        RunFrame(scene, 1.0f / 60.0f);
    }
    EXPECT_NEAR(graphic.state.GetCurrent(0)->TrackTime(), 0.25f, 1e-4f);
}

TEST(SkeletonGraphic, FitsItsSizeAroundItsPositionInPixels) {
    Scene scene;
    SceneObject& cell = scene.CreateObject("Cell");
    cell.transform.SetLocalPosition({300.0f, 800.0f, 0.0f});
    auto& graphic = cell.AddComponent<SkeletonGraphic>(MakeCharacter(Accessory::Hat));
    graphic.size = {180.0f, 240.0f};
    DrawList list;
    graphic.CollectInterface(list, CanvasKey(), 1.0f);
    ASSERT_FALSE(list.Vertices().empty());
    // The corners start inside out, so the first vertex replaces both.
    glm::vec2 low{1e9f};
    glm::vec2 high{-1e9f};
    for (const DrawVertex& vertex : list.Vertices()) {
        low = glm::min(low, glm::vec2(vertex.position));
        high = glm::max(high, glm::vec2(vertex.position));
    }
    EXPECT_GE(low.x, 300.0f - 90.0f);
    EXPECT_LE(high.x, 300.0f + 90.0f);
    // The height would allow 120 pixels each way, but the figure keeps its proportions and the
    // width of 180 leaves only 90, so 90 bounds y as well.
    EXPECT_GE(low.y, 800.0f - 90.0f) << "the narrower side decides the scale";
    EXPECT_LE(high.y, 800.0f + 90.0f);
    // Without a lower limit a figure shrunk to a dot would pass; it must be wider than 108 pixels.
    EXPECT_GT(high.x - low.x, 0.6f * 180.0f) << "and the figure fills it";
}

struct MaterialCase {
    bool graphicMaterial;
    bool dataMaterial;
    bool canvasMaterial;
    int expected; // 0 none, 1 graphic's, 2 data's, 3 canvas's
};

class GraphicMaterial : public ::testing::TestWithParam<MaterialCase> {};

TEST_P(GraphicMaterial, OwnBeforeDataBeforeCanvas) {
    const MaterialCase& c = GetParam();
    Scene scene;
    auto data = MakeCharacter();
    auto graphicMaterial = std::make_shared<Material>("Sprite", "graphic");
    auto dataMaterial = std::make_shared<Material>("Sprite", "atlas");
    Material canvasMaterial("Sprite", "canvas");
    if (c.dataMaterial) {
        data->material = dataMaterial;
    }
    auto& graphic = scene.CreateObject("Skin").AddComponent<SkeletonGraphic>(data);
    if (c.graphicMaterial) {
        graphic.material = graphicMaterial;
    }
    DrawList list;
    graphic.CollectInterface(list, CanvasKey(c.canvasMaterial ? &canvasMaterial : nullptr), 1.0f);
    list.SortAndBatch();
    // A single command means the whole figure shares one key, so checking the front one covers all
    // its triangles.
    ASSERT_EQ(list.Commands().size(), 1u);
    const DrawKey& key = list.Commands().front().key;
    // The order must match the numbers in MaterialCase::expected, which index this array.
    const Material* expected[] = {nullptr, graphicMaterial.get(), dataMaterial.get(), &canvasMaterial};
    EXPECT_EQ(key.material, expected[c.expected]);
    EXPECT_EQ(key.texture, Texture::White().get());
    EXPECT_EQ(key.pass, DrawPass::Overlay);
    EXPECT_EQ(key.sortingLayer, 3);
    EXPECT_EQ(key.sortingOrder, 12);
}

// Each row takes away the strongest source left in the row before, so the next in line has to win;
// the last row leaves no material at all.
INSTANTIATE_TEST_SUITE_P(Sources, GraphicMaterial,
                         ::testing::Values(MaterialCase{true, true, true, 1},
                                           MaterialCase{false, true, true, 2},
                                           MaterialCase{false, false, true, 3},
                                           MaterialCase{false, false, false, 0}));

TEST(SkeletonGraphic, AlphaMultipliesTheInheritedAlpha) {
    Scene scene;
    auto& graphic = scene.CreateObject("Badge").AddComponent<SkeletonGraphic>(
        MakeLook(SkeletonLooks::Badge({1, 0.8f, 0}, {1, 0, 0})));
    graphic.color.a = 0.5f;
    DrawList list;
    graphic.CollectInterface(list, CanvasKey(), 0.4f);
    float most = 0.0f;
    for (const DrawVertex& vertex : list.Vertices()) {
        most = std::max(most, vertex.color.a);
    }
    // The graphic's own 0.5 times the inherited 0.4 gives 0.2. Comparing the strongest vertex lets
    // fainter parts of the badge pass.
    EXPECT_NEAR(most, 0.2f, 1e-5f);
}

TEST(SkeletonGraphic, HiddenGraphicsDrawNothing) {
    Scene scene;
    SceneObject& object = scene.CreateObject("Skin");
    auto& graphic = object.AddComponent<SkeletonGraphic>(MakeCharacter());
    DrawList list;
    // The two ways of hiding are tried one at a time: the component is enabled again before its
    // object is switched off. Both collect into the same list, so vertices from either call fail
    // the test.
    graphic.SetEnabled(false);
    graphic.CollectInterface(list, CanvasKey(), 1.0f);
    graphic.SetEnabled(true);
    object.SetActive(false);
    graphic.CollectInterface(list, CanvasKey(), 1.0f);
    EXPECT_TRUE(list.Vertices().empty());
}

} // namespace
} // namespace rimshot
