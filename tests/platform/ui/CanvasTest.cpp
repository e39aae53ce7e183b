/*
 * Checks what the interface hands to the renderer, and in which order. Tests build a scene through
 * InterfaceScene, collect its draws into a DrawList and turn the sorted commands into DrawnQuad
 * records to compare. CollectInterface gathers the canvases alone and runs no frame; the test with
 * world renderers runs one frame first and goes through CollectFrame, because renderers under an
 * element are taken in by that frame. The grid test draws nothing and reads the placed rectangles
 * instead.
 */
#include "InterfaceScene.h"

#include "platform/render/FrameDrawing.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/UiImage.h"

#include <gtest/gtest.h>

namespace rimshot {
namespace {

using testing::InterfaceScene;

// The color and bottom left corner of each draw, in draw order.
struct DrawnQuad {
    DrawKey key;
    glm::vec4 color;
    glm::vec2 bottomLeft;
};

// Follows the first index of each command to its vertex and takes color and corner from there. The
// result has one entry per command, so a command holding several quads would show only its first
// one.
std::vector<DrawnQuad> DrawnQuads(const DrawList& list) {
    std::vector<DrawnQuad> drawn;
    for (const DrawCommand& command : list.Commands()) {
        const DrawVertex& first = list.Vertices()[list.Indices()[command.firstIndex]];
        drawn.push_back({command.key, first.color, {first.position.x, first.position.y}});
    }
    return drawn;
}

// Sorts before reading, since the tests compare positions in the returned vector with the expected
// draw order.
std::vector<DrawnQuad> CollectInterface(const Scene& scene) {
    DrawList list;
    Canvas::CollectCanvases(scene, list);
    list.SortAndBatch();
    return DrawnQuads(list);
}

// Position is the middle of the 100 by 100 image, measured from the bottom left of the parent:
// {300, 100} puts the corner at {250, 50}. The scene owns the returned component.
UiImage& AddImage(InterfaceScene& ui, std::string name, glm::vec2 position, glm::vec4 color,
                  RectTransform* parent = nullptr) {
    UiImage& image =
        ui.AddElement(std::move(name), {0, 0}, position, {100, 100}, parent).Owner().AddComponent<UiImage>();
    image.color = color;
    return image;
}

TEST(CanvasCollection, DrawsImagesInHierarchyOrderWithGroupAlphaMultiplied) {
    InterfaceScene ui;
    ui.canvas->sortOrder = 3;
    // The panel has no size and sits at the corner of the canvas, so positions of its children are
    // also positions on the screen.
    RectTransform& panel = ui.AddElement("Panel", {0, 0}, {0, 0}, {0, 0});
    panel.Owner().AddComponent<CanvasGroup>().alpha = 0.5f;
    UiImage& back = AddImage(ui, "Back", {100, 100}, {1, 0, 0, 1}, &panel);
    UiImage& front = AddImage(ui, "Front", {300, 100}, {0, 1, 0, 0.8f}, &panel);
    // Nested groups multiply: 0.8 from the image, 0.5 from its own group and 0.5 from the panel
    // make 0.2.
    front.Owner().AddComponent<CanvasGroup>().alpha = 0.5f;
    // An inactive object gives no draw, which is why two quads are expected and not three.
    AddImage(ui, "Hidden", {500, 100}, {0, 0, 1, 1}, &panel).Owner().SetActive(false);
    back.GetTransform().SetAsLastSibling(); // hierarchy order, not creation order

    const auto drawn = CollectInterface(ui.scene);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].color, glm::vec4(0, 1, 0, 0.8f * 0.25f));
    EXPECT_EQ(drawn[1].color, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(drawn[0].bottomLeft, glm::vec2(250, 50)) << "screen pixels";
    for (const DrawnQuad& quad : drawn) {
        EXPECT_EQ(quad.key.pass, DrawPass::Overlay);
        EXPECT_EQ(quad.key.sortingLayer, 3);
    }
}

TEST(CanvasCollection, OrdersCanvasesByPassThenSortOrder) {
    InterfaceScene ui;
    AddImage(ui, "Middle", {0, 0}, {0, 1, 0, 1});
    SceneObject& background = ui.scene.CreateObject("Background");
    // The pass counts before the sort order: even with 100 this canvas comes first, because
    // behindWorld moves it to the Background pass.
    background.AddComponent<Canvas>().behindWorld = true;
    background.GetComponent<Canvas>()->sortOrder = 100;
    SceneObject& front = ui.scene.CreateObject("Front");
    front.AddComponent<Canvas>().sortOrder = 1;
    // Made after Front although it must draw before it, so creation order alone would not pass the
    // test.
    SceneObject& back = ui.scene.CreateObject("Back");
    back.AddComponent<Canvas>().sortOrder = -1;
    for (SceneObject* root : {&background, &front, &back}) {
        UiImage& image = ui.scene.CreateObject("Image", &root->transform).AddComponent<UiImage>();
        // Stores the sort order of the canvas in the red channel, so that the checks below can
        // tell which canvas a quad came from.
        image.color = {static_cast<float>(root->GetComponent<Canvas>()->sortOrder), 0, 0, 1};
        image.Owner().AddComponent<RectTransform>();
    }

    const auto drawn = CollectInterface(ui.scene);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].key.pass, DrawPass::Background);
    EXPECT_EQ(drawn[1].color.r, -1.0f);
    EXPECT_EQ(drawn[2].color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(drawn[3].color.r, 1.0f);
}

// A world renderer that draws one quad of its color at its position.
class QuadRenderer : public Renderer {
public:
    glm::vec4 color{1.0f};
    Bounds WorldBounds() const override { return Bounds::Around(GetTransform().Position()); }
    // Puts the four corners at one point. The quad has no area, which is enough here as the test
    // reads only its key and color.
    void Collect(DrawList& list) const override {
        list.Begin(KeyFor(nullptr));
        const glm::vec3 p = GetTransform().Position();
        const DrawVertex v{p, {0, 0}, color};
        list.AddQuad(v, v, v, v);
    }
};

TEST(CanvasCollection, RendererUnderAnElementDrawsWithTheInterfaceInHierarchyOrder) {
    InterfaceScene ui;
    ui.canvas->sortOrder = 7;
    UiImage& panel = AddImage(ui, "Panel", {0, 0}, {1, 0, 0, 1});
    QuadRenderer& sparks =
        ui.scene.CreateObject("Sparks", &panel.GetTransform()).AddComponent<QuadRenderer>();
    sparks.color = {0, 1, 0, 1};
    AddImage(ui, "Cover", {0, 0}, {0, 0, 1, 1});
    // Created last and outside the canvas, yet expected first, because the World pass draws before
    // Overlay.
    ui.scene.CreateObject("World").AddComponent<QuadRenderer>().color = {1, 1, 1, 1};
    ui.Frame(); // the input step lays the canvas out and takes the renderer in

    EXPECT_EQ(sparks.pass, DrawPass::Overlay);
    EXPECT_EQ(sparks.sortingLayer, 7);
    // CollectFrame has to reach the canvases as well as the world renderers, so their collector is
    // registered before the call.
    RegisterDrawSource(&Canvas::CollectCanvases);
    DrawList list;
    CollectFrame(ui.scene, list);
    const auto drawn = DrawnQuads(list);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].key.pass, DrawPass::World);
    EXPECT_EQ(drawn[1].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(drawn[2].color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(drawn[3].color, glm::vec4(0, 0, 1, 1));
}

TEST(CanvasCollection, ObjectsAwaitingRemovalAreNotDrawn) {
    InterfaceScene ui;
    UiImage& image = AddImage(ui, "Image", {0, 0}, {1, 1, 1, 1});
    // No frame runs between Destroy and the collection, so the image must be left out before its
    // removal is carried out.
    ui.scene.Destroy(image.Owner());
    EXPECT_TRUE(CollectInterface(ui.scene).empty());
}

TEST(GridLayoutPass, PlacesFiveCellsInThreeColumnsFromTheTopLeft) {
    InterfaceScene ui;
    RectTransform& grid = ui.AddElement("Grid", {0, 1}, {0, 0}, {1000, 1000});
    // Anchor and pivot are both the top left, which puts that corner of the grid at {0, 1920} on
    // the screen.
    grid.SetPivot({0, 1});
    GridLayout& layout = grid.Owner().AddComponent<GridLayout>();
    layout.cellSize = {200, 100};
    layout.spacing = {10, 20};
    layout.padding = {5, 7};
    layout.columnCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 6; ++i) {
        cells.push_back(&ui.AddElement("Cell", {0.5f, 0.5f}, {0, 0}, {1, 1}, &grid));
    }
    cells[1]->Owner().SetActive(false); // an inactive child takes no cell
    // Drops the inactive cell from the list too, so that index i matches the i-th expected corner.
    cells.erase(cells.begin() + 1);
    ui.Frame();

    const glm::vec2 topLeft{0, 1920};
    // Columns are 200 + 10 = 210 apart and rows 100 + 20 = 120, after the padding of {5, 7}. The
    // fourth cell starts the second row at {5, -(7 + 120)} = {5, -127}.
    const std::vector<glm::vec2> expectedCorners{{5, -7}, {215, -7}, {425, -7}, {5, -127}, {215, -127}};
    for (size_t i = 0; i < cells.size(); ++i) {
        // Corner 3 is the top left one, the corner from which the grid counts.
        const glm::vec3 corner = cells[i]->WorldCorners()[3];
        EXPECT_EQ(glm::vec2(corner.x, corner.y), topLeft + expectedCorners[i]) << "cell " << i;
        EXPECT_EQ(cells[i]->Size(), layout.cellSize);
    }
}

} // namespace
} // namespace rimshot
