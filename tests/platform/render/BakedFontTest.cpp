/*
 * Checks that a font read back from its kept bake equals a freshly baked one, and that a damaged
 * bake is replaced without warnings or errors. The fixture loads the font without a cache folder
 * as the reference and works out where Font::Load keeps the bake in a temporary folder. The tests
 * then load with that folder, put damaged bytes or a directory at that path, and compare fonts and
 * file bytes.
 */
#include "platform/render/BakedFont.h"
#include "platform/render/Font.h"

#include "support/Harness.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace rimshot {
namespace {

const std::filesystem::path kFontFile = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

// Binary mode keeps the bytes as they are. A file that can't be opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed at the end of the statement, before the
// next Font::Load opens the file.
void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Every number a text's layout and drawing read, compared bit for bit.
void ExpectSameFont(const Font& made, const Font& expected) {
    EXPECT_EQ(made.Ascent(), expected.Ascent());
    EXPECT_EQ(made.Descent(), expected.Descent());
    EXPECT_EQ(made.LineHeight(), expected.LineHeight());
    EXPECT_EQ(made.DistanceRange(), expected.DistanceRange());
    EXPECT_EQ(made.Atlas()->Width(), expected.Atlas()->Width());
    EXPECT_EQ(made.Atlas()->Height(), expected.Atlas()->Height());
    EXPECT_TRUE(made.Atlas()->GetImage().pixels == expected.Atlas()->GetImage().pixels);
    // Glyphs and kerning are counted into a single check; 256 × 95 kerning pairs could otherwise
    // flood the output with failures.
    int differences = 0;
    for (char32_t left = 0; left <= 255; ++left) {
        const Glyph* glyph = made.Find(left);
        const Glyph* wanted = expected.Find(left);
        ASSERT_EQ(glyph == nullptr, wanted == nullptr) << static_cast<int>(left);
        if (glyph != nullptr) {
            differences += glyph->uvRect != wanted->uvRect || glyph->offset != wanted->offset ||
                           glyph->size != wanted->size || glyph->advance != wanted->advance;
        }
        for (char32_t right = 32; right <= 126; ++right) {
            differences += made.Kerning(left, right) != expected.Kerning(left, right);
        }
    }
    EXPECT_EQ(differences, 0);
}

class BakedFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kFontFile)) {
            GTEST_SKIP() << "Quicksand is missing (Debian package fonts-quicksand)";
        }
        // A skip or a fatal failure in SetUp keeps the test body from running, so the tests can
        // use this font without checking it.
        fresh = Font::Load(kFontFile);
        ASSERT_NE(fresh, nullptr);
        kept = folder.Path() / Font::CacheFileName(kFontFile);
    }

    testing::TempFolder folder;
    std::shared_ptr<Font> fresh;
    std::filesystem::path kept;
};

// The first load bakes and keeps the bake; the next reads it back, the same font to the last bit.
TEST_F(BakedFontTest, AKeptBakeLoadsTheSameFontAsBaking) {
    const std::shared_ptr<Font> first = Font::Load(kFontFile, folder.Path());
    ASSERT_TRUE(std::filesystem::is_regular_file(kept));
    const std::string bytes = ReadAll(kept);
    const std::shared_ptr<Font> second = Font::Load(kFontFile, folder.Path());
    ASSERT_NE(second, nullptr);
    ExpectSameFont(*first, *fresh);
    ExpectSameFont(*second, *fresh);
    EXPECT_EQ(ReadAll(kept), bytes);
}

// A kept bake that is damaged, or was made from another font or bake, is baked again, written again
// whole, and costs nothing but the time.
TEST_F(BakedFontTest, AStaleOrDamagedBakeIsBakedAndKeptAgain) {
    ASSERT_NE(Font::Load(kFontFile, folder.Path()), nullptr);
    const std::string good = ReadAll(kept);
    std::string otherKey = good;
    // The changes are made at fixed offsets, so a new layout of the bake has to move these offsets
    // too. Otherwise a case would damage some other field than its name says.
    otherKey[8] = static_cast<char>(otherKey[8] ^ 0x01);
    std::string otherVersion = good;
    otherVersion[4] = static_cast<char>(otherVersion[4] + 1);
    std::string hugeAtlas = good;
    hugeAtlas[19] = static_cast<char>(0x7f);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() / 2)},
        {"one byte too many", good + "x"},
        {"made from another font", otherKey},
        {"of another format", otherVersion},
        {"an impossible atlas", hugeAtlas},
        {"not a bake at all", std::string(4096, '\x5a')},
    };
    for (const auto& damage : cases) {
        SCOPED_TRACE(damage.what);
        WriteAll(kept, damage.bytes);
        testing::LogCapture log;
        const std::shared_ptr<Font> font = Font::Load(kFontFile, folder.Path());
        ASSERT_NE(font, nullptr);
        ExpectSameFont(*font, *fresh);
        // Baking has to give the same bytes each time for this to hold. It also catches the case
        // with a byte too many, where a loader that ignored the tail would still return the right
        // font.
        EXPECT_EQ(ReadAll(kept), good);
        EXPECT_TRUE(log.Errors().empty());
        EXPECT_TRUE(log.Warnings().empty());
    }
}

// Something else where the bake would be kept (a folder): the font is baked, and nothing breaks.
TEST_F(BakedFontTest, AFolderWhereTheBakeGoesOnlyMeansBaking) {
    std::filesystem::create_directory(kept);
    testing::LogCapture log;
    const std::shared_ptr<Font> font = Font::Load(kFontFile, folder.Path());
    ASSERT_NE(font, nullptr);
    ExpectSameFont(*font, *fresh);
    EXPECT_TRUE(std::filesystem::is_directory(kept));
    // Only errors are ruled out here; warnings aren't checked, unlike for a damaged bake.
    EXPECT_TRUE(log.Errors().empty());
}

} // namespace
} // namespace rimshot
