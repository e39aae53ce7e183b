/*
 * Turns a baked font into one string of bytes and back. Encoding writes a header, the glyph
 * records, the kerning table and one alpha byte per texel through Writer; decoding takes them in
 * the same order through Reader and gives up at the first thing that does not fit. Numbers are
 * copied as they lie in memory, so the bytes follow the machine's byte order. A change to the
 * order or the fields must be made on both sides, with a new kFormatVersion so that older bytes
 * are turned down.
 */
#include "platform/render/BakedFont.h"

#include <cstring>
#include <type_traits>

namespace rimshot {

namespace {

constexpr char kMagic[4] = {'R', 'S', 'F', 'B'};
constexpr uint32_t kFormatVersion = 1;
// Larger atlases than this are not what any bake of ours makes: such a file is damaged.
constexpr int32_t kMostAtlasSide = 8192;
constexpr uint32_t kMostGlyphs = 65536;

class Writer {
public:
    template <class T>
    void Put(const T& value) {
        // Raw bytes are only a faithful copy for such types; one holding a pointer would still
        // compile, but its address means nothing in a later run.
        static_assert(std::is_trivially_copyable_v<T>);
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    void PutBytes(const void* data, size_t size) { bytes.append(static_cast<const char*>(data), size); }
    std::string Take() { return std::move(bytes); }

private:
    std::string bytes;
};

// Reads in order; once anything is missing every later read fails too.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes(bytes) {}

    template <class T>
    bool Get(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        return GetBytes(&value, sizeof value);
    }
    bool GetBytes(void* data, size_t size) {
        // `at` never passes the size, so the subtraction cannot wrap, whereas `at + size` could
        // for a huge size.
        if (failed || bytes.size() - at < size) {
            failed = true;
            return false;
        }
        std::memcpy(data, bytes.data() + at, size);
        at += size;
        return true;
    }
    bool AtEnd() const { return !failed && at == bytes.size(); }

private:
    std::string_view bytes;
    size_t at = 0;
    bool failed = false;
};

// Written field by field, so no struct padding gets into the bytes: 4 + 16 + 8 + 8 + 4 = 40 per
// glyph. GetGlyph must read the same order.
void PutGlyph(Writer& out, const Glyph& glyph) {
    out.Put(static_cast<uint32_t>(glyph.codepoint));
    out.Put(glyph.uvRect);
    out.Put(glyph.offset);
    out.Put(glyph.size);
    out.Put(glyph.advance);
}

bool GetGlyph(Reader& in, Glyph& glyph) {
    uint32_t codepoint = 0;
    const bool read = in.Get(codepoint) && in.Get(glyph.uvRect) && in.Get(glyph.offset) &&
                      in.Get(glyph.size) && in.Get(glyph.advance);
    glyph.codepoint = static_cast<char32_t>(codepoint);
    return read;
}

bool SortedByCodepoint(const std::vector<Glyph>& glyphs) {
    for (size_t i = 1; i < glyphs.size(); ++i) {
        // Equal neighbours fail too, so a codepoint cannot appear twice.
        if (glyphs[i - 1].codepoint >= glyphs[i].codepoint) {
            return false;
        }
    }
    return true;
}

} // namespace

// Only the atlas's alpha is kept: the rest of every texel is white.
std::string EncodeBakedFont(uint64_t key, const BakedFont& font) {
    Writer out;
    out.PutBytes(kMagic, sizeof kMagic);
    out.Put(kFormatVersion);
    out.Put(key);
    out.Put(static_cast<int32_t>(font.atlas.width));
    out.Put(static_cast<int32_t>(font.atlas.height));
    out.Put(static_cast<uint32_t>(font.glyphs.size()));
    out.Put(font.ascent);
    out.Put(font.descent);
    out.Put(font.lineHeight);
    out.Put(font.distanceRange);
    for (const Glyph& glyph : font.glyphs) {
        PutGlyph(out, glyph);
    }
    // The table's length is not stored. The decoder derives it from the glyph count, 3 glyphs
    // giving 9 floats, so any other length here makes the bytes undecodable.
    out.PutBytes(font.kerning.data(), font.kerning.size() * sizeof(float));
    for (size_t i = 3; i < font.atlas.pixels.size(); i += 4) {
        out.Put(font.atlas.pixels[i]);
    }
    return out.Take();
}

std::optional<BakedFont> DecodeBakedFont(std::string_view bytes, uint64_t key) {
    Reader in(bytes);
    char magic[sizeof kMagic] = {};
    uint32_t version = 0;
    uint64_t madeFrom = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t glyphCount = 0;
    BakedFont font;
    if (!in.GetBytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof kMagic) != 0 ||
        !in.Get(version) || version != kFormatVersion || !in.Get(madeFrom) || madeFrom != key ||
        !in.Get(width) || !in.Get(height) || !in.Get(glyphCount) || !in.Get(font.ascent) ||
        !in.Get(font.descent) || !in.Get(font.lineHeight) || !in.Get(font.distanceRange)) {
        return std::nullopt;
    }
    // Checked before anything is sized from these numbers; a negative side would turn into a huge
    // size_t.
    if (width <= 0 || height <= 0 || width > kMostAtlasSide || height > kMostAtlasSide ||
        glyphCount > kMostGlyphs) {
        return std::nullopt;
    }
    font.glyphs.resize(glyphCount);
    for (Glyph& glyph : font.glyphs) {
        if (!GetGlyph(in, glyph)) {
            return std::nullopt;
        }
    }
    // Widened before multiplying: 65536 glyphs squared would wrap to 0 in 32 bits.
    font.kerning.resize(static_cast<size_t>(glyphCount) * glyphCount);
    std::vector<uint8_t> alpha(static_cast<size_t>(width) * height);
    // Bytes left over after the alpha also refuse the file, since the counts then do not describe
    // it.
    if (!in.GetBytes(font.kerning.data(), font.kerning.size() * sizeof(float)) ||
        !in.GetBytes(alpha.data(), alpha.size()) || !in.AtEnd() || !SortedByCodepoint(font.glyphs)) {
        return std::nullopt;
    }
    font.atlas = Image(width, height);
    for (size_t texel = 0; texel < alpha.size(); ++texel) {
        uint8_t* pixel = &font.atlas.pixels[texel * 4];
        pixel[0] = pixel[1] = pixel[2] = 255;
        pixel[3] = alpha[texel];
    }
    return font;
}

} // namespace rimshot
