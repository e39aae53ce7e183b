// Reading data/settings.json: the external addresses, the ads' and the leaderboard's ids, the SDKs'
// stand-ins, and the messages for what the game refuses.

#include "content/SettingsData.h"

#include "content/ContentFiles.h"
#include "platform/device/ExternalAddress.h"
#include "support/Harness.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace rimshot {
namespace {

TEST(SettingsFile, TheShippedFileHoldsFourAddressesTheGameMayOpen) {
    // Reads the real file and not a copy in the test, so an edit that puts in an address the game
    // would refuse fails here.
    const SettingsData settings = SettingsData::Load(GameContent::Folder() / SettingsData::kFileName);
    ASSERT_TRUE(settings.Ok()) << settings.error;
    for (const std::string* address : {&settings.addresses.twitter, &settings.addresses.facebook,
                                       &settings.addresses.instagram, &settings.addresses.store}) {
        EXPECT_TRUE(ExternalAddress::IsAllowed(*address)) << *address;
    }
}

// Builds a settings text whose first three addresses are good. The store is pasted in as raw JSON,
// so a text must bring its own quotes and With("7") gives the number 7. The extra part lands after
// the store, still inside externalAddresses, and must begin with a comma.
std::string With(const std::string& store, const std::string& extra = "") {
    return R"({"externalAddresses": {"twitter": "https://a.example/t", "facebook": "https://a.example/f",
               "instagram": "https://a.example/i", "store": )" +
           store + extra + "}}";
}

TEST(SettingsFile, AMalformedFileIsRefusedWithTheFileAndTheField) {
    // The field column is a part of the expected message and not the whole of it. Where no single
    // field is to blame, as with broken JSON, it holds the reason instead.
    const struct {
        const char* name;
        std::string text;
        const char* field;
    } cases[] = {
        {"not JSON", "{\"externalAddresses\": ", "not valid JSON"},
        {"not an object", "[]", "expected an object"},
        {"no addresses", "{}", "\"externalAddresses\": missing"},
        {"unknown top field", R"({"externalAddresses": {}, "colour": 1})", "\"colour\": unknown field"},
        {"addresses not an object", R"({"externalAddresses": 3})",
         "\"externalAddresses\": expected an object"},
        {"missing address", R"({"externalAddresses": {"twitter": "https://a.example/t"}})",
         "\"externalAddresses.facebook\": missing"},
        {"unknown address", With(R"("https://a.example/s")", R"(, "myspace": "https://a.example/m")"),
         "\"externalAddresses.myspace\": unknown field"},
        {"not a text", With("7"), "\"externalAddresses.store\": expected a text"},
        {"another scheme", With(R"("file:///etc/passwd")"), "\"externalAddresses.store\": expected an http"},
        {"a space", With(R"("https://a.example/a b")"), "\"externalAddresses.store\": expected an http"},
        {"a shell word", With(R"("https://a.example/;rm -rf")"),
         "\"externalAddresses.store\": expected an http"},
    };
    for (const auto& c : cases) {
        // The text is parsed from memory; the second argument supplies the file name that the
        // message must repeat.
        const SettingsData settings = SettingsData::Parse(c.text, "data/settings.json");
        ASSERT_FALSE(settings.Ok()) << c.name;
        EXPECT_NE(settings.error.find("data/settings.json"), std::string::npos) << settings.error;
        EXPECT_NE(settings.error.find(c.field), std::string::npos) << c.name << ": " << settings.error;
        // A refusal drops everything, not just the bad field: in the "unknown address" case the
        // store itself is good, and it must still come back empty.
        EXPECT_TRUE(settings.addresses.store.empty()) << c.name;
    }
    // A file that cannot be opened is reported through the same error text as a malformed one, so
    // callers have one thing to check.
    EXPECT_NE(SettingsData::Load("/nonexistent/settings.json").error.find("cannot be read"),
              std::string::npos);
}

// The game never starts on a settings file it cannot use: the message names the file and the field.
TEST(SettingsFileDeathTest, ABadFileStopsTheStart) {
    // In this style GoogleTest starts the test program again for the child and runs this test up
    // to the death statement. The child therefore does not inherit content that an earlier test
    // has already read, which matters because the content is read once per program.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const testing::TempFolder temp;
    // These files are copied unchanged so that the settings are what stops the start. The skins
    // file is left out, so the settings must be refused before its absence is noticed.
    for (const std::string_view file : {Tuning::kFileName, ColorSetsData::kFileName}) {
        std::filesystem::copy_file(GameContent::Folder() / file, temp.Path() / file);
    }
    // The stream is a temporary: it is destroyed at the end of this statement, which flushes and
    // closes the file before GameContent::Get() reads it.
    std::ofstream(temp.Path() / SettingsData::kFileName) << With(R"("ftp://a.example/s")");
    setenv("RIMSHOT_DATA", temp.Path().c_str(), 1);
    // The last argument is a pattern matched against what the child writes to stderr, so the exit
    // code alone is not enough to pass.
    EXPECT_EXIT(GameContent::Get(), ::testing::ExitedWithCode(1),
                "settings.json: field \"externalAddresses.store\": expected an http");
    // The variable belongs to the whole process; left set, it would point later tests at a folder
    // that goes away with temp.
    unsetenv("RIMSHOT_DATA");
}

// Parses the file anew on each call, so a test may change the result freely without the change
// reaching the next case.
nlohmann::json ShippedSettings() {
    std::ifstream in(GameContent::Folder() / SettingsData::kFileName);
    return nlohmann::json::parse(in);
}

TEST(SettingsFile, TheShippedFileHoldsTheAdsTheLeaderboardAndTheStandIns) {
    // Goes through parse and dump as the edited cases below do. Passing here shows that the round
    // trip alone is accepted, so a refusal there comes from the edit.
    const SettingsData settings = SettingsData::Parse(ShippedSettings().dump(), "settings.json");
    ASSERT_TRUE(settings.Ok()) << settings.error;
    for (const AdUnitIds* units : {&settings.ads.android, &settings.ads.ios}) {
        EXPECT_FALSE(units->banner.empty() || units->interstitial.empty() || units->rewarded.empty());
    }
    // Guards against one platform's id being pasted over the other's.
    EXPECT_NE(settings.ads.android.banner, settings.ads.ios.banner);
    EXPECT_FALSE(settings.ads.placementTag.empty());
    EXPECT_FALSE(settings.leaderboardId.empty());
    EXPECT_EQ(settings.standIns.fill.mode, AdFill::Mode::Always);
    EXPECT_TRUE(settings.standIns.games.signInSucceeds);
    EXPECT_FALSE(settings.standIns.games.user.userName.empty());
}

TEST(SettingsFile, TheStandInsFillIsReadyNeverOrARate) {
    // Under "never" the rate is expected to stay 1, so the rate alone does not tell whether ads
    // are filled; the mode has to be read first. A rate of 0 is accepted too, and keeps the Rate
    // mode and does not turn into Never.
    const struct {
        nlohmann::json fill;
        AdFill::Mode mode;
        float rate;
    } cases[] = {
        {"never", AdFill::Mode::Never, 1.0f},
        {{{"rate", 0.25}}, AdFill::Mode::Rate, 0.25f},
        {{{"rate", 0}}, AdFill::Mode::Rate, 0.0f},
    };
    for (const auto& c : cases) {
        nlohmann::json root = ShippedSettings();
        root["standIns"]["fill"] = c.fill;
        const SettingsData settings = SettingsData::Parse(root.dump(), "settings.json");
        ASSERT_TRUE(settings.Ok()) << settings.error;
        EXPECT_EQ(settings.standIns.fill.mode, c.mode) << c.fill;
        // Exact comparison works because 0, 0.25 and 1 have exact binary forms; a rate such as 0.1
        // would need care with float against double.
        EXPECT_EQ(settings.standIns.fill.rate, c.rate) << c.fill;
    }
    nlohmann::json failing = ShippedSettings();
    failing["standIns"]["games"]["signIn"] = "fail";
    EXPECT_FALSE(SettingsData::Parse(failing.dump(), "settings.json").standIns.games.signInSucceeds);
}

TEST(SettingsFile, ABadAdsOrStandInFieldIsRefusedByItsPath) {
    using Pointer = nlohmann::json::json_pointer;
    // The pointer says where to write and the field how the message spells the same place:
    // /ads/android/banner becomes ads.android.banner. A value such as {{"rate", 1.5}} is read by
    // the JSON library as an object with one key.
    const struct {
        const char* pointer;
        nlohmann::json value;
        const char* field;
    } cases[] = {
        {"/ads/android/banner", "with space", "\"ads.android.banner\": expected a text of printable"},
        {"/ads/ios/rewarded", "", "\"ads.ios.rewarded\": expected a text"},
        {"/ads/placementTag", 5, "\"ads.placementTag\": expected a text"},
        {"/ads/android/native", "x", "\"ads.android.native\": unknown field"},
        {"/leaderboardId", "tab\there", "\"leaderboardId\": expected a text of printable"},
        {"/standIns/fill", "sometimes", "\"standIns.fill\": expected \"ready\""},
        {"/standIns/fill", {{"rate", 1.5}}, "\"standIns.fill.rate\": expected a number from 0 to 1"},
        {"/standIns/fill", {{"odds", 0.5}}, "\"standIns.fill.odds\": unknown field"},
        {"/standIns/mediation/loadSeconds", -1,
         "\"standIns.mediation.loadSeconds\": expected a number from 0 to 600"},
        {"/standIns/native/pictureSeconds", 601, "\"standIns.native.pictureSeconds\": expected a number"},
        {"/standIns/native/configurationLoads", "yes",
         "\"standIns.native.configurationLoads\": expected true"},
        {"/standIns/games/signIn", "maybe", "\"standIns.games.signIn\": expected \"succeed\" or \"fail\""},
        {"/standIns/games/user/underage", 0, "\"standIns.games.user.underage\": expected true or false"},
        {"/standIns/games/leaderboardFile", "x.json", "\"standIns.games.leaderboardFile\": unknown field"},
    };
    for (const auto& c : cases) {
        nlohmann::json root = ShippedSettings();
        // Writing through a pointer replaces the value there or, if the last key does not exist,
        // adds it. The "unknown field" case for /ads/android/native relies on that.
        root[Pointer(c.pointer)] = c.value;
        const SettingsData settings = SettingsData::Parse(root.dump(), "data/settings.json");
        ASSERT_FALSE(settings.Ok()) << c.pointer;
        // Searching backwards from position 0 can only match at the start, so this checks that the
        // message begins with the file name.
        EXPECT_EQ(settings.error.rfind("data/settings.json: ", 0), 0u) << settings.error;
        EXPECT_NE(settings.error.find(c.field), std::string::npos) << c.pointer << ": " << settings.error;
        // The shipped tag is not empty, as an earlier test checks, so an empty one here means the
        // values read before the bad field were dropped.
        EXPECT_TRUE(settings.ads.placementTag.empty()) << "nothing half-read is kept";
    }
    // A key that is absent cannot be written as a row of the table, which only sets values, so it
    // is erased here.
    nlohmann::json missing = ShippedSettings();
    missing["standIns"]["mediation"].erase("rewardedSeconds");
    EXPECT_NE(SettingsData::Parse(missing.dump(), "s")
                  .error.find("\"standIns.mediation.rewardedSeconds\": missing"),
              std::string::npos);
}

} // namespace
} // namespace rimshot
