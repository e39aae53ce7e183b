#pragma once

#include "content/ColorSetsData.h"
#include "content/SettingsData.h"
#include "content/SkinsData.h"
#include "content/Tuning.h"

#include <filesystem>
#include <string_view>

namespace rimshot {

// The content files the game scene is built from (data/*.json), read once per program.
struct GameContent {
    Tuning tuning;
    std::vector<ColorSetScriptableObject> colorSets;
    ExternalAddresses addresses;
    AdsSettings ads;
    std::string leaderboardId;
    // How the SDKs' stand-ins behave unless the command line says otherwise.
    StandInSettings standIns;
    // In skin order, each with its skeleton data for every color set.
    std::vector<SkinScriptableObject> skins;

    // The folder of the content files: $RIMSHOT_DATA when set, else the first "data" folder holding
    // tuning.json beside the program or up to three folders above it, else the source tree's.
    static std::filesystem::path Folder();

    // Reads the files on the first call. A file that cannot be used stops the program with a message
    // that names the file and the field (exit code 1): the game never runs on half-read content.
    static const GameContent& Get();
};

} // namespace rimshot
