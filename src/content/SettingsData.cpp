/*
 * Turns the text of a settings file into a filled SettingsData or a single error message. Parse
 * builds the JSON tree and ReadAll walks it from the root, handing each nested object to a reader
 * for its fields. The addresses are checked directly, while the other sections go through
 * SettingsFields views that share one error string, so a failure deep in one section silences the
 * reads after it. A reader can therefore run on past a failure, and Parse drops whatever was
 * partly filled once an error comes back.
 */
#include "content/SettingsData.h"

#include "content/ContentFileLoad.h"
#include "content/SettingsFields.h"
#include "platform/device/ExternalAddress.h"

#include <nlohmann/json.hpp>

#include <array>

namespace rimshot {

namespace {

using Json = nlohmann::json;

// Pairs a JSON key with the member it fills, so the unknown-key check and the reading loop work
// from the same table and cannot disagree.
struct AddressField {
    const char* key;
    std::string ExternalAddresses::*member;
};

constexpr std::array<AddressField, 4> kAddressFields{{
    {"twitter", &ExternalAddresses::twitter},
    {"facebook", &ExternalAddresses::facebook},
    {"instagram", &ExternalAddresses::instagram},
    {"store", &ExternalAddresses::store},
}};

bool IsAddressKey(const std::string& key) {
    for (const AddressField& field : kAddressFields) {
        if (key == field.key) {
            return true;
        }
    }
    return false;
}

// Returns an empty string on success, otherwise the message for the first problem. Addresses
// before the failing one have already been stored by then, so the caller must not use the result
// after an error.
std::string ReadAddresses(const Json& object, ExternalAddresses& addresses) {
    const std::string path = "externalAddresses";
    if (!object.is_object()) {
        return "field \"" + path + "\": expected an object of addresses";
    }
    // Unknown keys are looked for before missing ones, so a misspelt key is reported by the
    // spelling in the file: with "twiter" the message names externalAddresses.twiter as unknown
    // instead of saying that twitter is missing.
    for (const auto& item : object.items()) {
        if (!IsAddressKey(item.key())) {
            return "field \"" + path + "." + item.key() + "\": unknown field";
        }
    }
    for (const AddressField& field : kAddressFields) {
        const auto found = object.find(field.key);
        const std::string where = "field \"" + path + "." + field.key + "\": ";
        if (found == object.end()) {
            return where + "missing";
        }
        if (!found->is_string()) {
            return where + "expected a text";
        }
        const std::string address = found->get<std::string>();
        if (!ExternalAddress::IsAllowed(address)) {
            return where + "expected an http:// or https:// address of printable characters without spaces";
        }
        addresses.*field.member = address;
    }
    return {};
}

// The view is taken by value so that the temporary from Object can be passed straight in. The copy
// still refers to the caller's error string, so a failure here is seen by every later read.
void ReadAdUnits(SettingsFields fields, AdUnitIds& units) {
    fields.Text("banner", units.banner);
    fields.Text("interstitial", units.interstitial);
    fields.Text("rewarded", units.rewarded);
}

void ReadAds(SettingsFields fields, AdsSettings& ads) {
    ReadAdUnits(fields.Object("android", {"banner", "interstitial", "rewarded"}), ads.android);
    ReadAdUnits(fields.Object("ios", {"banner", "interstitial", "rewarded"}), ads.ios);
    fields.Text("placementTag", ads.placementTag);
}

// "ready", "never", or {"rate": P} with P from 0 to 1.
void ReadFill(SettingsFields& fields, AdFill& fill) {
    const Json* value = fields.Field("fill");
    if (value == nullptr) {
        return;
    }
    // A string other than these two does not return here; it falls through to the object check
    // below and is refused there.
    if (value->is_string() && (*value == "ready" || *value == "never")) {
        fill.mode = *value == "ready" ? AdFill::Mode::Always : AdFill::Mode::Never;
        return;
    }
    if (!value->is_object()) {
        fields.Fail("fill", "expected \"ready\", \"never\" or {\"rate\": 0 to 1}");
        return;
    }
    // Reads the same field again as a nested view, which refuses keys other than rate and gives
    // messages the longer path, standIns.fill.rate.
    SettingsFields rate = fields.Object("fill", {"rate"});
    rate.Number("rate", fill.rate, 0.0f, 1.0f);
    if (!rate.Ok()) {
        return;
    }
    // Set last, so the mode becomes Rate only once a rate from 0 to 1 has been stored.
    fill.mode = AdFill::Mode::Rate;
}

void ReadMediation(SettingsFields fields, MediationStandInSettings& mediation) {
    // Both ends of the range are accepted: 0 and 600 pass, 600.5 is refused.
    constexpr float kMost = SettingsData::kMostSeconds;
    fields.Number("initSeconds", mediation.initSeconds, 0.0f, kMost);
    fields.Number("loadSeconds", mediation.loadSeconds, 0.0f, kMost);
    fields.Number("bannerRetrySeconds", mediation.bannerRetrySeconds, 0.0f, kMost);
    fields.Number("interstitialSeconds", mediation.interstitialSeconds, 0.0f, kMost);
    fields.Number("rewardedSeconds", mediation.rewardedSeconds, 0.0f, kMost);
}

void ReadNative(SettingsFields fields, NativeStandInSettings& native) {
    constexpr float kMost = SettingsData::kMostSeconds;
    fields.Flag("configurationLoads", native.configurationLoads);
    fields.Number("configurationSeconds", native.configurationSeconds, 0.0f, kMost);
    fields.Number("refreshSeconds", native.refreshSeconds, 0.0f, kMost);
    fields.Number("loadSeconds", native.loadSeconds, 0.0f, kMost);
    fields.Number("pictureSeconds", native.pictureSeconds, 0.0f, kMost);
}

void ReadUser(SettingsFields fields, LocalUser& user) {
    // Only the name may hold spaces: "Player One" passes here but would be refused as an id.
    fields.Text("name", user.userName, true);
    fields.Text("id", user.id);
    fields.Flag("underage", user.underage);
}

void ReadGames(SettingsFields fields, GamesStandInSettings& games) {
    constexpr float kMost = SettingsData::kMostSeconds;
    std::string signIn;
    fields.Text("signIn", signIn);
    // Ok is tested first because signIn stays empty when its read failed, and that case already
    // has its own message.
    if (fields.Ok() && signIn != "succeed" && signIn != "fail") {
        fields.Fail("signIn", "expected \"succeed\" or \"fail\"");
    }
    // After a failed read this yields true, which does no harm because the error makes Parse
    // discard the whole result.
    games.signInSucceeds = signIn != "fail";
    fields.Number("signInSeconds", games.signInSeconds, 0.0f, kMost);
    fields.Number("reportSeconds", games.reportSeconds, 0.0f, kMost);
    ReadUser(fields.Object("user", {"name", "id", "underage"}), games.user);
}

void ReadStandIns(SettingsFields fields, StandInSettings& standIns) {
    ReadFill(fields, standIns.fill);
    ReadMediation(fields.Object("mediation", {"initSeconds", "loadSeconds", "bannerRetrySeconds",
                                              "interstitialSeconds", "rewardedSeconds"}),
                  standIns.mediation);
    ReadNative(fields.Object("native", {"configurationLoads", "configurationSeconds", "refreshSeconds",
                                        "loadSeconds", "pictureSeconds"}),
               standIns.native);
    ReadGames(fields.Object("games", {"signIn", "signInSeconds", "reportSeconds", "user"}), standIns.games);
}

std::string ReadAll(const Json& root, SettingsData& data) {
    if (!root.is_object()) {
        return "expected an object with \"externalAddresses\"";
    }
    std::string error;
    // The root has an empty path, so messages start at the first key, as in ads.ios.banner. The
    // view holds a reference to the local error, so assigning to that string below also changes
    // what fields.Ok() reports.
    SettingsFields fields(root, "", error, {"externalAddresses", "ads", "leaderboardId", "standIns"});
    if (!error.empty()) {
        return error;
    }
    const Json* addresses = fields.Field("externalAddresses");
    if (addresses == nullptr) {
        return error;
    }
    error = ReadAddresses(*addresses, data.addresses);
    if (!error.empty()) {
        return error;
    }
    ReadAds(fields.Object("ads", {"android", "ios", "placementTag"}), data.ads);
    fields.Text("leaderboardId", data.leaderboardId);
    ReadStandIns(fields.Object("standIns", {"fill", "mediation", "native", "games"}), data.standIns);
    return error;
}

} // namespace

SettingsData SettingsData::Parse(std::string_view text, std::string_view fileName) {
    SettingsData data;
    // With exceptions turned off, malformed text gives a discarded value instead of a throw, and
    // the next test depends on that.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        data.error = std::string(fileName) + ": not valid JSON";
        return data;
    }
    data.error = ReadAll(root, data);
    if (!data.error.empty()) {
        // The message is built in a separate string because the reset below also wipes data.error.
        // A missing banner id ends up as: settings.json: field "ads.ios.banner": missing.
        const std::string error = std::string(fileName) + ": " + data.error;
        data = {};
        data.error = error;
    }
    return data;
}

SettingsData SettingsData::Load(const std::filesystem::path& file) {
    return LoadContentFile<SettingsData>(file);
}

} // namespace rimshot
