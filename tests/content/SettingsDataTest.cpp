// Reading data/settings.json: the external addresses, and the messages for what the game refuses.

#include "content/SettingsData.h"

#include "content/ContentFiles.h"
#include "platform/device/ExternalAddress.h"
#include "support/Harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace rimshot {
namespace {

TEST(SettingsFile, TheShippedFileHoldsFourAddressesTheGameMayOpen) {
    const SettingsData settings = SettingsData::Load(GameContent::Folder() / SettingsData::kFileName);
    ASSERT_TRUE(settings.Ok()) << settings.error;
    for (const std::string* address : {&settings.addresses.twitter, &settings.addresses.facebook,
                                       &settings.addresses.instagram, &settings.addresses.store}) {
        EXPECT_TRUE(ExternalAddress::IsAllowed(*address)) << *address;
    }
}

std::string With(const std::string& store, const std::string& extra = "") {
    return R"({"externalAddresses": {"twitter": "https://a.example/t", "facebook": "https://a.example/f",
               "instagram": "https://a.example/i", "store": )" +
           store + extra + "}}";
}

TEST(SettingsFile, AMalformedFileIsRefusedWithTheFileAndTheField) {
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
        const SettingsData settings = SettingsData::Parse(c.text, "data/settings.json");
        ASSERT_FALSE(settings.Ok()) << c.name;
        EXPECT_NE(settings.error.find("data/settings.json"), std::string::npos) << settings.error;
        EXPECT_NE(settings.error.find(c.field), std::string::npos) << c.name << ": " << settings.error;
        EXPECT_TRUE(settings.addresses.store.empty()) << c.name;
    }
    EXPECT_NE(SettingsData::Load("/nonexistent/settings.json").error.find("cannot be read"),
              std::string::npos);
}

// The game never starts on a settings file it cannot use: the message names the file and the field.
TEST(SettingsFileDeathTest, ABadFileStopsTheStart) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const testing::TempFolder temp;
    for (const std::string_view file : {Tuning::kFileName, ColorSetsData::kFileName}) {
        std::filesystem::copy_file(GameContent::Folder() / file, temp.Path() / file);
    }
    std::ofstream(temp.Path() / SettingsData::kFileName) << With(R"("ftp://a.example/s")");
    setenv("RIMSHOT_DATA", temp.Path().c_str(), 1);
    EXPECT_EXIT(GameContent::Get(), ::testing::ExitedWithCode(1),
                "settings.json: field \"externalAddresses.store\": expected an http");
    unsetenv("RIMSHOT_DATA");
}

} // namespace
} // namespace rimshot
