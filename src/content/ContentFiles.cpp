/*
 * Finds the folder of the content files and fills one shared GameContent from them. The files are
 * read in a fixed order, and the first one that fails ends the program, so a caller of Get only
 * ever receives content whose files all loaded.
 */
#include "content/ContentFiles.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <system_error>

namespace rimshot {

namespace {

constexpr int kContentErrorExitCode = 1;
constexpr int kFoldersAbove = 3;

// The error_code overload makes an unreadable or absent path count as false instead of throwing.
bool HoldsContent(const std::filesystem::path& folder) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(folder / Tuning::kFileName, ignored);
}

// Tries the program's own folder and then three above it: for /a/b/c/d/game these are
// /a/b/c/d/data, /a/b/c/data, /a/b/data and /a/data. At the root parent_path() returns the root
// again, so a shallow path only repeats a test.
std::optional<std::filesystem::path> FolderBesideProgram() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    if (error) {
        return std::nullopt;
    }
    for (int up = 0; up <= kFoldersAbove; ++up) {
        if (HoldsContent(folder / "data")) {
            return folder / "data";
        }
        folder = folder.parent_path();
    }
    return std::nullopt;
}

// This file lives in src/content/ of the source tree, whose data/ holds the content.
std::filesystem::path SourceTreeFolder() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data";
}

[[noreturn]] void StopOnBadContent(const std::string& message) {
    std::cerr << "rimshot: " << message << std::endl;
    std::exit(kContentErrorExitCode);
}

GameContent LoadContent() {
    const std::filesystem::path folder = GameContent::Folder();
    GameContent content;
    TuningLoad tuning = TuningLoad::Load(folder / Tuning::kFileName);
    if (!tuning.Ok()) {
        StopOnBadContent(tuning.error);
    }
    content.tuning = tuning.tuning;
    ColorSetsData sets = ColorSetsData::Load(folder / ColorSetsData::kFileName);
    if (!sets.Ok()) {
        StopOnBadContent(sets.error);
    }
    content.colorSets = std::move(sets.sets);
    SettingsData settings = SettingsData::Load(folder / SettingsData::kFileName);
    if (!settings.Ok()) {
        StopOnBadContent(settings.error);
    }
    content.addresses = std::move(settings.addresses);
    content.ads = std::move(settings.ads);
    content.leaderboardId = std::move(settings.leaderboardId);
    content.standIns = std::move(settings.standIns);
    SkinsData skins = SkinsData::Load(folder / SkinsData::kFileName);
    if (!skins.Ok()) {
        StopOnBadContent(skins.error);
    }
    // Needs the number of color sets, so the sets must be loaded before the skins.
    skins.MakeSkeletons(static_cast<int>(content.colorSets.size()));
    content.skins = std::move(skins.skins);
    return content;
}

} // namespace

std::filesystem::path GameContent::Folder() {
    // An empty variable counts as unset. A configured folder is not tested for content here, so a
    // wrong one shows up as a load error and not as a fallback to another folder.
    if (const char* configured = std::getenv("RIMSHOT_DATA"); configured != nullptr && *configured != '\0') {
        return configured;
    }
    if (std::optional<std::filesystem::path> beside = FolderBesideProgram()) {
        return *beside;
    }
    return SourceTreeFolder();
}

const GameContent& GameContent::Get() {
    // Initialized once even when several threads make the first call.
    static const GameContent content = LoadContent();
    return content;
}

} // namespace rimshot
