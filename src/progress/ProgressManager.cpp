#include "progress/ProgressManager.h"

#include "platform/core/Log.h"
#include "progress/DifficultyManager.h"
#include "progress/Saturating.h"
#include "progress/StateSerializer.h"
#include "services/Analytics.h"
#include "services/SocialManager.h"
#include "skins/SkinManager.h"

#include <optional>
#include <string>
#include <variant>

namespace rimshot {

Ref<ProgressManager> ProgressManager::instance;

namespace {

// A figure of the scene's difficulty manager, which the bests are measured against; nothing without one.
template <class Read>
std::optional<int32_t> FromDifficulty(Read read) {
    const DifficultyManager* difficulty = DifficultyManager::instance.Get();
    return difficulty == nullptr ? std::nullopt : std::optional<int32_t>(read(*difficulty));
}

} // namespace

void ProgressManager::OnCreate() {
    instance = this;
    LoadRecord();
    LastMaxScore = record.MaxScore;
}

void ProgressManager::OnDestroy() {
    // Saves are written on the serializer's own thread. The scene goes at quit and before a reload, and
    // every save asked for must be on disk by then: the program may end next.
    StateSerializer::WaitForPendingWrites();
    // A newer scene's manager may already have taken over; its record stays.
    if (instance.Get() != this) {
        return;
    }
    instance = nullptr;
    record = rimshot::ProgressData{};
    LastMaxScore = 0;
}

bool ProgressManager::IsLoaded() {
    return static_cast<bool>(instance);
}

void ProgressManager::LoadRecord() {
    // A file that cannot be decoded comes back as nothing: the serializer has kept its bytes aside.
    const std::optional<SavedRecord> loaded = StateSerializer::LoadData(saveFileName);
    if (loaded) {
        if (const auto* progress = std::get_if<rimshot::ProgressData>(&*loaded)) {
            record = *progress;
            return;
        }
        const std::string message = ".sav holds another kind of record; a new progress record replaces it.";
        Log::Warning(std::string(saveFileName) + message);
    }
    record = rimshot::ProgressData{};
    Save();
}

void ProgressManager::Save() {
    if (!IsLoaded()) {
        return;
    }
    StateSerializer::SaveData(record, saveFileName);
}

bool ProgressManager::RaiseBest(int32_t& best, std::optional<int32_t> reached) {
    // Equalling the best changes nothing.
    if (!IsLoaded() || !reached || best >= *reached) {
        return false;
    }
    best = *reached;
    Save();
    return true;
}

bool ProgressManager::AddOne(int32_t& figure) {
    if (!IsLoaded()) {
        return false;
    }
    // A total read from an edited file may already stand at the top; it stays there.
    figure = PlusOneSaturated(figure);
    Save();
    RecheckChallenges();
    return true;
}

void ProgressManager::RecheckChallenges() {
    // The skin manager unlocks the first skin whose challenge is now met and announces it on the end
    // screen; a scene without skins has none to ask.
    if (SkinManager* skins = skinManager.Get()) {
        skins->CheckForChallengeComplete(true);
    }
}

void ProgressManager::UpdateScoreProgress() {
    if (RaiseBest(record.MaxScore,
                  FromDifficulty([](const DifficultyManager& d) { return d.CurrentScore(); }))) {
        if (Analytics* analytics = Analytics::instance.Get()) {
            analytics->ScoreEvent(record.MaxScore);
        }
        SocialManager::ReportScore(record.MaxScore);
        RecheckChallenges();
    }
}

void ProgressManager::UpdateLevelProgress() {
    if (RaiseBest(record.MaxLevel,
                  FromDifficulty([](const DifficultyManager& d) { return d.CurrentLevel(); }))) {
        RecheckChallenges();
    }
}

void ProgressManager::UpdateConsecutivePlayDays() {
    if (RaiseBest(record.MaxConsecutivePlayDays,
                  FromDifficulty([](const DifficultyManager& d) { return d.ConsecutivePlayDays(); }))) {
        RecheckChallenges();
    }
}

void ProgressManager::IncrementWires() {
    AddOne(record.AccumulativeWires);
}

void ProgressManager::IncrementGameStart() {
    AddOne(record.AccumulativeGameStarts);
}

void ProgressManager::IncrementResetCount() {
    if (!AddOne(record.ResetCount)) {
        return;
    }
    if (Analytics* analytics = Analytics::instance.Get()) {
        analytics->ResetCount(record.ResetCount);
    }
}

void ProgressManager::UpdateLastRateUsShow() {
    if (!IsLoaded()) {
        return;
    }
    record.LastRateUsShowDateTime = WallClockNow();
    Save();
}

} // namespace rimshot
