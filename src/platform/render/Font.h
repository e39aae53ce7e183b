#pragma once

#include "platform/render/Bounds.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace rimshot {

// One glyph of a font's atlas. Measures are in em (1 = the font's size).
struct Glyph {
    char32_t codepoint = 0;
    glm::vec4 uvRect{0.0f}; // u0, v0, u1, v1 in the atlas (including the distance-field margin)
    glm::vec2 offset{0.0f}; // from the pen position on the baseline to the quad's bottom left
    glm::vec2 size{0.0f};   // the quad's size
    float advance = 0.0f;   // pen advance
};

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// A font rendered once into a signed-distance atlas (crisp at every size): printable ASCII and Latin-1.
// Fonts are shared and live as long as someone holds them.
class Font {
public:
    // Loads a TrueType file; null (and a logged error) when it cannot be read.
    static std::shared_ptr<Font> Load(const std::filesystem::path& file);
    // Quicksand (Bold), loaded once; null when the font package is missing. Waits for a bake that
    // StartLoadingDefault began.
    static const std::shared_ptr<Font>& Default();
    // Begins baking the default font on a thread of its own, so that start-up goes on meanwhile.
    static void StartLoadingDefault();

    const Glyph* Find(char32_t codepoint) const; // null for a codepoint the font lacks
    float Kerning(char32_t left, char32_t right) const;
    float Ascent() const { return ascent; }
    float Descent() const { return descent; } // negative: below the baseline
    float LineHeight() const { return lineHeight; }
    // How far, in em, the distance field reaches beyond a glyph's edge (for outlines and soft edges).
    float DistanceRange() const { return distanceRange; }
    const std::shared_ptr<Texture>& Atlas() const { return atlas; }

    // Width in em of one line of text (UTF-8), kerning included.
    float MeasureWidth(std::string_view text) const;

private:
    friend struct FontBuilder;
    std::vector<Glyph> glyphs; // sorted by codepoint
    std::vector<float> kerning;
    std::shared_ptr<Texture> atlas;
    float ascent = 0.8f;
    float descent = -0.2f;
    float lineHeight = 1.2f;
    float distanceRange = 0.1f;
};

// Where a block of text goes: its transform (text units to the draw pass's space), the size of an em in
// text units, its alignment about the origin (or within the box when a box is given), its color.
struct TextPlacement {
    glm::mat4 transform{1.0f};
    float size = 1.0f;
    TextAlign align = TextAlign::Center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    glm::vec2 boxSize{0.0f}; // 0: align about the origin; else within a box centred on the origin
    glm::vec4 color{1.0f};
};

// Appends the glyph quads of a text (UTF-8, '\n' breaks lines) to the draw list's current run; the run's
// key should use the font's atlas and a "Text" material. Returns the text's bounds in text units.
Bounds AppendText(const Font& font, std::string_view text, const TextPlacement& placement, DrawList& list);

} // namespace rimshot
