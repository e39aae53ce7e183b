#include "progress/DifficultyManager.h"

#include "field/HorizontalLineSpawner.h"
#include "field/PlatformSpawner.h"
#include "look/SfxManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "progress/ComboManager.h"
#include "progress/ProgressManager.h"
#include "progress/Saturating.h"
#include "progress/StateSerializer.h"
#include "progress/WallClock.h"
#include "screens/UIManager.h"
#include "services/Analytics.h"

#include <algorithm>
#include <array>
#include <string>
#include <variant>

namespace rimshot {

Ref<DifficultyManager> DifficultyManager::instance;

namespace {

// The level bar's shares, in double so that the sum is rounded once: 30 hits after the bracket read
// as 0.6, not just below it.
constexpr double kRequiredScoreShare = 0.82;
constexpr double kShareOfEachHitAfterBracket = 0.02;
// Levels up to this one need ScoreDeltaForLevelUpUntilBracket more per level and have one end line.
constexpr int kBracketLevel = 12;
// From the level after this one on, the required score grows by one a level.
constexpr int kSecondBracketLevel = 20;
// The booster allowance grows at these levels and with these loss counts.
constexpr int kMiddleBoosterLevel = 13;
constexpr int kHighBoosterLevel = 26;
constexpr int kFewLosses = 3;
constexpr int kManyLosses = 7;
// A level has at most this many end lines: two intermediate ones and the finish line.
constexpr int kMaxLinesPerLevel = 3;
constexpr float kBoosterThresholdOffset = 10.0f;
// Each loss since the last level-up eases the level's speeds and sub-platform size by this fraction.
constexpr float kLossEase = 0.03f;
constexpr float kUpperScaleChance = 0.5f;
constexpr float kBottomScaleFrom = 0.8f;
// Whole hours from the reference moment: below the first a day has not passed yet, beyond the last
// the streak is broken.
constexpr int64_t kNewDayHours = 24;
constexpr int64_t kLastStreakHours = 48;

// The level the next reset needs, by the number of resets made so far.
constexpr std::array<int, 10> kResetLevels{30, 40, 50, 70, 80, 90, 100, 120, 130, 150};

// Player resets made so far, from the progress record.
int ResetCount() {
    return ProgressManager::ProgressData().ResetCount;
}

} // namespace

void DifficultyManager::OnCreate() {
    // Set before ResetManager: a new play day found there makes ProgressManager read the streak
    // through this instance.
    instance = this;
    ResetManager();
}

void DifficultyManager::OnStart() {
    UIManager* ui = uiManager.Get();
    if (ui == nullptr) {
        return;
    }
    ui->UpdateLevelText();
    ui->UpdateScoreText();
    if (playerData.maxLevelProgress > 0.0f) {
        ui->SetMaxProgressFlag(playerData.maxLevelProgress);
    }
}

void DifficultyManager::ResetManager() {
    if (std::optional<PlayerData> loaded = LoadRecord()) {
        playerData = *loaded;
    } else {
        playerData = PlayerData{};
        SaveRecord(playerData);
    }
    CheckConsecutiveDays();
    UpdateSpeed();
    requiredScoreForNextLevel = CalculateRequiredScoreForNextLevel();
    CalculateMaxBoosterCount();
}

// With 10 points required, 5 give 0.41 and 10 give 0.82; one hit counted after that gives 0.84. A
// combo can carry the score past the requirement, and the clamp keeps that surplus from filling
// the bar.
float DifficultyManager::LevelProgress() const {
    // A level that asks for no score counts as reached.
    const double reached =
        requiredScoreForNextLevel > 0
            ? std::clamp(static_cast<double>(currentScore) / static_cast<double>(requiredScoreForNextLevel),
                         0.0, 1.0)
            : 1.0;
    const double progress =
        kRequiredScoreShare * reached + kShareOfEachHitAfterBracket * platformsHitAfterLevelBracket;
    return static_cast<float>(std::min(1.0, progress));
}

void DifficultyManager::IncreaseScore() {
    const ComboManager* combo = ComboManager::instance.Get();
    AddToScore(combo != nullptr ? combo->ComboMultiplier() : 1);
}

void DifficultyManager::AddScore() {
    AddToScore(kBoosterScore);
}

void DifficultyManager::AddToScore(int points) {
    currentScore += points;
    RunCommonScoringSteps();
}

void DifficultyManager::RunCommonScoringSteps() {
    // At exactly the required score this test already passes, so the landing that reaches it
    // counts as the first hit and moves the bar to 0.84.
    if (LevelProgress() >= kBracketProgress) {
        ++platformsHitAfterLevelBracket;
    }
    ProgressManager::UpdateScoreProgress();
    RefreshScoreText();
    SpawnHorizontalLine();
    if (CurrentLevel() >= kFirstBoosterLevel) {
        SpawnBooster();
    }
}

void DifficultyManager::RefreshScoreText() {
    if (UIManager* ui = uiManager.Get()) {
        ui->UpdateScoreText();
    }
}

void DifficultyManager::LevelEnd() {
    // Ten hits are worth 0.2, more than the 0.18 between the required score's place and a full
    // bar, so no earlier hits are needed to fill it.
    platformsHitAfterLevelBracket += kLevelEndHits;
    RefreshScoreText();
}

void DifficultyManager::LevelUp() {
    if (Analytics* analytics = Analytics::instance.Get()) {
        analytics->LevelComplete(CurrentLevel(), CurrentScore());
    }
    platformsHitAfterLevelBracket = 0;
    // The level-up screen shows the level just passed and its score, so it comes first.
    if (UIManager* ui = uiManager.Get()) {
        ui->ShowLevelUpUI();
    }
    playerData.currentLevel = PlusOneSaturated(playerData.currentLevel);
    PlayLevelUpEffect();
    if (SfxManager* sfx = SfxManager::instance.Get()) {
        sfx->PlaySingle("LevelUp");
    }
    requiredScoreForNextLevel = CalculateRequiredScoreForNextLevel();
    currentScore = 0;
    RefreshScoreText();
    UpdateSpeed();
    if (UIManager* ui = uiManager.Get()) {
        ui->UpdateLevelText();
    }
    ProgressManager::UpdateLevelProgress();
    playerData.Won();
    SaveRecord(playerData);
    spawnedLinesCount = 0;
    spawnedBoostersCount = 0;
    CalculateMaxBoosterCount();
}

void DifficultyManager::PlayLevelUpEffect() {
    ParticleSystem* effect = levelUpParticleSystem.Get();
    if (effect == nullptr) {
        return;
    }
    if (const Camera* camera = Camera::Main(GetScene())) {
        effect->GetTransform().SetPosition(camera->GetTransform().Position());
    }
    effect->Play();
}

// The running speeds and booster allowance keep their values until next worked out, while
// SubCircleBaseScale reads the new loss count at once.
void DifficultyManager::DecreaseDifficulty() {
    playerData.Lost();
    playerData.maxLevelProgress = std::max(playerData.maxLevelProgress, LevelProgress());
    SaveRecord(playerData);
}

int DifficultyManager::CalculateRequiredScoreForNextLevel() const {
    // Worked out in 64 bits: a level read from an edited file may stand at either end of its range.
    const int64_t level = playerData.currentLevel;
    const int64_t base = BaseScoreForLevelUp;
    const int64_t delta = ScoreDeltaForLevelUpUntilBracket;
    if (level <= kBracketLevel) {
        return SaturatedInt32(base + delta * (level - 1));
    }
    if (level <= kSecondBracketLevel) {
        return SaturatedInt32(base + 11 * delta + 2 * level - 24);
    }
    return SaturatedInt32(base + 11 * delta + level - 4);
}

// Losses count only from level 13 on: at level 30, two losses leave the allowance at 3, three make
// it 4 and seven make it 5.
void DifficultyManager::CalculateMaxBoosterCount() {
    const int level = playerData.currentLevel;
    if (level < kMiddleBoosterLevel) {
        maxBoosterCount = 1;
        return;
    }
    maxBoosterCount = level < kHighBoosterLevel ? 2 : 3;
    const int losses = playerData.LossCount();
    if (losses >= kManyLosses) {
        maxBoosterCount += 2;
    } else if (losses >= kFewLosses) {
        maxBoosterCount += 1;
    }
}

void DifficultyManager::SpawnHorizontalLine() {
    const float score = static_cast<float>(currentScore);
    const float required = static_cast<float>(requiredScoreForNextLevel);
    bool isFinish = false;
    if (CurrentLevel() <= kBracketLevel) {
        if (spawnedLinesCount != 0 || currentScore < requiredScoreForNextLevel) {
            return;
        }
        isFinish = true;
    } else {
        if (spawnedLinesCount >= kMaxLinesPerLevel) {
            return;
        }
        isFinish = currentScore >= requiredScoreForNextLevel;
        // Tests the next third of the required score: with 67 needed, the first line is due at 23
        // points, the second at 45, and the finish line at 67.
        const bool intermediateDue = static_cast<float>(spawnedLinesCount + 1) * (required / 3.0f) <= score;
        if (!isFinish && !intermediateDue) {
            return;
        }
    }
    if (HorizontalLineSpawner* spawner = horizontalLineSpawner.Get()) {
        spawner->CreateHorizontalLine(isFinish);
    }
    ++spawnedLinesCount;
}

// Level 5 needs 30 points, so its one booster comes at 15. Level 13 needs 67 and, with two
// allowed, has thresholds of 23.5 and 57.
void DifficultyManager::SpawnBooster() {
    if (spawnedBoostersCount >= maxBoosterCount) {
        return;
    }
    const int level = CurrentLevel();
    const float required = static_cast<float>(requiredScoreForNextLevel);
    const float next = static_cast<float>(spawnedBoostersCount + 1);
    float threshold = required * 0.5f;
    if (level >= kHighBoosterLevel) {
        // Dividing by one share more than there are boosters keeps the last one well short of the
        // finish: level 26 needs 87, and three boosters fall due at 11.75, 33.5 and 55.25.
        threshold = required / static_cast<float>(maxBoosterCount + 1) * next - kBoosterThresholdOffset;
    } else if (level >= kMiddleBoosterLevel) {
        threshold = required / static_cast<float>(maxBoosterCount) * next - kBoosterThresholdOffset;
    }
    if (static_cast<float>(currentScore) < threshold) {
        return;
    }
    if (PlatformSpawner* spawner = platformSpawner.Get()) {
        spawner->SpawnBooster();
    }
    ++spawnedBoostersCount;
}

// Easing comes before the limits, so a high level can stay at the maximum despite losses: level
// 100 with three gives (2 + 6) * 0.91 = 7.28, cut to 7. From 34 losses on the factor is negative,
// and the lower limit holds the starting speed.
void DifficultyManager::UpdateSpeed() {
    const float level = static_cast<float>(playerData.currentLevel);
    const float ease = 1.0f - kLossEase * static_cast<float>(playerData.LossCount());
    angularSpeed =
        std::min(MaxAngularSpeed,
                 std::max(StartingAngularSpeed, (StartingAngularSpeed + AngularSpeedDelta * level) * ease));
    verticalSpeed =
        std::min(MaxVerticalSpeed, std::max(StartingVerticalSpeed,
                                            (StartingVerticalSpeed + VerticalSpeedDelta * level) * ease));
}

// Losses enlarge what levels shrink: level 10 with three losses gives (1.5 - 0.2) * 1.09 = 1.417.
// Without losses the floor of 0.5 is reached at level 50.
float DifficultyManager::SubCircleBaseScale() const {
    const float level = static_cast<float>(playerData.currentLevel);
    const float ease = 1.0f + kLossEase * static_cast<float>(playerData.LossCount());
    return std::max(MinSubPlatformScale,
                    std::min(StartingSubPlatformScale,
                             (StartingSubPlatformScale - SubPlatformScaleDelta * level) * ease));
}

float DifficultyManager::GetNextSubCircleScale() {
    return DrawSubCircleScale(SubCircleBaseScale());
}

// The tutorial's platforms do not turn, so each has one direction a wire can come from; at a high
// level's scale the second one's landing zone no longer reaches that direction.
float DifficultyManager::GetNextTutorialSubCircleScale() {
    return DrawSubCircleScale(StartingSubPlatformScale);
}

float DifficultyManager::DrawSubCircleScale(float base) {
    const float draw = GetScene().random.Value();
    if (draw < kUpperScaleChance) {
        return base * (1.0f + UpperScalePercent / 100.0f);
    }
    if (draw > kBottomScaleFrom) {
        return base * (1.0f + BottomScalePercent / 100.0f);
    }
    return base;
}

void DifficultyManager::CheckConsecutiveDays() {
    CheckConsecutiveDays(WallClockNow());
}

void DifficultyManager::CheckConsecutiveDays(PlayerData::Clock::time_point now) {
    // Whole hours, rounded up; a clock set back gives a negative count and changes nothing.
    const int64_t hours =
        std::chrono::ceil<std::chrono::hours>(ElapsedBetween(playerData.lastPlayDateTime, now)).count();
    if (hours < kNewDayHours) {
        return;
    }
    playerData.lastPlayDateTime = now;
    if (hours <= kLastStreakHours) {
        playerData.consecutiveDays = PlusOneSaturated(playerData.consecutiveDays);
    } else {
        playerData.consecutiveDays = 0;
    }
    ProgressManager::UpdateConsecutivePlayDays();
}

// After three resets the next needs level 70. A negative count is read as none, and past the table
// the 0 is a level already reached.
int DifficultyManager::GetLevelForNextReset() const {
    const int resets = ResetCount();
    if (resets >= static_cast<int>(kResetLevels.size())) {
        return 0;
    }
    return kResetLevels[static_cast<size_t>(std::max(resets, 0))];
}

bool DifficultyManager::CheckForResetAvailability() const {
    return CurrentLevel() >= GetLevelForNextReset();
}

void DifficultyManager::ResetPlayerData() {
    // The reward is on disk before the record it replaces goes: the writer keeps the order of one file's
    // work only, so the removal waits until ProgressData.sav is written.
    ProgressManager::IncrementResetCount();
    StateSerializer::WaitForPendingWrites();
    RemoveSavedRecord();
    if (UIManager* ui = uiManager.Get()) {
        ui->RestartWithEndPopup();
    }
}

std::optional<PlayerData> DifficultyManager::LoadRecord() {
    // A file that cannot be decoded comes back as nothing: the serializer has kept its bytes aside.
    const std::optional<SavedRecord> loaded = StateSerializer::LoadData(saveFileName);
    if (!loaded) {
        return std::nullopt;
    }
    if (const auto* player = std::get_if<PlayerData>(&*loaded)) {
        return *player;
    }
    Log::Warning(std::string(saveFileName) +
                 ".sav holds another kind of record; a new player record replaces it.");
    return std::nullopt;
}

void DifficultyManager::SaveRecord(const PlayerData& record) {
    StateSerializer::SaveData(record, saveFileName);
}

void DifficultyManager::RemoveSavedRecord() {
    StateSerializer::RemoveSavedData(saveFileName);
}

} // namespace rimshot
