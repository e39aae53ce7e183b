// Reading data/tuning.json: what a designer may write, and the messages for what the game refuses.

#include "content/Tuning.h"
#include "Scenario.h"
#include "content/ContentFiles.h"
#include "content/GameScene.h"
#include "content/PlayRecord.h"
#include "field/Platform.h"
#include "field/PlatformSpawner.h"
#include "look/ComboSpawner.h"
#include "look/RingSpawner.h"
#include "platform/render/Camera.h"
#include "progress/ComboManager.h"
#include "progress/DifficultyManager.h"
#include "support/Harness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace rimshot::testing {
namespace {

// The default scales are refused as too small for the wire. A text that tests anything else must
// carry these, or it would fail over platformSpawner.minScale instead.
constexpr const char* kFairScales = R"("platformSpawner": {"minScale": 1.9, "maxScale": 2.4})";

TEST(Tuning, TheShippedFileIsReadWholeAndFair) {
    const TuningLoad load = TuningLoad::Load(GameContent::Folder() / Tuning::kFileName);
    ASSERT_TRUE(load.Ok()) << load.error;
    EXPECT_GT(load.tuning.spawner.minScale * Tuning::kPlatformRadiusAtScale1, Tuning::kWireShortfall);
    EXPECT_GT(load.tuning.camera.orthographicSize, 0.0f);
}

TEST(Tuning, KeysTheFileLeavesOutKeepTheirDefaults) {
    const TuningLoad load = TuningLoad::Parse(
        std::string("{") + kFairScales + R"(, "difficulty": {"BaseScoreForLevelUp": 12}})", "tuning.json");
    ASSERT_TRUE(load.Ok()) << load.error;
    EXPECT_EQ(load.tuning.difficulty.BaseScoreForLevelUp, 12);
    // A field missing from a section that is present keeps its default too: 12 replaces one figure
    // and its neighbour stays 5.
    EXPECT_EQ(load.tuning.difficulty.ScoreDeltaForLevelUpUntilBracket, 5);
    EXPECT_FLOAT_EQ(load.tuning.combo.timeDeltaForCombo, 0.8f);
    EXPECT_EQ(load.tuning.ring.scaleTo, glm::vec3(5.0f, 5.0f, 1.0f));
    EXPECT_FLOAT_EQ(load.tuning.spawner.minScale, 1.9f);
}

struct BadFile {
    const char* name;
    std::string text;
    // Looked for as plain text in the message. For a file that is no JSON object there is no field
    // to name, so it holds part of the wording instead.
    const char* field; // what the message must name
};

class MalformedTuning : public ::testing::TestWithParam<BadFile> {};

TEST_P(MalformedTuning, IsRefusedWithAMessageNamingTheFileAndTheField) {
    const TuningLoad load = TuningLoad::Parse(GetParam().text, "data/tuning.json");
    ASSERT_FALSE(load.Ok());
    EXPECT_NE(load.error.find("data/tuning.json"), std::string::npos) << load.error;
    EXPECT_NE(load.error.find(GetParam().field), std::string::npos) << load.error;
}

// With("camera": 8) becomes an object with the fair scales first and the camera after them. Not
// for platformSpawner sections, which would then appear twice in the object; those cases write out
// their whole text.
std::string With(const std::string& section) {
    return std::string("{") + kFairScales + ", " + section + "}";
}

// The scale cases depend on two values at once: minScale 2.4 over maxScale 2.0 is blamed on
// maxScale, while 1.6 is in order as a number but too small for the wire. The empty object shows
// that defaults are checked as well as written values.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedTuning,
    ::testing::Values(
        BadFile{"NotJson", "{\"camera\": ", "not valid JSON"},
        BadFile{"NotAnObject", "[1, 2]", "expected an object"},
        BadFile{"UnknownSection", With(R"("cameras": {})"), "cameras"},
        BadFile{"SectionNotAnObject", With(R"("camera": 8)"), "camera"},
        BadFile{"UnknownField", With(R"("camera": {"size": 8})"), "camera.size"},
        BadFile{"TextForANumber", With(R"("camera": {"orthographicSize": "8"})"), "camera.orthographicSize"},
        BadFile{"ZeroSize", With(R"("camera": {"orthographicSize": 0})"), "camera.orthographicSize"},
        BadFile{"FractionForACount", With(R"("combo": {"MaxComboMultiplier": 2.5})"),
                "combo.MaxComboMultiplier"},
        BadFile{"NegativeSpeed", With(R"("difficulty": {"StartingVerticalSpeed": -1})"),
                "difficulty.StartingVerticalSpeed"},
        BadFile{"ShortVector", With(R"("ringSpawner": {"scaleTo": [5, 5]})"), "ringSpawner.scaleTo"},
        BadFile{"ColorOutOfRange", With(R"("comboSpawner": {"colorTo": [1, 1, 2, 0]})"),
                "comboSpawner.colorTo"},
        BadFile{"ScalesCrossed", R"({"platformSpawner": {"minScale": 2.4, "maxScale": 2.0}})",
                "platformSpawner.maxScale"},
        BadFile{"PlatformsTooSmallForTheWire", R"({"platformSpawner": {"minScale": 1.6}})",
                "platformSpawner.minScale"},
        BadFile{"DefaultsTooSmallForTheWire", "{}", "platformSpawner.minScale"}),
    [](const auto& info) { return std::string(info.param.name); });

// The program itself: content it cannot use stops it before the first frame, with the message.
TEST(ContentDeathTest, ABadContentFileStopsTheProgramAtStart) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* section;
        const char* message;
    } cases[] = {
        {R"("killZone": {"height": "tall"})",
         "tuning.json: field \"killZone.height\": \"tall\" is not a number"},
        {R"("killZone": {"gapBelowView": 1e39})",
         "tuning.json: field \"killZone.gapBelowView\": 1e\\+39 is outside the range from 6 to 100"},
    };
    for (const auto& bad : cases) {
        const TempFolder temp;
        std::ofstream(temp.Path() / Tuning::kFileName) << With(bad.section);
        setenv("RIMSHOT_DATA", temp.Path().c_str(), 1);
        EXPECT_EXIT(GameContent::Get(), ::testing::ExitedWithCode(1), bad.message) << bad.section;
        unsetenv("RIMSHOT_DATA");
    }
}

// The shipped file as the test edits it.
nlohmann::ordered_json ShippedTuning() {
    std::ifstream in(GameContent::Folder() / Tuning::kFileName);
    return nlohmann::ordered_json::parse(in);
}

// The shipped file with every value moved off its default and still fair: a quarter of the way toward
// the farther end of its range (whole numbers rounded).
std::string NudgedShippedTuning() {
    nlohmann::ordered_json file = ShippedTuning();
    for (const TuningField& field : TuningLoad::Fields()) {
        const auto nudge = [&field](nlohmann::ordered_json& value) {
            const double now = value.get<double>();
            const double end = now - field.min > field.max - now ? field.min : field.max;
            const double moved = now + (end - now) / 4.0;
            value = field.whole ? nlohmann::ordered_json(std::lround(moved)) : nlohmann::ordered_json(moved);
        };
        nlohmann::ordered_json& value = file[field.section][field.key];
        if (field.count == 0) {
            nudge(value);
        } else {
            for (auto& item : value) {
                nudge(item);
            }
        }
    }
    return file.dump();
}

// What the built game scene's components hold, against the file; one line per difference.
std::vector<std::string> SettingsMissingFromTheScene(Scene& scene, const Tuning& file) {
    std::vector<std::string> missing;
    const auto check = [&missing](bool same, const char* what) {
        if (!same) {
            missing.emplace_back(what);
        }
    };
    check(scene.FindObjectOfType<DifficultyManager>()->Settings() == file.difficulty, "difficulty");
    check(scene.FindObjectOfType<ComboManager>()->Settings() == file.combo, "combo");
    auto& spawner = *scene.FindObjectOfType<PlatformSpawner>();
    check(spawner.Settings() == file.spawner, "platformSpawner");
    check(spawner.platformPrefab.Settings() == file.platform, "platform template");
    check(scene.FindObjectOfType<Platform>()->Settings() == file.platform, "a spawned platform");
    check(scene.FindObjectOfType<RingSpawner>(true)->Settings() == file.ring, "ringSpawner");
    check(scene.FindObjectOfType<ComboSpawner>(true)->Settings() == file.comboRing, "comboSpawner");
    check(scene.FindObjectOfType<Camera>()->orthographicSize == file.camera.orthographicSize, "camera");
    return missing;
}

// Each component takes its settings from the file as a whole: none keeps a default of its own.
TEST(TuningDeathTest, EveryComponentOfTheGameSceneHoldsTheFilesValues) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string nudged = NudgedShippedTuning();
    const TuningLoad expected = TuningLoad::Parse(nudged, "tuning.json");
    ASSERT_TRUE(expected.Ok()) << expected.error;
    ASSERT_FALSE(expected.tuning.difficulty == DifficultySettings{});
    ASSERT_FALSE(expected.tuning.comboRing == ComboSpawnerSettings{});
    const TempFolder temp;
    std::ofstream(temp.Path() / Tuning::kFileName) << nudged;
    for (const std::string_view file :
         {ColorSetsData::kFileName, SettingsData::kFileName, SkinsData::kFileName}) {
        std::filesystem::copy_file(GameContent::Folder() / file, temp.Path() / file);
    }
    // The content is read once per program: a program of its own reads this folder's.
    const auto buildAndCompare = [&] {
        setenv("RIMSHOT_DATA", temp.Path().c_str(), 1);
        std::vector<std::string> missing;
        {
            Harness game;
            game.Step(2);
            missing = SettingsMissingFromTheScene(game.GetScene(), expected.tuning);
        }
        for (const std::string& what : missing) {
            std::cerr << "not from the file: " << what << "\n";
        }
        std::filesystem::remove_all(temp.Path());
        std::exit(missing.empty() ? 0 : 1);
    };
    EXPECT_EXIT(buildAndCompare(), ::testing::ExitedWithCode(0), "");
}

// The shortest text that reads back as the same number, as the messages show numbers.
template <class T>
std::string NumberText(T value) {
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), written.ptr);
}

// A range's ends are floats (or small whole numbers), shown as such.
std::string RangeText(const TuningField& field) {
    return NumberText(static_cast<float>(field.min)) + " to " + NumberText(static_cast<float>(field.max));
}

// The shipped file with one field set to a value (for a list: its last number), written as JSON text.
std::string ShippedWith(const TuningField& field, const std::string& valueText) {
    nlohmann::ordered_json file = ShippedTuning();
    nlohmann::ordered_json& value = file[field.section][field.key];
    const std::string marker = "\"@value@\"";
    (field.count == 0 ? value : value.back()) = "@value@";
    std::string text = file.dump();
    text.replace(text.find(marker), marker.size(), valueText);
    return text;
}

std::string CaseName(const TuningField& field) {
    return field.section + "_" + field.key;
}

TEST(TuningRanges, CoverEveryValueOfTheShippedFile) {
    std::set<std::string> shipped;
    const nlohmann::ordered_json file = ShippedTuning();
    for (const auto& [section, values] : file.items()) {
        for (const auto& [key, value] : values.items()) {
            shipped.insert(section + "." + key);
        }
    }
    std::set<std::string> ranged;
    for (const TuningField& field : TuningLoad::Fields()) {
        EXPECT_LT(field.min, field.max) << field.Name();
        ranged.insert(field.Name());
    }
    EXPECT_EQ(ranged, shipped);
}

// The table of docs/ARCHITECTURE.md lists every value with its range.
TEST(TuningRanges, AreListedInTheArchitectureNotes) {
    // This file lives in tests/content/ of the source tree.
    const std::filesystem::path sourceTree =
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    std::ifstream in(sourceTree / "docs" / "ARCHITECTURE.md");
    ASSERT_TRUE(in);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    for (const TuningField& field : TuningLoad::Fields()) {
        const std::string row = "| `" + field.Name() + "` |";
        const std::string range = "| " + RangeText(field) + " |";
        const auto found = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(row) != std::string::npos;
        });
        ASSERT_NE(found, lines.end()) << "no row for " << field.Name();
        EXPECT_NE(found->find(range), std::string::npos) << *found << "\nwants " << range;
    }
}

// A field as a test parameter, printed by its name.
struct FieldCase {
    TuningField field;
};

void PrintTo(const FieldCase& param, std::ostream* out) {
    *out << param.field.Name();
}

std::vector<FieldCase> EveryField() {
    std::vector<FieldCase> cases;
    for (const TuningField& field : TuningLoad::Fields()) {
        cases.push_back({field});
    }
    return cases;
}

class TuningOutsideItsRange : public ::testing::TestWithParam<FieldCase> {};

// Beyond a float's reach, not a number (JSON has no NaN: a text, or null), and just past either end:
// each is refused with the file, the field, the value and the range.
TEST_P(TuningOutsideItsRange, IsRefusedWithTheFileTheFieldTheValueAndTheRange) {
    const TuningField& field = GetParam().field;
    const double span = field.max - field.min;
    struct Bad {
        std::string written;
        std::string shown;
    };
    std::vector<Bad> bad{{"1e39", "1e+39"}, {"-1e39", "-1e+39"}, {"\"NaN\"", "\"NaN\""}, {"null", "null"}};
    const auto outside = [&](double value) {
        const std::string written = nlohmann::json(value).dump();
        bad.push_back({written, written});
    };
    outside(field.whole ? field.min - 1 : field.min - span / 1000.0);
    outside(field.whole ? field.max + 1 : field.max + span / 1000.0);
    if (field.min > 0.0) {
        outside(0.0);
    }
    if (field.min > -1.0) {
        outside(-1.0);
    }
    for (const Bad& value : bad) {
        const TuningLoad load = TuningLoad::Parse(ShippedWith(field, value.written), "data/tuning.json");
        ASSERT_FALSE(load.Ok()) << field.Name() << " = " << value.written;
        const std::string expected = "data/tuning.json: field \"" + field.Name() + "\": " + value.shown;
        EXPECT_TRUE(load.error.starts_with(expected)) << load.error << "\nwants " << expected;
        EXPECT_NE(load.error.find("from " + RangeText(field)), std::string::npos) << load.error;
    }
}

// Nor has JSON an infinity: a number too large for a double stops the parser, and the message says
// where and which.
TEST(TuningBeyondADouble, IsRefusedAsNotJsonNamingTheNumber) {
    for (const char* written : {"1e999", "-1e999"}) {
        const std::string text = std::string(R"({"camera": {"orthographicSize": )") + written + "}}";
        const TuningLoad load = TuningLoad::Parse(text, "data/tuning.json");
        EXPECT_TRUE(load.error.starts_with("data/tuning.json: not valid JSON (")) << load.error;
        EXPECT_NE(load.error.find(written), std::string::npos) << load.error;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryField, TuningOutsideItsRange, ::testing::ValuesIn(EveryField()),
                         [](const auto& info) { return CaseName(info.param.field); });

struct RangeEnd {
    TuningField field;
    bool max;
};

std::vector<RangeEnd> EveryRangeEnd() {
    std::vector<RangeEnd> ends;
    for (const TuningField& field : TuningLoad::Fields()) {
        ends.push_back({field, false});
        ends.push_back({field, true});
    }
    return ends;
}

// The shipped tuning with one field (every number of a list) at an end of its range. The spawner's
// largest platforms follow its smallest, as the two must stay a range.
Tuning ShippedTuningAt(const RangeEnd& end) {
    const TuningField& field = end.field;
    const double at = end.max ? field.max : field.min;
    const nlohmann::ordered_json value =
        field.whole ? nlohmann::ordered_json(std::lround(at)) : nlohmann::ordered_json(at);
    nlohmann::ordered_json file = ShippedTuning();
    nlohmann::ordered_json& edited = file[field.section][field.key];
    if (field.count == 0) {
        edited = value;
    } else {
        for (auto& item : edited) {
            item = value;
        }
    }
    nlohmann::ordered_json& spawner = file["platformSpawner"];
    spawner["maxScale"] = std::max(spawner["maxScale"].get<double>(), spawner["minScale"].get<double>());
    const TuningLoad load = TuningLoad::Parse(file.dump(), "tuning.json");
    EXPECT_TRUE(load.Ok()) << load.error;
    return load.tuning;
}

void PrintTo(const RangeEnd& end, std::ostream* out) {
    *out << end.field.Name() << (end.max ? " at its max" : " at its min");
}

class TuningAtAnEndOfItsRange : public ::testing::TestWithParam<RangeEnd> {};

// At each end of every range, with the rest as shipped, the game still plays: from a fresh start (the
// tutorial included) the bot lands its tenth wire within 3,000 frames. The run stops at the tenth.
TEST_P(TuningAtAnEndOfItsRange, StillPlays) {
    constexpr long kLandings = 10;
    constexpr long kFrames = 3000;
    GameContent content = GameContent::Get();
    content.tuning = ShippedTuningAt(GetParam());
    Scenario run(false, 1, [content](Scene& scene) { BuildGameSceneFrom(scene, content); });
    const long before = PlayRecord::landings;
    const bool played =
        run.PlayWithBotUntil([&] { return PlayRecord::landings - before >= kLandings; }, kFrames);
    EXPECT_TRUE(played) << "landed " << PlayRecord::landings - before << " wires in " << kFrames
                        << " frames, in mode " << run.State()["mode"];
}

INSTANTIATE_TEST_SUITE_P(EveryField, TuningAtAnEndOfItsRange, ::testing::ValuesIn(EveryRangeEnd()),
                         [](const auto& info) {
                             return CaseName(info.param.field) + (info.param.max ? "_Max" : "_Min");
                         });

} // namespace
} // namespace rimshot::testing
