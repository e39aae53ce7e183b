#include "platform/render/Font.h"

#include "platform/core/Fnv1a.h"
#include "platform/core/Log.h"
#include "platform/core/Storage.h"
#include "platform/core/Threads.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <glm/vec4.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace rimshot {

namespace {

// The atlas is baked at this many pixels per em; the shader rebuilds crisp edges at any size from it.
constexpr float bakePixelsPerEm = 48.0f;
// How far (in atlas pixels) the distance field reaches beyond a glyph's outline.
constexpr int distancePadding = 6;
// The stored value on the outline: 128 / 255, so the shader finds the edge at 0.5.
constexpr unsigned char edgeValue = 128;
constexpr float distanceScale = static_cast<float>(edgeValue) / distancePadding;
// Empty texels between glyphs, so smooth filtering never reads a neighbour.
constexpr int atlasGap = 1;
constexpr char32_t replacementCodepoint = U'?';

// The page's font is cut down to these (tools/web).
bool IsBakedCodepoint(char32_t codepoint) {
    return (codepoint >= 32 && codepoint <= 126) || (codepoint >= 160 && codepoint <= 255);
}

std::vector<unsigned char> ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        return {};
    }
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

int NextPowerOfTwo(int value) {
    int power = 1;
    while (power < value) {
        power *= 2;
    }
    return power;
}

// One glyph's distance field as stb made it: rows top to bottom, one byte a texel.
struct GlyphBitmap {
    char32_t codepoint = 0;
    int width = 0;
    int height = 0;
    int xOffset = 0; // stb's offsets: from the pen to the bitmap's top left, y pointing down
    int yOffset = 0;
    float advance = 0.0f; // pixels
    std::vector<unsigned char> texels;
    int atlasX = 0;
    int atlasY = 0;

    bool HasTexels() const { return width > 0 && height > 0; }
};

GlyphBitmap BakeGlyph(const stbtt_fontinfo& info, float scale, char32_t codepoint) {
    GlyphBitmap bitmap;
    bitmap.codepoint = codepoint;
    int advanceWidth = 0;
    int leftBearing = 0;
    stbtt_GetCodepointHMetrics(&info, static_cast<int>(codepoint), &advanceWidth, &leftBearing);
    bitmap.advance = advanceWidth * scale;
    unsigned char* texels =
        stbtt_GetCodepointSDF(&info, scale, static_cast<int>(codepoint), distancePadding, edgeValue,
                              distanceScale, &bitmap.width, &bitmap.height, &bitmap.xOffset, &bitmap.yOffset);
    if (texels == nullptr) {
        bitmap.width = 0;
        bitmap.height = 0;
        return bitmap;
    }
    bitmap.texels.assign(texels, texels + static_cast<size_t>(bitmap.width) * bitmap.height);
    stbtt_FreeSDF(texels, nullptr);
    return bitmap;
}

// Shelf packing, tallest first; returns the height used, or -1 when a glyph is wider than the atlas.
int PackShelves(std::vector<GlyphBitmap*>& tallestFirst, int atlasWidth) {
    int x = atlasGap;
    int y = atlasGap;
    int shelfHeight = 0;
    for (GlyphBitmap* glyph : tallestFirst) {
        if (glyph->width + 2 * atlasGap > atlasWidth) {
            return -1;
        }
        if (x + glyph->width + atlasGap > atlasWidth) {
            x = atlasGap;
            y += shelfHeight + atlasGap;
            shelfHeight = 0;
        }
        glyph->atlasX = x;
        glyph->atlasY = y;
        x += glyph->width + atlasGap;
        shelfHeight = std::max(shelfHeight, glyph->height);
    }
    return y + shelfHeight + atlasGap;
}

// Places every glyph with texels and returns the power-of-two atlas size that holds them.
glm::ivec2 PackAtlas(std::vector<GlyphBitmap>& bitmaps) {
    std::vector<GlyphBitmap*> tallestFirst;
    long area = 0;
    for (GlyphBitmap& bitmap : bitmaps) {
        if (bitmap.HasTexels()) {
            tallestFirst.push_back(&bitmap);
            area += static_cast<long>(bitmap.width + atlasGap) * (bitmap.height + atlasGap);
        }
    }
    std::stable_sort(tallestFirst.begin(), tallestFirst.end(),
                     [](const GlyphBitmap* a, const GlyphBitmap* b) { return a->height > b->height; });
    int width = NextPowerOfTwo(static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area)))));
    while (true) {
        const int used = PackShelves(tallestFirst, width);
        if (used > 0 && used <= width * 2) {
            return {width, NextPowerOfTwo(used)};
        }
        width *= 2;
    }
}

// White everywhere, the distance in alpha; glyph rows flipped, since the atlas keeps row 0 at the bottom.
Image DrawAtlas(const std::vector<GlyphBitmap>& bitmaps, glm::ivec2 size) {
    Image atlas(size.x, size.y);
    for (size_t i = 0; i < atlas.pixels.size(); i += 4) {
        atlas.pixels[i] = atlas.pixels[i + 1] = atlas.pixels[i + 2] = 255;
    }
    for (const GlyphBitmap& bitmap : bitmaps) {
        for (int row = 0; row < bitmap.height; ++row) {
            const int atlasRow = bitmap.atlasY + bitmap.height - 1 - row;
            for (int column = 0; column < bitmap.width; ++column) {
                const size_t target = (static_cast<size_t>(atlasRow) * size.x + bitmap.atlasX + column) * 4;
                atlas.pixels[target + 3] = bitmap.texels[static_cast<size_t>(row) * bitmap.width + column];
            }
        }
    }
    return atlas;
}

Glyph MeasureGlyph(const GlyphBitmap& bitmap, glm::ivec2 atlasSize) {
    Glyph glyph;
    glyph.codepoint = bitmap.codepoint;
    glyph.advance = bitmap.advance / bakePixelsPerEm;
    if (!bitmap.HasTexels()) {
        return glyph;
    }
    const glm::vec2 atlas(atlasSize);
    glyph.uvRect = {bitmap.atlasX / atlas.x, bitmap.atlasY / atlas.y,
                    (bitmap.atlasX + bitmap.width) / atlas.x, (bitmap.atlasY + bitmap.height) / atlas.y};
    glyph.size = glm::vec2(bitmap.width, bitmap.height) / bakePixelsPerEm;
    // stb's bitmap top sits yOffset below the baseline (y down); its bottom is then yOffset + height below.
    glyph.offset = glm::vec2(bitmap.xOffset, -(bitmap.yOffset + bitmap.height)) / bakePixelsPerEm;
    return glyph;
}

// Decodes the UTF-8 sequence at `index` and moves past it; a malformed byte reads as U+FFFD.
char32_t DecodeUtf8(std::string_view text, size_t& index) {
    const auto lead = static_cast<unsigned char>(text[index++]);
    if (lead < 0x80) {
        return lead;
    }
    int continuationCount = 0;
    char32_t codepoint = 0;
    if ((lead & 0xE0) == 0xC0) {
        continuationCount = 1;
        codepoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        continuationCount = 2;
        codepoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        continuationCount = 3;
        codepoint = lead & 0x07;
    } else {
        return U'\uFFFD';
    }
    for (int i = 0; i < continuationCount; ++i) {
        if (index >= text.size() || (static_cast<unsigned char>(text[index]) & 0xC0) != 0x80) {
            return U'\uFFFD';
        }
        codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[index++]) & 0x3F);
    }
    return codepoint;
}

// Calls visit(line) for every line of the text ('\n' separates them); text is drawn every frame, so this
// walks the text in place rather than collecting the lines.
template <class Visit>
void ForEachLine(std::string_view text, Visit visit) {
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            visit(text.substr(start));
            return;
        }
        visit(text.substr(start, end - start));
        start = end + 1;
    }
}

int LineCount(std::string_view text) {
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

const Glyph* FindOrReplacement(const Font& font, char32_t codepoint) {
    const Glyph* glyph = font.Find(codepoint);
    return glyph != nullptr ? glyph : font.Find(replacementCodepoint);
}

// Walks one line: calls place(glyph, penX) for every glyph the font can show and returns the pen's end.
template <class Place>
float WalkLine(const Font& font, std::string_view line, Place place) {
    float pen = 0.0f;
    const Glyph* previous = nullptr;
    for (size_t index = 0; index < line.size();) {
        const Glyph* glyph = FindOrReplacement(font, DecodeUtf8(line, index));
        if (glyph == nullptr) {
            continue;
        }
        if (previous != nullptr) {
            pen += font.Kerning(previous->codepoint, glyph->codepoint);
        }
        place(*glyph, pen);
        pen += glyph->advance;
        previous = glyph;
    }
    return pen;
}

float LineWidth(const Font& font, std::string_view line) {
    return WalkLine(font, line, [](const Glyph&, float) {});
}

// Where a line starts, in em, for its alignment (about 0, or within a box `boxWidth` wide centred on 0).
float LineStart(TextAlign align, float lineWidth, float boxWidth) {
    switch (align) {
    case TextAlign::Left:
        return -boxWidth * 0.5f;
    case TextAlign::Center:
        return -lineWidth * 0.5f;
    case TextAlign::Right:
        return boxWidth * 0.5f - lineWidth;
    }
    return 0.0f;
}

// The first baseline, in em, for the block's vertical alignment (about 0, or within a box).
float FirstBaseline(const Font& font, TextVerticalAlign align, int lineCount, float boxHeight) {
    const float blockHeight = font.Ascent() - font.Descent() + (lineCount - 1) * font.LineHeight();
    float top = 0.0f;
    switch (align) {
    case TextVerticalAlign::Top:
        top = boxHeight * 0.5f;
        break;
    case TextVerticalAlign::Middle:
        top = blockHeight * 0.5f;
        break;
    case TextVerticalAlign::Bottom:
        top = -boxHeight * 0.5f + blockHeight;
        break;
    }
    return top - font.Ascent();
}

DrawVertex MakeVertex(const TextPlacement& placement, glm::vec2 emPosition, glm::vec2 uv) {
    const glm::vec4 position = placement.transform * glm::vec4(emPosition * placement.size, 0.0f, 1.0f);
    return {glm::vec3(position), uv, placement.color};
}

void AppendGlyphQuad(const Glyph& glyph, glm::vec2 pen, const TextPlacement& placement, DrawList& list) {
    if (glyph.size.x <= 0.0f || glyph.size.y <= 0.0f) {
        return;
    }
    const glm::vec2 min = pen + glyph.offset;
    const glm::vec2 max = min + glyph.size;
    const glm::vec4 uv = glyph.uvRect;
    list.AddQuad(
        MakeVertex(placement, min, {uv.x, uv.y}), MakeVertex(placement, {max.x, min.y}, {uv.z, uv.y}),
        MakeVertex(placement, max, {uv.z, uv.w}), MakeVertex(placement, {min.x, max.y}, {uv.x, uv.w}));
}

std::vector<std::filesystem::path> DefaultFontFolders() {
    std::vector<std::filesystem::path> folders;
    if (const char* configured = std::getenv("RIMSHOT_FONT_DIR");
        configured != nullptr && *configured != '\0') {
        folders.emplace_back(configured);
    }
    folders.emplace_back("/usr/share/fonts/truetype/quicksand");
    return folders;
}

std::shared_ptr<Font> LoadDefaultFont(const std::filesystem::path& cacheFolder) {
    constexpr const char* fileName = "Quicksand-Bold.ttf";
    for (const std::filesystem::path& folder : DefaultFontFolders()) {
        std::error_code error;
        if (std::filesystem::is_regular_file(folder / fileName, error)) {
            return Font::Load(folder / fileName, cacheFolder);
        }
    }
    Log::Error(std::string("Font: ") + fileName +
               " not found (install the Debian package fonts-quicksand, or point RIMSHOT_FONT_DIR at it)");
    return nullptr;
}

// FNV-1a over the font file and every setting that changes what a bake makes: a kept bake made from
// anything else reads as stale. A change to the bake's code that keeps these must raise kBakeVersion.
uint64_t BakeKey(const std::vector<unsigned char>& fontBytes) {
    constexpr uint32_t kBakeVersion = 1;
    Fnv1a hash;
    hash.Add(fontBytes.data(), fontBytes.size());
    const float settings[] = {bakePixelsPerEm, distancePadding, edgeValue, atlasGap, kBakeVersion};
    hash.AddValue(settings);
    return hash.Value();
}

// Without a data folder (tests, tools) nothing is kept and every load bakes.
bool CanKeepBakesIn(const std::filesystem::path& folder) {
    std::error_code error;
    return !folder.empty() && std::filesystem::is_directory(folder, error);
}

// Bakes are at most a few megabytes; a larger file there is not one.
constexpr size_t kMostKeptBakeBytes = 32u << 20;

std::optional<BakedFont> ReadKeptBake(const std::filesystem::path& folder, const std::string& name,
                                      uint64_t key) {
    if (!CanKeepBakesIn(folder)) {
        return std::nullopt;
    }
    Storage storage;
    storage.SetDataFolder(folder);
    const Storage::FileContents contents = storage.ReadPlainFile(name, kMostKeptBakeBytes);
    if (contents.outcome != Storage::FileContents::Outcome::Read) {
        return std::nullopt;
    }
    std::optional<BakedFont> kept = DecodeBakedFont(contents.bytes, key);
    if (!kept) {
        Log::Debug("Font: the kept bake " + name + " is stale or damaged; baking again");
    }
    return kept;
}

// Written whole or not at all; a folder that takes no writes only means baking again next time.
void KeepBake(const std::filesystem::path& folder, const std::string& name, const std::string& bytes) {
    if (!CanKeepBakesIn(folder)) {
        return;
    }
    Storage storage;
    storage.SetDataFolder(folder);
    if (const std::string failure = storage.TryWriteAtomically(name, bytes); !failure.empty()) {
        Log::Debug("Font: the bake is not kept: " + failure);
    }
}

} // namespace

// Fills a font's private parts from a parsed TrueType file.
struct FontBuilder {
    static BakedFont Bake(const stbtt_fontinfo& info) {
        BakedFont font;
        const float scale = stbtt_ScaleForMappingEmToPixels(&info, bakePixelsPerEm);
        std::vector<GlyphBitmap> bitmaps = BakeGlyphs(info, scale);
        const glm::ivec2 atlasSize = PackAtlas(bitmaps);
        font.atlas = DrawAtlas(bitmaps, atlasSize);
        for (const GlyphBitmap& bitmap : bitmaps) {
            font.glyphs.push_back(MeasureGlyph(bitmap, atlasSize));
        }
        font.kerning = KerningTable(info, scale, bitmaps);
        ReadVerticalMetrics(font, info, scale);
        font.distanceRange = distancePadding / bakePixelsPerEm;
        return font;
    }

    static std::shared_ptr<Font> Adopt(BakedFont baked) {
        auto font = std::make_shared<Font>();
        font->atlas = std::make_shared<Texture>(std::move(baked.atlas), true);
        font->glyphs = std::move(baked.glyphs);
        font->kerning = std::move(baked.kerning);
        font->ascent = baked.ascent;
        font->descent = baked.descent;
        font->lineHeight = baked.lineHeight;
        font->distanceRange = baked.distanceRange;
        return font;
    }

    // Distance fields are slow to compute (stb measures every texel against every edge), so the glyphs
    // are shared out among threads; each writes only its own bitmaps.
    static std::vector<GlyphBitmap> BakeGlyphs(const stbtt_fontinfo& info, float scale) {
        std::vector<char32_t> codepoints;
        for (char32_t codepoint = 0; codepoint <= 255; ++codepoint) {
            if (IsBakedCodepoint(codepoint) &&
                stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint)) != 0) {
                codepoints.push_back(codepoint);
            }
        }
        std::vector<GlyphBitmap> bitmaps(codepoints.size());
        std::atomic<size_t> next{0};
        auto bakeUntilDone = [&] {
            for (size_t i = next++; i < codepoints.size(); i = next++) {
                bitmaps[i] = BakeGlyph(info, scale, codepoints[i]);
            }
        };
        const unsigned threadCount = WorkingThreadCount(8);
        std::vector<std::thread> helpers;
        for (unsigned i = 1; i < threadCount; ++i) {
            helpers.emplace_back(bakeUntilDone);
        }
        bakeUntilDone();
        for (std::thread& helper : helpers) {
            helper.join();
        }
        return bitmaps;
    }

    // Every pair of baked glyphs, in em: row = left glyph, column = right glyph (both in glyph order).
    static std::vector<float> KerningTable(const stbtt_fontinfo& info, float scale,
                                           const std::vector<GlyphBitmap>& bitmaps) {
        const size_t count = bitmaps.size();
        std::vector<int> glyphIndices;
        for (const GlyphBitmap& bitmap : bitmaps) {
            glyphIndices.push_back(stbtt_FindGlyphIndex(&info, static_cast<int>(bitmap.codepoint)));
        }
        std::vector<float> table(count * count, 0.0f);
        for (size_t left = 0; left < count; ++left) {
            for (size_t right = 0; right < count; ++right) {
                const int units = stbtt_GetGlyphKernAdvance(&info, glyphIndices[left], glyphIndices[right]);
                table[left * count + right] = units * scale / bakePixelsPerEm;
            }
        }
        return table;
    }

    static void ReadVerticalMetrics(BakedFont& font, const stbtt_fontinfo& info, float scale) {
        int ascent = 0;
        int descent = 0;
        int lineGap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
        const float toEm = scale / bakePixelsPerEm;
        font.ascent = ascent * toEm;
        font.descent = descent * toEm;
        font.lineHeight = (ascent - descent + lineGap) * toEm;
    }

    static size_t IndexOf(const Font& font, const Glyph& glyph) {
        return static_cast<size_t>(&glyph - font.glyphs.data());
    }
};

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file) {
    return Load(file, {});
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file,
                                 const std::filesystem::path& cacheFolder) {
    const std::vector<unsigned char> bytes = ReadFileBytes(file);
    if (bytes.empty()) {
        Log::Error("Font: cannot read " + file.string());
        return nullptr;
    }
    const uint64_t key = BakeKey(bytes);
    const std::string cacheName = CacheFileName(file);
    if (std::optional<BakedFont> kept = ReadKeptBake(cacheFolder, cacheName, key)) {
        return FontBuilder::Adopt(std::move(*kept));
    }
    stbtt_fontinfo info;
    const int fontOffset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    if (fontOffset < 0 || stbtt_InitFont(&info, bytes.data(), fontOffset) == 0) {
        Log::Error("Font: not a TrueType font: " + file.string());
        return nullptr;
    }
    BakedFont baked = FontBuilder::Bake(info);
    KeepBake(cacheFolder, cacheName, EncodeBakedFont(key, baked));
    return FontBuilder::Adopt(std::move(baked));
}

std::string Font::CacheFileName(const std::filesystem::path& file) {
    return file.stem().string() + ".atlas";
}

namespace {

// Where the default font's bake is kept; set before its loading starts.
std::filesystem::path& DefaultFontCacheFolder() {
    static std::filesystem::path folder;
    return folder;
}

MadeInBackground<std::shared_ptr<Font>>& DefaultFontMaking() {
    static MadeInBackground<std::shared_ptr<Font>> making(
        [] { return LoadDefaultFont(DefaultFontCacheFolder()); });
    return making;
}

} // namespace

const std::shared_ptr<Font>& Font::Default() {
    return DefaultFontMaking().Get();
}

void Font::StartLoadingDefault(const std::filesystem::path& cacheFolder) {
    static std::once_flag chosen;
    std::call_once(chosen, [&] { DefaultFontCacheFolder() = cacheFolder; });
    DefaultFontMaking().Start();
}

const Glyph* Font::Find(char32_t codepoint) const {
    auto it = std::lower_bound(glyphs.begin(), glyphs.end(), codepoint,
                               [](const Glyph& glyph, char32_t wanted) { return glyph.codepoint < wanted; });
    return it != glyphs.end() && it->codepoint == codepoint ? &*it : nullptr;
}

float Font::Kerning(char32_t left, char32_t right) const {
    const Glyph* leftGlyph = Find(left);
    const Glyph* rightGlyph = Find(right);
    if (leftGlyph == nullptr || rightGlyph == nullptr || kerning.size() != glyphs.size() * glyphs.size()) {
        return 0.0f;
    }
    return kerning[FontBuilder::IndexOf(*this, *leftGlyph) * glyphs.size() +
                   FontBuilder::IndexOf(*this, *rightGlyph)];
}

// Of text with several lines, the widest line.
float Font::MeasureWidth(std::string_view text) const {
    float widest = 0.0f;
    ForEachLine(text, [&](std::string_view line) { widest = std::max(widest, LineWidth(*this, line)); });
    return widest;
}

// Lines stack down from the first baseline, each aligned by its own width; the bounds are the block's
// advance widths and its ascent-to-descent height, not the glyphs' ink. A size of 0 draws nothing.
Bounds AppendText(const Font& font, std::string_view text, const TextPlacement& placement, DrawList& list) {
    if (placement.size <= 0.0f) {
        return {};
    }
    const glm::vec2 box = placement.boxSize / placement.size; // in em
    const float firstBaseline = FirstBaseline(font, placement.verticalAlign, LineCount(text), box.y);
    float baseline = firstBaseline;
    float left = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    ForEachLine(text, [&](std::string_view line) {
        const float start = LineStart(placement.align, LineWidth(font, line), box.x);
        const float width = WalkLine(font, line, [&](const Glyph& glyph, float pen) {
            AppendGlyphQuad(glyph, {start + pen, baseline}, placement, list);
        });
        left = std::min(left, start);
        right = std::max(right, start + width);
        baseline -= font.LineHeight();
    });
    const float lastBaseline = baseline + font.LineHeight();
    const Bounds em{{left, lastBaseline + font.Descent()}, {right, firstBaseline + font.Ascent()}};
    return {em.min * placement.size, em.max * placement.size};
}

} // namespace rimshot
