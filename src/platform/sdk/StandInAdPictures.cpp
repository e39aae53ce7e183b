/*
 * Paints three pictures pixel by pixel into an in-memory image and hands each one out as a
 * texture. Each drawing function creates a Painter of the wanted size, calls its shape methods
 * from the back of the picture to the front, and ends with Finish. All shapes, letters included,
 * come down to Plot, which turns the y axis and drops pixels outside the image. Finish moves the
 * image out of the painter, so it has to be the last call.
 */
#include "platform/sdk/StandInAdPictures.h"

#include "platform/render/Image.h"
#include "platform/render/Texture.h"

#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <array>
#include <string_view>

namespace rimshot {

namespace {

constexpr glm::vec4 kBadgeColor{1.0f, 0.82f, 0.15f, 1.0f};
constexpr glm::vec4 kInkColor{0.1f, 0.1f, 0.14f, 1.0f};
constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kBannerColor{0.93f, 0.94f, 0.96f, 1.0f};
constexpr glm::vec4 kSkyTop{0.16f, 0.12f, 0.42f, 1.0f};
constexpr glm::vec4 kSkyBottom{0.05f, 0.32f, 0.55f, 1.0f};
constexpr glm::vec4 kPlatformColor{0.98f, 0.45f, 0.35f, 1.0f};
constexpr glm::vec4 kWireColor{0.95f, 0.95f, 0.7f, 1.0f};
constexpr glm::vec4 kPlayColor{0.22f, 0.78f, 0.4f, 1.0f};

// Each row string in the table has to be this many characters long, because DrawGlyph indexes it
// by column without a length check.
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;

struct Glyph {
    char letter;
    std::array<std::string_view, kGlyphHeight> rows; // top row first; '#' is ink
};

// Only the letters the pictures use.
constexpr std::array kGlyphs = {
    Glyph{'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    Glyph{'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
    Glyph{'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
    Glyph{'I', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"}},
    Glyph{'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
    Glyph{'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
    Glyph{'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
    Glyph{'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
    Glyph{'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
    Glyph{'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
    Glyph{'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
    Glyph{'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
};

// Searches the table linearly and returns a pointer into it, valid for the whole run. A character
// without a glyph, such as a space or a lower-case letter, gives null.
const Glyph* FindGlyph(char letter) {
    const auto found = std::find_if(kGlyphs.begin(), kGlyphs.end(),
                                    [letter](const Glyph& glyph) { return glyph.letter == letter; });
    return found != kGlyphs.end() ? &*found : nullptr;
}

// Draws on an image in coordinates from its top-left corner (the image keeps row 0 at the bottom).
class Painter {
public:
    explicit Painter(glm::ivec2 size) : image(size.x, size.y) {}

    int Width() const { return image.width; }
    int Height() const { return image.height; }

    // Flips y: in an image 100 high, y 0 lands in row 99 and y 99 in row 0. Points outside are
    // ignored, so the shapes may overhang the edges without clipping themselves.
    void Plot(int x, int y, glm::vec4 color) {
        if (x >= 0 && y >= 0 && x < image.width && y < image.height) {
            image.Set(x, image.height - 1 - y, color);
        }
    }

    void Gradient(glm::vec4 top, glm::vec4 bottom) {
        for (int y = 0; y < image.height; ++y) {
            // Runs from 0 in the top row to 1 in the bottom one: at height 360 the last row gives
            // 359 / 359. The max keeps a one-row image from dividing by zero.
            const float t = static_cast<float>(y) / static_cast<float>(std::max(image.height - 1, 1));
            Rect({0, y}, {image.width, 1}, top + (bottom - top) * t);
        }
    }

    // The far edges are exclusive: corner 3 with width 634 fills columns 3 to 636. A zero or
    // negative size draws nothing.
    void Rect(glm::ivec2 corner, glm::ivec2 size, glm::vec4 color) {
        for (int y = corner.y; y < corner.y + size.y; ++y) {
            for (int x = corner.x; x < corner.x + size.x; ++x) {
                Plot(x, y, color);
            }
        }
    }

    // A ring between the two radii (a disc when inner is 0).
    void Ring(glm::vec2 centre, float outer, float inner, glm::vec4 color) {
        // The loops scan the square around the circle, and the distance from each pixel's middle
        // decides. With centre 10 and outer 2, columns 8 to 12 are scanned, but 12 drops out
        // because its middle lies 2.5 away.
        for (int y = static_cast<int>(centre.y - outer); y <= static_cast<int>(centre.y + outer); ++y) {
            for (int x = static_cast<int>(centre.x - outer); x <= static_cast<int>(centre.x + outer); ++x) {
                const float distance = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - centre);
                if (distance <= outer && distance >= inner) {
                    Plot(x, y, color);
                }
            }
        }
    }

    // Block letters with `cell` pixels a dot, centred on the point.
    void Text(std::string_view text, glm::ivec2 centre, int cell, glm::vec4 color) {
        // Each letter takes its five dots and one blank column, and the gap after the last letter
        // is subtracted. "AD" at cell 7 is 2 * 42 - 7 = 77 pixels wide, so it starts 38 left of
        // the centre.
        const int advance = (kGlyphWidth + 1) * cell;
        const int width = static_cast<int>(text.size()) * advance - cell;
        glm::ivec2 origin{centre.x - width / 2, centre.y - kGlyphHeight * cell / 2};
        for (char letter : text) {
            if (const Glyph* glyph = FindGlyph(letter)) {
                DrawGlyph(*glyph, origin, cell, color);
            }
            // Moves on even when no glyph was found, so an unknown character leaves a gap.
            origin.x += advance;
        }
    }

    // The largest dot size at which the text fits the width.
    static int CellToFit(std::string_view text, int width) {
        // "RIMSHOT" is 7 * 6 - 1 = 41 dots wide, so a width of 288 gives cells of 7 pixels. The
        // result is at least 1, so in a very narrow space the text can be wider than asked.
        const int dots = static_cast<int>(text.size()) * (kGlyphWidth + 1) - 1;
        return std::max(width / std::max(dots, 1), 1);
    }

    // A yellow "AD" badge with its top-left corner there.
    void Badge(glm::ivec2 corner, int cell) {
        // The two letters measure 11 by 7 dots, so 15 by 11 cells leave a margin of two dots on
        // every side.
        const glm::ivec2 size{cell * 15, cell * 11};
        Rect(corner, size, kBadgeColor);
        Text("AD", corner + size / 2, cell, kInkColor);
    }

    std::shared_ptr<Texture> Finish() { return std::make_shared<Texture>(std::move(image)); }

private:
    void DrawGlyph(const Glyph& glyph, glm::ivec2 origin, int cell, glm::vec4 color) {
        for (int row = 0; row < kGlyphHeight; ++row) {
            for (int column = 0; column < kGlyphWidth; ++column) {
                if (glyph.rows[row][column] == '#') {
                    Rect(origin + glm::ivec2(column, row) * cell, {cell, cell}, color);
                }
            }
        }
    }

    Image image;
};

} // namespace

std::shared_ptr<Texture> DrawStandInBannerPicture() {
    Painter painter({640, 100});
    painter.Rect({0, 0}, {640, 100}, kInkColor);
    // Inset by 3 pixels on each side, so the ink below remains as a border.
    painter.Rect({3, 3}, {634, 94}, kBannerColor);
    painter.Badge({12, 12}, 7);
    return painter.Finish();
}

std::shared_ptr<Texture> DrawStandInFullScreenPicture() {
    Painter painter({360, 360});
    painter.Rect({0, 0}, {360, 360}, kBadgeColor);
    painter.Text("AD", {180, 180}, 24, kInkColor);
    return painter.Finish();
}

// Everything is placed as a fraction of the size, so the layout follows other sizes and
// proportions. The integer divisions round down.
std::shared_ptr<Texture> DrawStandInHouseAdPicture(glm::ivec2 size) {
    Painter painter(size);
    const float w = static_cast<float>(size.x);
    const float h = static_cast<float>(size.y);
    painter.Gradient(kSkyTop, kSkyBottom);
    const int titleCell = Painter::CellToFit("RIMSHOT", size.x * 4 / 5);
    painter.Text("RIMSHOT", {size.x / 2, size.y * 3 / 10}, titleCell, kWhite);

    // Two platforms joined by a wire, the game's picture in a glance.
    const float radius = std::min(w, h) * 0.09f;
    const glm::vec2 lower{w * 0.32f, h * 0.68f};
    const glm::vec2 upper{w * 0.68f, h * 0.5f};
    // The wire is a row of small discs. On a 360 by 360 picture they are about 0.7 pixels apart
    // with a radius near 3.9, so they merge into a solid line.
    for (float t = 0.0f; t <= 1.0f; t += 0.005f) {
        painter.Ring(lower + (upper - lower) * t, radius * 0.12f, 0.0f, kWireColor);
    }
    // Drawn after the wire to cover it, though its ends still show in the holes, where Ring leaves
    // the pixels alone.
    painter.Ring(lower, radius, radius * 0.55f, kPlatformColor);
    painter.Ring(upper, radius, radius * 0.55f, kPlatformColor);
    // The disc's lower edge is 1.45 - 0.4 = 1.05 radii above the ring's centre, just clear of the
    // ring's top.
    painter.Ring(lower - glm::vec2(0.0f, radius * 1.45f), radius * 0.4f, 0.0f, kWhite);

    const glm::ivec2 playSize{size.x / 2, size.y / 9};
    // Centred across, with a twentieth of the height left below. At 360 by 360 the button is 180
    // by 40 with its corner at 90, 302, and its text gets cells of 108 / 23 = 4 pixels.
    const glm::ivec2 playCorner{(size.x - playSize.x) / 2, size.y - playSize.y - size.y / 20};
    painter.Rect(playCorner, playSize, kPlayColor);
    painter.Text("PLAY", playCorner + playSize / 2, Painter::CellToFit("PLAY", playSize.x * 3 / 5), kWhite);

    // Drawn last so that nothing covers it. The minimum cell of 2 keeps the badge at least 30 by
    // 22 pixels on small pictures.
    painter.Badge({size.x / 30, size.x / 30}, std::max(size.x / 60, 2));
    return painter.Finish();
}

} // namespace rimshot
