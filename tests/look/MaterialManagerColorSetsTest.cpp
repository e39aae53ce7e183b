/*
 * Tests how color sets are read from JSON and whether the shipped ones are readable on screen. One
 * test loads the real data file and measures contrast between the colors of a set and the fixed
 * interface cream. The others build JSON text in memory: SetText writes one set, optionally with a
 * single altered entry, and FileText wraps several into a list. The malformed cases feed that text
 * to Parse, which reports failure through the returned object, so each test looks at Ok() and
 * error before anything else.
 */
#include "content/ColorSetsData.h"
#include "content/GameWorld.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace rimshot {
namespace {

// Starts from this source file's own path and goes two folders up, so the test reads the data in
// the source tree and not a copy.
const std::filesystem::path kShippedFile =
    std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "data" / ColorSetsData::kFileName;

// The interface's own text color, the same in every set.
constexpr glm::vec4 kInterfaceCream{0.98f, 0.95f, 0.88f, 1.0f};

// Relative luminance of a color (sRGB), as contrast ratios use it.
float Luminance(glm::vec4 c) {
    // Turns a gamma-encoded channel into linear light: a straight line for very dark values, a
    // power curve above. For example 0.5 becomes about 0.214, so mid gray counts as far less than
    // half as bright as white.
    auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
    // Alpha plays no part, so a translucent color is measured as if it were opaque.
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

// The lighter color goes on top, so the order of the arguments does not matter. Equal colors give
// 1, and white on black gives 1.05 / 0.05 = 21.
float Contrast(glm::vec4 a, glm::vec4 b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST(ColorSetsFile, ShipsDistinctSetsWhoseCharacterColorStandsOut) {
    const ColorSetsData data = ColorSetsData::Load(kShippedFile);
    // Stops the test on a failed load, so the loader's message is shown in place of a confusing
    // size mismatch.
    ASSERT_TRUE(data.Ok()) << data.error;
    ASSERT_GE(data.sets.size(), 6u);
    for (size_t i = 0; i < data.sets.size(); ++i) {
        const ColorSetScriptableObject& set = data.sets[i];
        EXPECT_GE(Contrast(set.playerColor, set.dangerousColor), 2.0f) << set.name;
        EXPECT_GE(Contrast(set.playerColor, set.backgroundColor), 2.0f) << set.name;
        EXPECT_GE(Contrast(set.levelTextColor, set.backgroundColor), 4.5f) << set.name;
        // The score, the hearts and the combo labels are drawn in the interface's fixed cream.
        EXPECT_GE(Contrast(kInterfaceCream, set.backgroundColor), 4.5f) << set.name;
        // The character stands on a platform in the player color.
        EXPECT_GE(glm::distance(glm::vec3(set.playerColor), kCharacterColor), 0.35f) << set.name;
        // Neighbours in the list must differ, while a color may return further on. The guard also
        // keeps i - 1 from wrapping around, since i is unsigned.
        if (i > 0) {
            EXPECT_NE(set.playerColor, data.sets[i - 1].playerColor) << set.name;
            EXPECT_NE(set.backgroundColor, data.sets[i - 1].backgroundColor) << set.name;
        }
    }
}

// One set with every color [0.5, 0.25, 1, 0.75]; replaceKey's value is swapped for `value` (left out when
// empty), and "extra" adds a field the game does not know.
std::string SetText(const std::string& replaceKey = "", const std::string& value = "") {
    // A color that the parser requires has to be listed here, otherwise the sets meant to be valid
    // would be refused for lacking it.
    static const char* keys[] = {"playerColor",
                                 "dangerousColor",
                                 "backgroundColor",
                                 "ringColor",
                                 "shadowColor",
                                 "lowerBlurColor",
                                 "upperBlurColor",
                                 "dangerousLowerBlurColor",
                                 "dangerousUpperBlurColor",
                                 "grassColor",
                                 "scoreShadowColor",
                                 "diagonalOverlayColor",
                                 "levelTextColor"};
    std::string text = "{\"name\": \"A\"";
    for (const char* key : keys) {
        // The value is pasted in as raw JSON without quoting, which lets a case pass a short array
        // or one holding strings. An empty value drops the key altogether.
        if (replaceKey == key) {
            if (!value.empty()) {
                text += std::string(", \"") + key + "\": " + value;
            }
        } else {
            text += std::string(", \"") + key + "\": [0.5, 0.25, 1, 0.75]";
        }
    }
    // The loop above never matches this key, so the thirteen normal colors are still written and
    // the extra field is the only oddity.
    if (replaceKey == "extra") {
        text += ", \"extra\": " + value;
    }
    return text + "}";
}

// The altered set goes in at index 1, so with fewer than two sets it is ignored. The tests use
// four sets for a list long enough to be accepted.
std::string FileText(int sets, const std::string& second = SetText()) {
    std::string text = "{\"colorSets\": [";
    for (int i = 0; i < sets; ++i) {
        text += (i == 0 ? "" : ", ") + (i == 1 ? second : SetText());
    }
    return text + "]}";
}

TEST(ColorSetsFile, ReadsEveryColorInOrderWithAlphaOneWhenLeftOut) {
    // Set 1 gets a three-number shadow color, to show alpha filled in with 1, while set 0 keeps
    // four numbers, to show a given alpha of 0.75 kept.
    const ColorSetsData data =
        ColorSetsData::Parse(FileText(4, SetText("shadowColor", "[0.1, 0.2, 0.3]")), "x.json");
    ASSERT_TRUE(data.Ok()) << data.error;
    ASSERT_EQ(data.sets.size(), 4u);
    EXPECT_EQ(data.sets[0].name, "A");
    EXPECT_EQ(data.sets[0].levelTextColor, glm::vec4(0.5f, 0.25f, 1.0f, 0.75f));
    EXPECT_EQ(data.sets[1].shadowColor, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
}

struct MalformedCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::string text;
    std::string field; // what the message must name
};

class MalformedColorSets : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedColorSets, AreRefusedNamingTheFileAndTheField) {
    const MalformedCase& c = GetParam();
    const ColorSetsData data = ColorSetsData::Parse(c.text, "color_sets.json");
    EXPECT_FALSE(data.Ok());
    // Refusal is all or nothing: most cases have a valid set at index 0, and even that one must
    // not be handed back.
    EXPECT_TRUE(data.sets.empty());
    EXPECT_NE(data.error.find("color_sets.json"), std::string::npos) << data.error;
    EXPECT_NE(data.error.find(c.field), std::string::npos) << data.error;
}

// Errors inside a set sit in the second one, so the expected index [1] also proves that counting
// starts at zero. FileText(3) holds flawless sets, which leaves their number as the sole reason to
// refuse. The last case has an empty list as well as an unknown key, and the message must still
// name the key.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedColorSets,
    ::testing::Values(
        MalformedCase{"NotJson", "{\"colorSets\": [", "not valid JSON"},
        MalformedCase{"NoList", "{}", "colorSets"}, MalformedCase{"TooFewSets", FileText(3), "colorSets"},
        MalformedCase{"MissingColor", FileText(4, SetText("ringColor")), "colorSets[1].ringColor"},
        MalformedCase{"OutOfRange", FileText(4, SetText("playerColor", "[1.5, 0, 0, 1]")),
                      "colorSets[1].playerColor"},
        MalformedCase{"TooShort", FileText(4, SetText("grassColor", "[1, 0]")), "colorSets[1].grassColor"},
        MalformedCase{"NotNumbers", FileText(4, SetText("levelTextColor", "[\"red\", 0, 0]")),
                      "colorSets[1].levelTextColor"},
        MalformedCase{"UnknownField", FileText(4, SetText("extra", "[0, 0, 0]")), "colorSets[1].extra"},
        MalformedCase{"SetNotAnObject", FileText(4, "[1, 2, 3]"), "colorSets[1]"},
        MalformedCase{"UnknownTopLevel", "{\"colorSets\": [], \"colours\": 1}", "colours"}),
    [](const auto& info) { return std::string(info.param.name); });

// An unreadable file is reported the same way as bad content, through error, with the full path
// that was asked for.
TEST(ColorSetsFile, MissingFileIsReportedWithItsPath) {
    const ColorSetsData data = ColorSetsData::Load("/nonexistent/color_sets.json");
    EXPECT_FALSE(data.Ok());
    EXPECT_NE(data.error.find("/nonexistent/color_sets.json"), std::string::npos) << data.error;
}

} // namespace
} // namespace rimshot
