#pragma once

#include "platform/render/BakedFont.h"
#include "platform/render/Bounds.h"
#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rimshot {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

// A font rendered once into a signed-distance atlas (crisp at every size): printable ASCII and Latin-1.
// Fonts are shared and live as long as someone holds them.
class Font {
public:
    // Loads a TrueType file; null (and a logged error) when it cannot be read.
    static std::shared_ptr<Font> Load(const std::filesystem::path& file);
    // The same, kept baked in `cacheFolder` (when it is a folder): a later load of the same file with
    // the same bake reads the bake back instead of baking again; a stale or damaged copy is baked and
    // written again.
    static std::shared_ptr<Font> Load(const std::filesystem::path& file,
                                      const std::filesystem::path& cacheFolder);
    // Quicksand (Bold), loaded once; null when the font package is missing. Waits for a bake that
    // StartLoadingDefault began.
    static const std::shared_ptr<Font>& Default();
    // Begins loading the default font on a thread of its own, so that start-up goes on meanwhile; its bake
    // is kept in `cacheFolder` (see Load). Calls after the first change nothing.
    static void StartLoadingDefault(const std::filesystem::path& cacheFolder);
    // The name of a font's kept bake in the cache folder.
    static std::string CacheFileName(const std::filesystem::path& file);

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
