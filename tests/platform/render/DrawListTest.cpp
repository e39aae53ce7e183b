/*
 * Checks that a draw list sorts what was submitted and joins neighbouring runs with equal keys
 * into single draws. A helper submits one tagged quad per key, sorts, and reads the names back
 * through commands, indices and vertices. The list must be filled first, then sorted and batched,
 * before its commands are read. The list belongs to the fixture, so a test can look at the
 * commands after the helper returns.
 */
#include "platform/render/DrawList.h"
#include "platform/render/SortingLayers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rimshot {
namespace {

// Each quad carries its name's index in uv.x, so the drawn order can be read back from the indices.
struct Submission {
    std::string name;
    DrawKey key;
};

std::vector<std::string> DrawnOrder(const std::vector<Submission>& submissions, DrawList& list) {
    list.Clear();
    for (size_t i = 0; i < submissions.size(); ++i) {
        list.Begin(submissions[i].key);
        // The four corners coincide, since nothing is rendered and only the tag in uv.x matters.
        const DrawVertex v{{0, 0, 0}, {static_cast<float>(i), 0}, {1, 1, 1, 1}};
        list.AddQuad(v, v, v, v);
    }
    list.SortAndBatch();
    std::vector<std::string> order;
    for (const DrawCommand& command : list.Commands()) {
        // A quad takes six indices, so stepping by six meets each quad once: a merged command with
        // 12 indices yields two names. The first index of each six leads to a vertex with that
        // quad's tag.
        for (uint32_t i = 0; i < command.indexCount; i += 6) {
            const uint32_t vertex = list.Indices()[command.firstIndex + i];
            order.push_back(submissions[static_cast<size_t>(list.Vertices()[vertex].uv.x)].name);
        }
    }
    return order;
}

// The layer is an index as SortingLayers::Index returns it; material and mask keep the defaults of
// DrawKey.
DrawKey Key(int layer, int order, DrawPass pass = DrawPass::World, const Texture* texture = nullptr) {
    DrawKey key;
    key.sortingLayer = layer;
    key.sortingOrder = order;
    key.pass = pass;
    key.texture = texture;
    return key;
}

class DrawOrder : public ::testing::Test {
protected:
    void SetUp() override { SortingLayers::Set({"Default", "Back", "Front"}); }
    // The layer names are shared by the whole process, so they are put back for the tests that
    // follow.
    void TearDown() override { SortingLayers::Set({"Default"}); }
    DrawList list;
};

// Each rule must beat the ones after it: "background" comes first despite the front layer and
// order 9, "default" with order 100 still precedes the back layer, and "front" with order −5
// follows "back+1". The two "back0" entries tie and keep their submission order.
TEST_F(DrawOrder, SortsByPassThenLayerThenOrderThenSubmission) {
    const int back = SortingLayers::Index("Back");
    const int front = SortingLayers::Index("Front");
    const Image pixel(1, 1);
    const Texture a(pixel);
    const Texture b(pixel);
    // Textures differ so that nothing merges and every submission stays its own command.
    const std::vector<Submission> submissions{
        {"overlay", Key(0, 0, DrawPass::Overlay, &a)},
        {"front", Key(front, -5, DrawPass::World, &a)},
        {"back+1", Key(back, 1, DrawPass::World, &a)},
        {"back0 first", Key(back, 0, DrawPass::World, &a)},
        {"back0 second", Key(back, 0, DrawPass::World, &b)},
        {"background", Key(front, 9, DrawPass::Background, &b)},
        {"default", Key(0, 100, DrawPass::World, &b)},
    };
    EXPECT_EQ(DrawnOrder(submissions, list),
              (std::vector<std::string>{"background", "default", "back0 first", "back0 second", "back+1",
                                        "front", "overlay"}));
}

TEST_F(DrawOrder, EqualKeysThatEndUpSideBySideBecomeOneDraw) {
    const int back = SortingLayers::Index("Back");
    const int front = SortingLayers::Index("Front");
    // Submitted interleaved; sorting brings the two "back" runs together.
    DrawnOrder({{"b1", Key(back, 0)}, {"f", Key(front, 0)}, {"b2", Key(back, 0)}}, list);
    // An assertion, because the lines below index into the commands.
    ASSERT_EQ(list.Commands().size(), 2u);
    EXPECT_EQ(list.Commands()[0].key.sortingLayer, back);
    // Two quads of six indices each, b1 and b2.
    EXPECT_EQ(list.Commands()[0].indexCount, 12u);
    EXPECT_EQ(list.Commands()[1].indexCount, 6u);
}

// All five share pass, layer and order, so they stay as submitted. "plain again" has the same key
// as "plain" but the other three lie between them, and joining the two would change the drawing
// order.
TEST_F(DrawOrder, KeysThatDifferInAnythingStayApart) {
    const Image pixel(1, 1);
    const Texture texture(pixel);
    const Material material;
    DrawKey masked = Key(0, 0);
    masked.mask = MaskMode::InsideMask;
    DrawKey withMaterial = Key(0, 0);
    withMaterial.material = &material;
    DrawnOrder({{"plain", Key(0, 0)},
                {"textured", Key(0, 0, DrawPass::World, &texture)},
                {"masked", masked},
                {"material", withMaterial},
                {"plain again", Key(0, 0)}},
               list);
    EXPECT_EQ(list.Commands().size(), 5u);
}

TEST_F(DrawOrder, AnEmptyRunDrawsNothing) {
    list.Begin(Key(0, 0));
    list.SortAndBatch();
    EXPECT_TRUE(list.Commands().empty());
}

} // namespace
} // namespace rimshot
