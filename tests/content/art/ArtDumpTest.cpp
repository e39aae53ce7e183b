// Not a check: a way to look at the art. With RIMSHOT_ART_DUMP=folder set, writes every sprite of the
// library there as a PNG, and sheet.png with all of them side by side on a dark ground.
#include "content/art/ArtLibrary.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace rimshot {
namespace {

constexpr int sheetCell = 264; // holds the largest sprite at its own resolution
constexpr int sheetColumns = 7;

// PNG rows run top to bottom; ours bottom to top.
bool WritePng(const std::filesystem::path& file, const Image& image) {
    stbi_flip_vertically_on_write(1);
    return stbi_write_png(file.string().c_str(), image.width, image.height, 4, image.pixels.data(),
                          image.width * 4) != 0;
}

// Lays the sprite's image over a cell of the sheet and marks its pivot in red.
void DrawIntoCell(Image& sheet, int column, int row, const Sprite& sprite) {
    const Image& image = sprite.texture->GetImage();
    const int left = column * sheetCell + (sheetCell - image.width) / 2;
    const int bottom = sheet.height - (row + 1) * sheetCell + (sheetCell - image.height) / 2;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const glm::vec4 source = image.At(x, y);
            const glm::vec4 ground = sheet.At(left + x, bottom + y);
            sheet.Set(left + x, bottom + y, glm::mix(ground, glm::vec4(glm::vec3(source), 1.0f), source.a));
        }
    }
    const glm::ivec2 pivot(left + static_cast<int>(sprite.pivot.x * image.width),
                           bottom + static_cast<int>(sprite.pivot.y * image.height));
    for (int d = -4; d <= 4; ++d) {
        sheet.Set(pivot.x + d, pivot.y, {1, 0, 0, 1});
        sheet.Set(pivot.x, pivot.y + d, {1, 0, 0, 1});
    }
}

TEST(ArtDump, WritesEverySpriteWhenAsked) {
    const char* folder = std::getenv("RIMSHOT_ART_DUMP");
    if (folder == nullptr || *folder == '\0') {
        GTEST_SKIP() << "set RIMSHOT_ART_DUMP to a folder to get the art as PNG files";
    }
    std::filesystem::create_directories(folder);
    const auto names = ArtLibrary::Names();
    const int rows = static_cast<int>((names.size() + sheetColumns - 1) / sheetColumns);
    Image sheet(sheetColumns * sheetCell, rows * sheetCell);
    sheet.Fill({0.16f, 0.18f, 0.24f, 1.0f});
    for (size_t i = 0; i < names.size(); ++i) {
        const auto sprite = ArtLibrary::Get().Sprite(names[i]);
        ASSERT_NE(sprite, nullptr) << names[i];
        EXPECT_TRUE(WritePng(std::filesystem::path(folder) / (std::string(names[i]) + ".png"),
                             sprite->texture->GetImage()));
        DrawIntoCell(sheet, static_cast<int>(i) % sheetColumns, static_cast<int>(i) / sheetColumns, *sprite);
    }
    EXPECT_TRUE(WritePng(std::filesystem::path(folder) / "sheet.png", sheet));
}

} // namespace
} // namespace rimshot
