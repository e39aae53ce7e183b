// Reading data/tuning.json: what a designer may write, and the messages for what the game refuses.

#include "content/Tuning.h"
#include "content/ContentFiles.h"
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

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace rimshot::testing {
namespace {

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
    EXPECT_EQ(load.tuning.difficulty.ScoreDeltaForLevelUpUntilBracket, 5);
    EXPECT_FLOAT_EQ(load.tuning.combo.timeDeltaForCombo, 0.8f);
    EXPECT_EQ(load.tuning.ring.scaleTo, glm::vec3(5.0f, 5.0f, 1.0f));
    EXPECT_FLOAT_EQ(load.tuning.spawner.minScale, 1.9f);
}

struct BadFile {
    const char* name;
    std::string text;
    const char* field; // what the message must name
};

class MalformedTuning : public ::testing::TestWithParam<BadFile> {};

TEST_P(MalformedTuning, IsRefusedWithAMessageNamingTheFileAndTheField) {
    const TuningLoad load = TuningLoad::Parse(GetParam().text, "data/tuning.json");
    ASSERT_FALSE(load.Ok());
    EXPECT_NE(load.error.find("data/tuning.json"), std::string::npos) << load.error;
    EXPECT_NE(load.error.find(GetParam().field), std::string::npos) << load.error;
}

std::string With(const std::string& section) {
    return std::string("{") + kFairScales + ", " + section + "}";
}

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
    const TempFolder temp;
    const std::filesystem::path& folder = temp.Path();
    std::ofstream(folder / Tuning::kFileName) << With(R"("killZone": {"height": "tall"})");
    setenv("RIMSHOT_DATA", folder.c_str(), 1);
    EXPECT_EXIT(GameContent::Get(), ::testing::ExitedWithCode(1), "tuning.json: field \"killZone.height\"");
    unsetenv("RIMSHOT_DATA");
}

// The shipped file with every value moved off its default and still fair: whole numbers one up, colours
// pulled toward the middle, every other number a quarter up.
std::string NudgedShippedTuning() {
    std::ifstream in(GameContent::Folder() / Tuning::kFileName);
    nlohmann::ordered_json file = nlohmann::ordered_json::parse(in);
    for (auto& [sectionName, section] : file.items()) {
        for (auto& [key, value] : section.items()) {
            if (value.is_number_integer()) {
                value = value.get<int>() + 1;
            } else if (value.is_number()) {
                value = value.get<float>() + 0.25f;
            } else {
                for (auto& item : value) {
                    item = key == "colorTo" ? item.get<float>() * 0.9f + 0.05f : item.get<float>() + 0.25f;
                }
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
    std::filesystem::copy_file(GameContent::Folder() / ColorSetsData::kFileName,
                               temp.Path() / ColorSetsData::kFileName);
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

} // namespace
} // namespace rimshot::testing
