#pragma once

#include "platform/render/Image.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>
#include <string>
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

// All that baking a font makes: the glyphs, the kerning between every two of them, the vertical
// metrics and the distance-field atlas (white, the distance in alpha).
struct BakedFont {
    std::vector<Glyph> glyphs;  // sorted by codepoint
    std::vector<float> kerning; // glyphs.size() squared: row = left glyph, column = right glyph
    Image atlas;
    float ascent = 0.8f;
    float descent = -0.2f;
    float lineHeight = 1.2f;
    float distanceRange = 0.1f;
};

// A bake as kept in a file, so that a later start need not bake again: `key` names what it was baked
// from (the font file's bytes and the bake's settings), every number is kept bit for bit.
std::string EncodeBakedFont(uint64_t key, const BakedFont& font);
// The bake kept in the bytes; nothing when they were made from anything else than `key`, or are damaged.
std::optional<BakedFont> DecodeBakedFont(std::string_view bytes, uint64_t key);

} // namespace rimshot
