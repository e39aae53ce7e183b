#include "content/SettingsData.h"

#include "content/ContentFileLoad.h"
#include "platform/device/ExternalAddress.h"

#include <nlohmann/json.hpp>

#include <array>

namespace rimshot {

namespace {

using Json = nlohmann::json;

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

std::string ReadAddresses(const Json& object, ExternalAddresses& addresses) {
    const std::string path = "externalAddresses";
    if (!object.is_object()) {
        return "field \"" + path + "\": expected an object of addresses";
    }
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

std::string ReadAll(const Json& root, ExternalAddresses& addresses) {
    if (!root.is_object()) {
        return "expected an object with \"externalAddresses\"";
    }
    for (const auto& item : root.items()) {
        if (item.key() != "externalAddresses") {
            return "field \"" + item.key() + "\": unknown field";
        }
    }
    const auto found = root.find("externalAddresses");
    if (found == root.end()) {
        return "field \"externalAddresses\": missing";
    }
    return ReadAddresses(*found, addresses);
}

} // namespace

SettingsData SettingsData::Parse(std::string_view text, std::string_view fileName) {
    SettingsData data;
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        data.error = std::string(fileName) + ": not valid JSON";
        return data;
    }
    data.error = ReadAll(root, data.addresses);
    if (!data.error.empty()) {
        data.error = std::string(fileName) + ": " + data.error;
        data.addresses = {};
    }
    return data;
}

SettingsData SettingsData::Load(const std::filesystem::path& file) {
    return LoadContentFile<SettingsData>(file);
}

} // namespace rimshot
