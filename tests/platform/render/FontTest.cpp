/*
 * Checks loading a font, its metrics, atlas and kerning, and how text is measured and laid out as
 * quads. Most tests use the default font and derive expected positions from its own glyphs and
 * advances, so few numbers depend on the font's design. Layout tests append text to a draw list
 * and read the quads back as boxes. Glyph quads are larger than the ink by a distance margin,
 * which tests about ink subtract. The last tests cover files that can't be loaded.
 */
#include "platform/render/Font.h"

#include "support/LogCapture.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace rimshot {
namespace {

// For lengths at size 1; tests that scale the text compare with a looser 1e-3.
constexpr float tolerance = 1e-4f;

// Returns a usable font even when the default one is missing, so that a test reports failures
// rather than dereferencing null.
const Font& DefaultFont() {
    const std::shared_ptr<Font>& font = Font::Default();
    if (!font) {
        // Records the failure and goes on; a fatal assertion would need a function that returns
        // nothing.
        ADD_FAILURE() << "Quicksand is missing (Debian package fonts-quicksand)";
        // Static, so the returned reference stays valid after the call.
        static const Font empty;
        return empty;
    }
    return *font;
}

// A missing glyph counts as 0, so a test fails on its numbers instead of crashing.
float Advance(char32_t codepoint) {
    const Glyph* glyph = DefaultFont().Find(codepoint);
    return glyph != nullptr ? glyph->advance : 0.0f;
}

struct QuadBox {
    glm::vec2 min;
    glm::vec2 max;
};

// The boxes of the quads AppendText wrote, in order (each quad is four vertices).
std::vector<QuadBox> QuadBoxes(const DrawList& list) {
    std::vector<QuadBox> boxes;
    const auto& vertices = list.Vertices();
    // Looks ahead to the fourth corner, so an incomplete group at the end is left out and an empty
    // list gives no boxes.
    for (size_t i = 0; i + 3 < vertices.size(); i += 4) {
        // Starts at the first corner and grows over the other three, so the corner order doesn't
        // matter.
        QuadBox box{glm::vec2(vertices[i].position), glm::vec2(vertices[i].position)};
        for (size_t corner = 1; corner < 4; ++corner) {
            box.min = glm::min(box.min, glm::vec2(vertices[i + corner].position));
            box.max = glm::max(box.max, glm::vec2(vertices[i + corner].position));
        }
        boxes.push_back(box);
    }
    return boxes;
}

// Reads the one texel that holds the point, without smoothing. Both coordinates must be below 1:
// exactly 1 would give an index one past the last texel.
float AtlasAlpha(const Font& font, glm::vec2 uv) {
    const Image& atlas = font.Atlas()->GetImage();
    return atlas.At(static_cast<int>(uv.x * atlas.width), static_cast<int>(uv.y * atlas.height)).a;
}

bool IsPowerOfTwo(int value) {
    // A power of two has a single bit set, and subtracting one flips it and the bits below: 64 &
    // 63 is 0, but 96 & 95 is 64. The first condition keeps out 0, which would pass the second.
    return value > 0 && (value & (value - 1)) == 0;
}

TEST(FontTest, DefaultLoadsOnceWithAPowerOfTwoAtlasAndSaneMetrics) {
    const std::shared_ptr<Font>& font = Font::Default();
    ASSERT_NE(font, nullptr);
    // The same object both times, so the font isn't loaded again for each call.
    EXPECT_EQ(font.get(), Font::Default().get());
    ASSERT_NE(font->Atlas(), nullptr);
    EXPECT_TRUE(IsPowerOfTwo(font->Atlas()->Width()));
    EXPECT_TRUE(IsPowerOfTwo(font->Atlas()->Height()));
    EXPECT_TRUE(font->Atlas()->Smooth());
    EXPECT_GT(font->Ascent(), 0.5f);
    EXPECT_LT(font->Descent(), 0.0f);
    // The descent is negative, so subtracting it adds the part below the baseline; lines at this
    // distance don't overlap.
    EXPECT_GE(font->LineHeight(), font->Ascent() - font->Descent());
    // 6 / 48 is 0.125, the margin that other tests take off each side of a glyph's quad.
    EXPECT_NEAR(font->DistanceRange(), 6.0f / 48.0f, tolerance);
}

TEST(FontTest, BakesPrintableAsciiAndLatin1) {
    const Font& font = DefaultFont();
    // Includes both ends of the baked ranges, the space and '~', then U+00A0 and U+00FF.
    for (char32_t codepoint : {U' ', U'A', U'z', U'~', U'\u00A0', U'\u00E9', U'\u00FF'}) {
        EXPECT_NE(font.Find(codepoint), nullptr) << static_cast<unsigned>(codepoint);
    }
    // Codepoints outside them: tab, U+007F, U+0100 just past the end, and a Chinese character.
    // Find returns null for these and leaves the fallback to its caller.
    for (char32_t codepoint : {U'\t', U'\u007F', U'\u0100', U'\u4E2D'}) {
        EXPECT_EQ(font.Find(codepoint), nullptr) << static_cast<unsigned>(codepoint);
    }
    const Glyph* a = font.Find(U'A');
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->advance, 0.0f);
    EXPECT_GT(a->size.x, 0.0f);
    // The rect holds its lower corner in x and y and its upper corner in z and w.
    EXPECT_LT(a->uvRect.x, a->uvRect.z);
    EXPECT_LT(a->uvRect.y, a->uvRect.w);
    EXPECT_GE(a->uvRect.x, 0.0f);
    EXPECT_LE(a->uvRect.w, 1.0f);
}

// The ink of a glyph is its quad less the distance margin on each side.
struct InkCase {
    // Also becomes the test's name, where a hyphen sign isn't allowed; hence the word "Hyphen".
    const char* name;
    char32_t codepoint;
    float minBottom;
    float maxBottom;
    float minTop;
    float maxTop;
};

class GlyphPlacementTest : public ::testing::TestWithParam<InkCase> {};

// Heights are measured from the baseline at size 1. The ranges are wide enough for the letter's
// general shape: they tell a letter that stands, hangs or floats from a misplaced one.
TEST_P(GlyphPlacementTest, InkSitsWhereTheLetterBelongs) {
    const Font& font = DefaultFont();
    const InkCase& sample = GetParam();
    const Glyph* glyph = font.Find(sample.codepoint);
    ASSERT_NE(glyph, nullptr);
    // A quad that starts at −0.125 with a margin of 0.125 has its ink starting at 0, on the
    // baseline.
    const float inkBottom = glyph->offset.y + font.DistanceRange();
    const float inkTop = glyph->offset.y + glyph->size.y - font.DistanceRange();
    EXPECT_GE(inkBottom, sample.minBottom);
    EXPECT_LE(inkBottom, sample.maxBottom);
    EXPECT_GE(inkTop, sample.minTop);
    EXPECT_LE(inkTop, sample.maxTop);
}

INSTANTIATE_TEST_SUITE_P(Letters, GlyphPlacementTest,
                         ::testing::Values(InkCase{"A", U'A', -0.04f, 0.04f, 0.6f, 0.8f}, // on the baseline
                                           InkCase{"g", U'g', -0.4f, -0.15f, 0.4f, 0.6f}, // hangs below it
                                           InkCase{"Hyphen", U'-', 0.15f, 0.4f, 0.2f,
                                                   0.45f}), // floats above it
                         [](const auto& info) { return std::string(info.param.name); });

// Row 0 of the atlas is at the bottom: a 'T' keeps its bar at the top of its rect.
TEST(FontTest, AtlasGlyphsAreUprightWithTheDistanceInAlpha) {
    const Font& font = DefaultFont();
    const Glyph* t = font.Find(U'T');
    ASSERT_NE(t, nullptr);
    const glm::vec4 uv = t->uvRect;
    // Turns the margin into a share of the quad's height and then into atlas coordinates. One and
    // a half margins reach past the empty border and half a margin into the ink, so the point lies
    // within the bar.
    const float inset = font.DistanceRange() / t->size.y * (uv.w - uv.y) * 1.5f;
    // A quarter of the way across hits the left arm of the 'T' and misses the stem in the middle.
    const float barU = uv.x + (uv.z - uv.x) * 0.25f;
    // Alpha rises towards the inside of the shape: high in the bar, low beside the foot of the
    // stem. An upside-down glyph would swap the two.
    EXPECT_GT(AtlasAlpha(font, {barU, uv.w - inset}), 0.6f);
    EXPECT_LT(AtlasAlpha(font, {barU, uv.y + inset}), 0.4f);
    const glm::vec4 texel = font.Atlas()->GetImage().At(0, 0);
    // The colors are white and the distance is in alpha, so the vertex color alone can tint the
    // text.
    EXPECT_EQ(glm::vec3(texel), glm::vec3(1.0f));
}

// Gives the two codepoints next to the text, so that decoding is checked too: the last pair has
// three bytes but two characters.
struct WidthCase {
    const char* text;
    char32_t first;
    char32_t second;
};

class MeasureWidthTest : public ::testing::TestWithParam<WidthCase> {};

// The kerning between the two letters counts once, and a line's last letter still contributes its
// full advance.
TEST_P(MeasureWidthTest, SumsAdvancesAndKerning) {
    const Font& font = DefaultFont();
    const WidthCase& sample = GetParam();
    const float expected =
        Advance(sample.first) + Advance(sample.second) + font.Kerning(sample.first, sample.second);
    EXPECT_NEAR(font.MeasureWidth(sample.text), expected, tolerance);
}

INSTANTIATE_TEST_SUITE_P(Pairs, MeasureWidthTest,
                         ::testing::Values(WidthCase{"AA", U'A', U'A'}, WidthCase{"AV", U'A', U'V'},
                                           WidthCase{"To", U'T', U'o'},
                                           WidthCase{"\xC3\xA9t", U'\u00E9', U't'}),
                         [](const auto& info) { return "Pair" + std::to_string(info.index); });

TEST(FontTest, KernsTightPairs) {
    EXPECT_LT(DefaultFont().Kerning(U'A', U'V'), 0.0f);
    // A pair with a codepoint the font lacks has no adjustment at all, so this compares exactly.
    EXPECT_EQ(DefaultFont().Kerning(U'A', U'\u4E2D'), 0.0f);
}

// Each unreadable or unbaked character must count as one question mark, whatever its length: four
// bytes of an emoji give one, not four. The same holds for a first byte whose second is missing.
TEST(FontTest, DecodesUtf8AndShowsUnknownCodepointsAsQuestionMarks) {
    const Font& font = DefaultFont();
    EXPECT_NEAR(font.MeasureWidth("\xC3\xA9"), Advance(U'\u00E9'), tolerance);        // é, two bytes
    EXPECT_NEAR(font.MeasureWidth("\xE4\xB8\xAD"), Advance(U'?'), tolerance);         // a CJK character
    EXPECT_NEAR(font.MeasureWidth("\xF0\x9F\x98\x80"), Advance(U'?'), tolerance);     // an emoji, four bytes
    EXPECT_NEAR(font.MeasureWidth("\xC3"), Advance(U'?'), tolerance);                 // cut short
    EXPECT_NEAR(font.MeasureWidth("ab\ncdef"), font.MeasureWidth("cdef"), tolerance); // the widest line
}

TEST(FontTest, AppendTextWritesOneQuadPerVisibleGlyph) {
    const Font& font = DefaultFont();
    DrawList list;
    AppendText(font, "Hi\nthere", {}, list);
    // Two letters and five make seven quads, each with four vertices and six indices; the line
    // break makes none.
    EXPECT_EQ(list.Vertices().size(), 28u);
    EXPECT_EQ(list.Indices().size(), 42u);

    // AppendText adds to what the list already holds, so the first text must go.
    list.Clear();
    TextPlacement left;
    left.align = TextAlign::Left;
    AppendText(font, "a b", left, list);
    const std::vector<QuadBox> quads = QuadBoxes(list);
    // The space moves the following letter but has no quad of its own, which makes 'b' the second
    // box.
    ASSERT_EQ(quads.size(), 2u);
    // The pen's position at 'b': the advances of 'a' and the space, plus the kerning on both sides
    // of the space.
    const float gap = Advance(U'a') + Advance(U' ') + font.Kerning(U'a', U' ') + font.Kerning(U' ', U'b');
    const Glyph* b = font.Find(U'b');
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(quads[1].min.x, gap + b->offset.x, tolerance);
}

TEST(FontTest, QuadsCarryTheGlyphsUvAndThePlacementsColor) {
    const Font& font = DefaultFont();
    TextPlacement placement;
    placement.color = {0.2f, 0.4f, 0.6f, 0.8f};
    DrawList list;
    AppendText(font, "H", placement, list);
    ASSERT_EQ(list.Vertices().size(), 4u);
    const glm::vec4 uv = font.Find(U'H')->uvRect;
    // Texture corners run in the same order as the positions; another order would mirror or turn
    // the glyph.
    const std::vector<glm::vec2> expected{{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(list.Vertices()[i].uv, expected[i]) << i;
        EXPECT_EQ(list.Vertices()[i].color, placement.color) << i;
    }
    // Corners in the draw list's order: bottom left, bottom right, top right, top left.
    EXPECT_LT(list.Vertices()[0].position.x, list.Vertices()[1].position.x);
    EXPECT_LT(list.Vertices()[1].position.y, list.Vertices()[2].position.y);
}

// Lays out the same text twice, once plainly and once placed, and maps each plain vertex by hand.
// The size must act before the transform; otherwise the shift by (10, −4, 1) would be scaled too.
TEST(FontTest, SizeScalesAndTransformMovesEveryVertex) {
    const Font& font = DefaultFont();
    DrawList plain;
    const Bounds plainBounds = AppendText(font, "Rim\nshot", {}, plain);

    TextPlacement placed;
    placed.size = 2.5f;
    placed.transform =
        glm::rotate(glm::translate(glm::mat4(1.0f), {10.0f, -4.0f, 1.0f}), 0.5f, {0.0f, 0.0f, 1.0f});
    DrawList moved;
    const Bounds bounds = AppendText(font, "Rim\nshot", placed, moved);

    // The vertices are compared pairwise below, so both lists must be of equal length.
    ASSERT_EQ(moved.Vertices().size(), plain.Vertices().size());
    for (size_t i = 0; i < moved.Vertices().size(); ++i) {
        const glm::vec4 expected = placed.transform * glm::vec4(plain.Vertices()[i].position * 2.5f, 1.0f);
        EXPECT_NEAR(moved.Vertices()[i].position.x, expected.x, 1e-3f) << i;
        EXPECT_NEAR(moved.Vertices()[i].position.y, expected.y, 1e-3f) << i;
        EXPECT_NEAR(moved.Vertices()[i].position.z, expected.z, 1e-3f) << i;
    }
    // Bounds stay in text units: scaled by the size, untouched by the transform.
    EXPECT_NEAR(bounds.Size().x, plainBounds.Size().x * 2.5f, 1e-3f);
    // The rotation by 0.5 radians would change this height if the transform were applied to the
    // bounds.
    EXPECT_NEAR(bounds.Size().y, plainBounds.Size().y * 2.5f, 1e-3f);
}

// Supplies readable parts for the generated test names.
std::string AlignName(TextAlign align) {
    switch (align) {
    case TextAlign::Left:
        return "Left";
    case TextAlign::Center:
        return "Center";
    case TextAlign::Right:
        return "Right";
    }
    return "Unknown";
}

// Each line is aligned by itself: where it starts, given its own width and the box's.
struct AlignCase {
    TextAlign align;
    float boxWidth;
    // A plain function pointer; the lambdas in the cases convert to it because they capture
    // nothing.
    float (*lineStart)(float lineWidth, float boxWidth);
};

class HorizontalAlignTest : public ::testing::TestWithParam<AlignCase> {};

// Uses left-aligned text without a box, whose lines start at 0, as the reference. Each glyph must
// then be moved by exactly its line's start, with its height unchanged.
TEST_P(HorizontalAlignTest, PlacesEachLineAndTheBounds) {
    const Font& font = DefaultFont();
    const AlignCase& sample = GetParam();
    TextPlacement leftAtZero;
    leftAtZero.align = TextAlign::Left;
    DrawList reference;
    AppendText(font, "Hi\nthere", leftAtZero, reference);

    TextPlacement placement;
    placement.align = sample.align;
    // The box is centred on the origin: with width 10 a left-aligned line starts at −5 and a
    // right-aligned one ends at 5. A width of 0 aligns about the origin instead. Centred lines
    // come out the same either way.
    placement.boxSize = {sample.boxWidth, 0.0f};
    DrawList list;
    const Bounds bounds = AppendText(font, "Hi\nthere", placement, list);

    const std::vector<QuadBox> expected = QuadBoxes(reference);
    const std::vector<QuadBox> actual = QuadBoxes(list);
    ASSERT_EQ(actual.size(), 7u);
    const float widths[] = {font.MeasureWidth("Hi"), font.MeasureWidth("there")};
    for (size_t i = 0; i < actual.size(); ++i) {
        // The first two quads are "Hi" and the other five "there", so the index tells which line's
        // width applies.
        const float shift = sample.lineStart(widths[i < 2 ? 0 : 1], sample.boxWidth);
        EXPECT_NEAR(actual[i].min.x, expected[i].min.x + shift, tolerance) << i;
        EXPECT_NEAR(actual[i].max.x, expected[i].max.x + shift, tolerance) << i;
        EXPECT_NEAR(actual[i].min.y, expected[i].min.y, tolerance) << i;
    }
    const float widest = std::max(widths[0], widths[1]);
    // The bounds enclose both lines, so their left side is the smaller of the two starts; for
    // right alignment that is the wider line's.
    const float left =
        std::min(sample.lineStart(widths[0], sample.boxWidth), sample.lineStart(widths[1], sample.boxWidth));
    EXPECT_NEAR(bounds.min.x, left, tolerance);
    // In all three alignments no line ends further right than the widest one.
    EXPECT_NEAR(bounds.max.x, sample.lineStart(widest, sample.boxWidth) + widest, tolerance);
}

INSTANTIATE_TEST_SUITE_P(
    Aligns, HorizontalAlignTest,
    ::testing::Values(AlignCase{TextAlign::Left, 0.0f, [](float, float) { return 0.0f; }},
                      AlignCase{TextAlign::Center, 0.0f, [](float width, float) { return -width / 2; }},
                      AlignCase{TextAlign::Right, 0.0f, [](float width, float) { return -width; }},
                      AlignCase{TextAlign::Left, 10.0f, [](float, float box) { return -box / 2; }},
                      AlignCase{TextAlign::Center, 10.0f, [](float width, float) { return -width / 2; }},
                      AlignCase{TextAlign::Right, 10.0f,
                                [](float width, float box) { return box / 2 - width; }}),
    [](const auto& info) {
        // The width is part of the name because each alignment occurs twice and test names must be
        // unique.
        return AlignName(info.param.align) + (info.param.boxWidth > 0 ? "InBox" : "AboutOrigin");
    });

struct VerticalCase {
    TextVerticalAlign align;
    float boxHeight;
    // Each case knows just one side of the block; the other depends on the font and is computed in
    // the test.
    float expectedTop;    // NaN: not checked
    float expectedBottom; // NaN: not checked
};

class VerticalAlignTest : public ::testing::TestWithParam<VerticalCase> {};

TEST_P(VerticalAlignTest, PlacesTheBlock) {
    const Font& font = DefaultFont();
    const VerticalCase& sample = GetParam();
    TextPlacement placement;
    placement.size = 2.0f;
    placement.verticalAlign = sample.align;
    placement.boxSize = {0.0f, sample.boxHeight};
    DrawList list;
    const Bounds bounds = AppendText(font, "Hi\nthere\ngo", placement, list);

    // From the ascent of the first line to the descent of the last, with one line height for each
    // of the two steps between three lines, all doubled by the size.
    const float blockHeight = 2.0f * (font.Ascent() - font.Descent() + 2 * font.LineHeight());
    EXPECT_NEAR(bounds.Size().y, blockHeight, 1e-3f);
    // When only the bottom is known, adding the block's height gives the top.
    const float top =
        std::isnan(sample.expectedTop) ? sample.expectedBottom + blockHeight : sample.expectedTop;
    EXPECT_NEAR(bounds.max.y, top, 1e-3f);
    // The glyphs' ink stays inside the block.
    const float margin = font.DistanceRange() * placement.size;
    for (const QuadBox& quad : QuadBoxes(list)) {
        EXPECT_LE(quad.max.y - margin, bounds.max.y + 1e-3f);
        EXPECT_GE(quad.min.y + margin, bounds.min.y - 1e-3f);
    }
}

// Not a number can't be mistaken for a position, as 0 could, but it equals nothing, not even
// itself, so the test must use isnan.
constexpr float unset = std::numeric_limits<float>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Aligns, VerticalAlignTest,
                         ::testing::Values(VerticalCase{TextVerticalAlign::Top, 0.0f, 0.0f, unset},
                                           VerticalCase{TextVerticalAlign::Bottom, 0.0f, unset, 0.0f},
                                           VerticalCase{TextVerticalAlign::Top, 20.0f, 10.0f, unset},
                                           VerticalCase{TextVerticalAlign::Bottom, 20.0f, unset, -10.0f}),
                         [](const auto& info) {
                             // With the box suffix this gives four distinct names for the four
                             // cases.
                             return std::string(info.param.align == TextVerticalAlign::Top ? "Top"
                                                                                           : "Bottom") +
                                    (info.param.boxHeight > 0 ? "InBox" : "AboutOrigin");
                         });

// The box is centred on the origin, so the block's middle lies at 0 whatever the box's height; no
// font metrics are needed.
TEST(FontTest, MiddleCentresTheBlockWithOrWithoutABox) {
    const Font& font = DefaultFont();
    for (float boxHeight : {0.0f, 20.0f}) {
        TextPlacement placement;
        placement.verticalAlign = TextVerticalAlign::Middle;
        placement.boxSize = {0.0f, boxHeight};
        DrawList list;
        const Bounds bounds = AppendText(font, "Hi\nthere", placement, list);
        EXPECT_NEAR(bounds.Center().y, 0.0f, tolerance) << boxHeight;
    }
}

TEST(FontTest, MissingFileLoadsNullAndLogsAnError) {
    // Must exist before the load, so that the error is caught when it is logged.
    testing::LogCapture capture;
    EXPECT_EQ(Font::Load("/nonexistent/NoSuchFont.ttf"), nullptr);
    // Exactly one error, and it must name the file so that the reader of the log can find the
    // cause.
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_TRUE(capture.Contains("NoSuchFont.ttf"));
}

TEST(FontTest, FileThatIsNoFontLoadsNullAndLogsAnError) {
    // Named for this process: other runs of the tests may share the folder.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("rimshot-not-a-font-" + std::to_string(getpid()) + ".ttf");
    {
        // The inner block closes the stream, so the text is on disk before the font is loaded from
        // it.
        std::ofstream stream(file, std::ios::binary);
        stream << "this is not a font file, just some text to fail the header check";
    }
    testing::LogCapture capture;
    // Here the file can be read but its content is refused, which must end the same way as a
    // missing file: null and one error.
    EXPECT_EQ(Font::Load(file), nullptr);
    EXPECT_EQ(capture.Errors().size(), 1u);
    // The checks above are not fatal, so a failing one doesn't skip this and leave the file
    // behind.
    std::filesystem::remove(file);
}

} // namespace
} // namespace rimshot
