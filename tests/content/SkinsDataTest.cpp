// Reading data/skins.json: the shipped catalogue, and the messages for what the game refuses.

#include "content/SkinsData.h"

#include "content/ContentFiles.h"
#include "platform/anim/SkeletonData.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace rimshot {
namespace {

TEST(SkinsFile, TheShippedCatalogueCoversEveryKindWithTargetsADevotedPlayerReaches) {
    // Not const, unlike the data in the other tests, because MakeSkeletons is called on it further
    // down.
    SkinsData data = SkinsData::Load(GameContent::Folder() / SkinsData::kFileName);
    ASSERT_TRUE(data.Ok()) << data.error;
    // Fatal, because the next lines index the first skin.
    ASSERT_GE(data.skins.size(), 10u);
    EXPECT_EQ(data.skins[0].challenge.challengeType, Challenges::None);
    EXPECT_EQ(data.skins[0].challenge.count, 0);
    // The hardest target of each kind.
    const std::map<Challenges, int> most = {
        {Challenges::ScoreInOneGame, 160}, {Challenges::GameStartCount, 2000},    {Challenges::Wires, 500000},
        {Challenges::Level, 80},           {Challenges::ConsecutivePlayDays, 30}, {Challenges::ResetCount, 3},
    };
    std::map<Challenges, int> hardest;
    bool videosOnly = false;
    // What counts as a look here is the body colour without its alpha, the accessory and the eyes.
    // Two skins that differ only in something else, such as the eye colour, count as the same.
    std::set<std::tuple<float, float, float, int, int>> looks;
    for (size_t i = 0; i < data.skins.size(); ++i) {
        const SkinScriptableObject& skin = data.skins[i];
        const Challenges kind = skin.challenge.challengeType;
        if (kind == Challenges::None) {
            // The kind None covers two sorts of skin: with a count of 0 it is free, as the first
            // one is, and with a count and videos both above 0 it is locked but has no challenge
            // to play.
            videosOnly = videosOnly || (skin.challenge.count > 0 && skin.requiredRewardedVideoCount > 0);
        } else {
            // A kind seen for the first time starts at 0 in the map, so the largest count of its
            // skins remains at the end.
            hardest[kind] = std::max(hardest[kind], skin.challenge.count);
            EXPECT_GT(skin.requiredRewardedVideoCount, 0) << "a locked skin needs videos: " << skin.id;
        }
        // Skins and looks are parallel lists: the same index means the same skin in both.
        const SkeletonLook& look = data.looks[i];
        looks.insert({look.bodyColor.r, look.bodyColor.g, look.bodyColor.b, static_cast<int>(look.accessory),
                      static_cast<int>(look.eyes)});
    }
    // Comparing whole maps checks the kinds as well as the numbers. A kind that no skin uses, a
    // new kind not listed above, or a top target moved up or down each fails, so a change to the
    // catalogue's hardest targets must be made here too.
    EXPECT_EQ(hardest, most);
    EXPECT_TRUE(videosOnly) << "one skin comes only by videos";
    // Equal looks collapse into one entry of the set, so a single repeated look makes it smaller
    // than the list.
    EXPECT_EQ(looks.size(), data.skins.size()) << "every skin looks its own";

    // The skeletons are made in a step of their own after loading, so this call must come before
    // skeletonAsset is looked at.
    data.MakeSkeletons(4);
    for (const SkinScriptableObject& skin : data.skins) {
        ASSERT_NE(skin.skeletonAsset, nullptr);
        for (const char* idle : {"1 idle", "4 idle"}) {
            EXPECT_NE(skin.skeletonAsset->FindAnimation(idle), nullptr) << skin.id << " " << idle;
        }
    }
}

// Gives one complete, free skin with id 0. The extra fields are added after the look, at the
// skin's top level, and must begin with a comma.
std::string Skin(const std::string& fields) {
    return R"({"id": 0, "challenge": {"type": "None", "count": 0, "description": "Free"}, "videos": 0,
               "look": {"bodyColor": [1, 0.5, 0.2, 1], "accessory": "Hat", "eyes": "Big"})" +
           fields + "}";
}

TEST(SkinsFile, AMalformedFileIsRefusedWithTheFileAndTheField) {
    // Good anywhere but in first place, since its count of 10 locks it. It serves both as the
    // "locked first skin" case and as the second entry of the list that must be accepted. Its
    // empty look is valid, so the look's fields may be left out.
    const std::string second = R"({"id": 3, "challenge": {"type": "Wires", "count": 10, "description": "W"},
                                   "videos": 2, "look": {}})";
    // Paths count from zero, so [1] is the second skin. In the "missing id" case the challenge is
    // empty as well, yet the id is the one that must be named.
    const struct {
        const char* name;
        std::string text;
        const char* field;
    } cases[] = {
        {"not JSON", "[", "not valid JSON"},
        {"not a list", "{}", "expected a list of skins"},
        {"an empty list", "[]", "expected a list of skins"},
        {"not an object", "[3]", "\"[0]\": expected an object"},
        {"unknown field", "[" + Skin(R"(, "price": 3)") + "]", "\"[0].price\": unknown field"},
        {"missing id", R"([{"challenge": {}, "videos": 0, "look": {}}])", "\"[0].id\": missing"},
        {"negative videos", "[" + Skin("") + R"(, {"id": 1, "challenge": {"type": "Level", "count": 2,
          "description": "L"}, "videos": -1, "look": {}}])",
         "\"[1].videos\": expected a whole number from 0"},
        {"unknown kind", R"([{"id": 0, "challenge": {"type": "Jumps", "count": 0, "description": ""},
          "videos": 0, "look": {}}])",
         "\"[0].challenge.type\": expected one of None, ScoreInOneGame"},
        {"count not whole", R"([{"id": 0, "challenge": {"type": "None", "count": 1.5, "description": ""},
          "videos": 0, "look": {}}])",
         "\"[0].challenge.count\": expected a whole number"},
        {"missing description", R"([{"id": 0, "challenge": {"type": "None", "count": 0}, "videos": 0,
          "look": {}}])",
         "\"[0].challenge.description\": missing"},
        {"color out of range", R"([{"id": 0, "challenge": {"type": "None", "count": 0, "description": ""},
          "videos": 0, "look": {"eyeColor": [2, 0, 0, 1]}}])",
         "\"[0].look.eyeColor\": expected [r, g, b, a]"},
        {"unknown accessory", R"([{"id": 0, "challenge": {"type": "None", "count": 0, "description": ""},
          "videos": 0, "look": {"accessory": "Cape"}}])",
         "\"[0].look.accessory\": expected one of None, Hat"},
        {"shape out of range", R"([{"id": 0, "challenge": {"type": "None", "count": 0, "description": ""},
          "videos": 0, "look": {"roundness": 3}}])",
         "\"[0].look.roundness\": expected a number from 0 to 1"},
        {"unknown look field", R"([{"id": 0, "challenge": {"type": "None", "count": 0, "description": ""},
          "videos": 0, "look": {"wings": 2}}])",
         "\"[0].look.wings\": unknown field"},
        {"an id taken twice", "[" + Skin("") + "," + Skin("") + "]", "\"[1].id\": the id 0 is taken"},
        {"a locked first skin", "[" + second + "]",
         "\"[0].challenge.count\": the first skin is always unlocked"},
    };
    for (const auto& c : cases) {
        const SkinsData data = SkinsData::Parse(c.text, "data/skins.json");
        ASSERT_FALSE(data.Ok()) << c.name;
        EXPECT_NE(data.error.find("data/skins.json"), std::string::npos) << data.error;
        EXPECT_NE(data.error.find(c.field), std::string::npos) << c.name << ": " << data.error;
        // Holds even where the first skin is good and the second is at fault, as with the negative
        // videos and the repeated id: the list is taken whole or not at all.
        EXPECT_TRUE(data.skins.empty()) << c.name;
    }
    // The counterpart to the refusals: the same two building blocks, in the right order, must pass
    // and arrive in the fields the game reads.
    const SkinsData good = SkinsData::Parse("[" + Skin("") + "," + second + "]", "data/skins.json");
    ASSERT_TRUE(good.Ok()) << good.error;
    EXPECT_EQ(good.skins[1].challenge.challengeType, Challenges::Wires);
    EXPECT_EQ(good.skins[1].requiredRewardedVideoCount, 2);
    EXPECT_EQ(good.looks[0].accessory, Accessory::Hat);
    EXPECT_EQ(good.looks[0].eyes, EyeStyle::Big);
    EXPECT_FLOAT_EQ(good.looks[0].bodyColor.g, 0.5f);
}

// The game never starts on a skins file it cannot use: the message names the file and the field.
TEST(SkinsFileDeathTest, ABadFileStopsTheStart) {
    // The child must read the content itself and not reuse what this process may already hold.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const testing::TempFolder temp;
    // The other content files are the shipped ones, so the skins file is the one left to be
    // refused.
    for (const std::string_view file :
         {Tuning::kFileName, ColorSetsData::kFileName, SettingsData::kFileName}) {
        std::filesystem::copy_file(GameContent::Folder() / file, temp.Path() / file);
    }
    // Skin already writes "videos": 0, so the text holds that key twice. The JSON library keeps
    // the later value, which is why the message complains about "many".
    std::ofstream(temp.Path() / SkinsData::kFileName) << "[" << Skin(R"(, "videos": "many")") << "]";
    setenv("RIMSHOT_DATA", temp.Path().c_str(), 1);
    // The pattern is a regular expression, so the brackets around the index are escaped to match
    // as plain characters.
    EXPECT_EXIT(GameContent::Get(), ::testing::ExitedWithCode(1), "skins.json: field \"\\[0\\].videos\"");
    // Later tests in this process must not look for content in the temporary folder.
    unsetenv("RIMSHOT_DATA");
}

} // namespace
} // namespace rimshot
