#include "content/StateReport.h"

#include "content/PlayRecord.h"
#include "field/PlatformManager.h"
#include "field/Player.h"
#include "flow/GameMode.h"
#include "flow/GameState.h"
#include "look/MaterialManager.h"
#include "platform/core/Scene.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/SdkRegistry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "progress/ComboManager.h"
#include "progress/DifficultyManager.h"
#include "progress/ProgressManager.h"
#include "screens/ReferenceManager.h"
#include "screens/UIManager.h"
#include "services/AdsManager.h"
#include "skins/SkinManager.h"

#include <ctime>
#include <map>
#include <string>
#include <utility>

namespace rimshot {

namespace {

// The local calendar day of a moment, "YYYY-MM-DD": the consecutive-days rule counts from it, and a day
// keeps two dumps of the same run alike even when their programs started seconds apart.
std::string LocalDay(PlayerData::Clock::time_point moment) {
    // The day depends on the machine's time zone: a moment shortly before midnight in one zone is
    // already the next day in another.
    const std::time_t seconds = PlayerData::Clock::to_time_t(moment);
    std::tm local{};
    // The reentrant form writes into the local struct instead of a static buffer shared with other
    // callers.
    localtime_r(&seconds, &local);
    // Ten characters and the terminator take 11 of the 16 bytes.
    char text[16] = {};
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// The value read from the source, or null when the scene has no such source.
template <class T, class Read>
nlohmann::ordered_json ReadOrNull(const T* source, Read read) {
    // A default-constructed JSON value is null. Both branches are spelled as the same type for the
    // conditional, and the reader runs only on a source that exists.
    return source == nullptr ? nlohmann::ordered_json() : nlohmann::ordered_json(read(*source));
}

nlohmann::ordered_json ReportPlayerData(const PlayerData& record) {
    nlohmann::ordered_json data;
    data["currentLevel"] = record.currentLevel;
    // Cut down to the day, so the time of day does not show in the dump.
    data["lastPlayDateTime"] = LocalDay(record.lastPlayDateTime);
    data["consecutiveDays"] = record.consecutiveDays;
    data["maxLevelProgress"] = record.maxLevelProgress;
    data["LossCount"] = record.LossCount();
    return data;
}

// A per-skin map as an object keyed by the skin id's decimal text.
template <class Value>
nlohmann::ordered_json ReportSkinMap(const std::map<int32_t, Value>& bySkin) {
    // Created as an object on purpose: a default value would be null, so an empty map would print
    // as null instead of {}.
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    for (const auto& [skin, value] : bySkin) {
        // The map is walked in numeric order and that order is kept, so skin 2 comes before skin
        // 10, although "10" sorts first as text.
        map[std::to_string(skin)] = value;
    }
    return map;
}

nlohmann::ordered_json ReportProgressData(const ProgressData& record) {
    nlohmann::ordered_json data;
    data["MaxScore"] = record.MaxScore;
    data["MaxLevel"] = record.MaxLevel;
    data["AccumulativeWires"] = record.AccumulativeWires;
    data["AccumulativeGameStarts"] = record.AccumulativeGameStarts;
    data["MaxConsecutivePlayDays"] = record.MaxConsecutivePlayDays;
    data["ResetCount"] = record.ResetCount;
    data["LastRateUsShowDateTime"] = LocalDay(record.LastRateUsShowDateTime);
    data["skinVideosWatched"] = ReportSkinMap(record.skinVideosWatched);
    data["skinNotifications"] = ReportSkinMap(record.skinNotifications);
    return data;
}

// Level and score share one source and turn null together; the combo depends on its own manager.
void ReportDifficulty(nlohmann::ordered_json& state) {
    const DifficultyManager* difficulty = DifficultyManager::instance.Get();
    state["level"] = ReadOrNull(difficulty, [](const DifficultyManager& d) { return d.CurrentLevel(); });
    state["score"] = ReadOrNull(difficulty, [](const DifficultyManager& d) { return d.CurrentScore(); });
    const ComboManager* combo = ComboManager::instance.Get();
    state["combo"] = ReadOrNull(combo, [](const ComboManager& c) { return c.ComboMultiplier(); });
}

void ReportField(const Scene& scene, nlohmann::ordered_json& state) {
    const PlatformManager* field = scene.FindObjectOfType<PlatformManager>(true);
    // The player is reached through the platform manager, so health is null when either of them is
    // missing.
    const Player* player = field == nullptr ? nullptr : field->player.Get();
    state["health"] = ReadOrNull(player, [](const Player& p) { return p.Health(); });
    state["queue"] =
        ReadOrNull(field, [](const PlatformManager& f) { return static_cast<int>(f.platforms.size()); });
    // Static counters, so these four are numbers even in a scene without a play field.
    state["landings"] = PlayRecord::landings;
    state["failures"] = PlayRecord::failures;
    state["runs"] = PlayRecord::runs;
    state["linesBroken"] = PlayRecord::linesBroken;
    state["tutorial"] = ReadOrNull(field, [](const PlatformManager& f) { return f.isTutorial; });
}

// The color set the world wears now and the one stored at the last finished level.
nlohmann::ordered_json ReportColorSet(const Scene& scene) {
    nlohmann::ordered_json colors;
    const MaterialManager* materials = scene.FindObjectOfType<MaterialManager>(true);
    colors["current"] = ReadOrNull(materials, [](const MaterialManager& m) { return m.ColorSetIndex(); });
    // Falls back to 0 when nothing has been stored, so "stored" is a number even while "current"
    // is null.
    colors["stored"] = scene.prefs.GetInt(MaterialManager::ColorSetIndexPlayerPrefsKey, 0);
    return colors;
}

bool IsShown(const SceneObject* object) {
    return object != nullptr && object->ActiveInHierarchy();
}

// A popup that stays active and shows by taking touches over what lies behind it.
bool TakesTouches(const SceneObject* popup) {
    const UiImage* image = popup != nullptr ? popup->GetComponent<UiImage>() : nullptr;
    return image != nullptr && image->raycastTarget && popup->ActiveInHierarchy();
}

// The names (the interface manager's fields) of what the screens show now, in a fixed order. A panel
// fading out counts until its fade has ended.
nlohmann::ordered_json ReportScreens(const Scene& scene) {
    nlohmann::ordered_json shown = nlohmann::ordered_json::array();
    const UIManager* ui = scene.FindObjectOfType<UIManager>(true);
    if (ui == nullptr) {
        return shown;
    }
    const CanvasGroup* rateUs = ui->rateUsCanvasGroup.Get();
    const ReferenceManager* references = scene.FindObjectOfType<ReferenceManager>(true);
    const std::pair<const char*, bool> screens[] = {
        {"canvasMenu", IsShown(ui->canvasMenu.Get())},
        {"canvasTitle", IsShown(ui->canvasTitle.Get())},
        {"canvasInGame", IsShown(ui->canvasInGame.Get())},
        {"canvasLevelUp", IsShown(ui->canvasLevelUp.Get())},
        {"canvasEndGame", IsShown(ui->canvasEndGame.Get())},
        {"canvasSkins", IsShown(ui->canvasSkins.Get())},
        {"settingsPanel", IsShown(ui->settingsPanel.Get())},
        {"socialPanel", IsShown(ui->socialPanel.Get())},
        {"rateUsCanvasGroup", rateUs != nullptr && IsShown(&rateUs->Owner())},
        {"resetPopup", TakesTouches(ui->resetPopup.Get())},
        {"endPopupPanel", TakesTouches(ui->endPopupPanel.Get())},
        {"inGamePopup", ui->unlockSequence.IsPlaying()},
        {"popupPanel", ui->isPopupOpen},
        {"exitDialog", references != nullptr && references->ExitDialog().IsOpen(scene)},
        {"rateUsDialog", references != nullptr && references->RateUsDialog().IsOpen(scene)},
    };
    for (const auto& [name, isShown] : screens) {
        if (isShown) {
            shown.push_back(name);
        }
    }
    return shown;
}

// The skins authored, the unlocked ones' ids in skin order and the selected skin's index.
nlohmann::ordered_json ReportSkins(const Scene& scene) {
    const SkinManager* skins = scene.FindObjectOfType<SkinManager>(true);
    return ReadOrNull(skins, [](const SkinManager& manager) {
        nlohmann::ordered_json report;
        report["count"] = manager.skinAssets.size();
        nlohmann::ordered_json unlocked = nlohmann::ordered_json::array();
        for (size_t i = 0; i < manager.skinAssets.size(); ++i) {
            if (manager.IsUnlocked(static_cast<int>(i))) {
                unlocked.push_back(manager.skinAssets[i].id);
            }
        }
        report["unlocked"] = std::move(unlocked);
        report["selected"] = manager.selectedSkinIndex;
        return report;
    });
}

// The ads shown since the program started, and whether the banner is on the screen now.
nlohmann::ordered_json ReportAds() {
    nlohmann::ordered_json ads;
    const AdMediation* mediation = SdkRegistry::Mediation();
    ads["banner"] = mediation != nullptr && mediation->IsBannerVisible();
    ads["interstitials"] = AdsManager::interstitialsShown;
    ads["rewarded"] = AdsManager::rewardedPaidOut;
    ads["native"] = AdsManager::crossPromoShown;
    return ads;
}

} // namespace

void ReportGameState(const Scene& scene, nlohmann::ordered_json& state) {
    state["mode"] = std::string(GameModeName(GameState::Mode));
    state["screens"] = ReportScreens(scene);
    ReportDifficulty(state);
    ReportField(scene, state);
    state["colorSet"] = ReportColorSet(scene);
    state["skins"] = ReportSkins(scene);
    state["ads"] = ReportAds();
    const DifficultyManager* difficulty = DifficultyManager::instance.Get();
    state["playerData"] =
        ReadOrNull(difficulty, [](const DifficultyManager& d) { return ReportPlayerData(d.playerData); });
    // The record exists while the scene's progress manager does.
    state["progressData"] = ReadOrNull(ProgressManager::instance.Get(), [](const ProgressManager&) {
        return ReportProgressData(ProgressManager::ProgressData());
    });
}

} // namespace rimshot
