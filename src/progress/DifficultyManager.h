#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TuningRange.h"
#include "progress/PlayerData.h"

#include <optional>
#include <string_view>

namespace rimshot {

class HorizontalLineSpawner;
class ParticleSystem;
class PlatformSpawner;
class UIManager;

// The authored tuning of the difficulty manager, with its defaults.
struct DifficultySettings {
    // Camera vertical speed (world units per frame).
    float StartingVerticalSpeed = 0.01f;
    static constexpr TuningRange<float> StartingVerticalSpeedRange{0.0f, 0.2f};
    float VerticalSpeedDelta = 0.001f;
    static constexpr TuningRange<float> VerticalSpeedDeltaRange{0.0f, 0.02f};
    float MaxVerticalSpeed = 0.05f;
    static constexpr TuningRange<float> MaxVerticalSpeedRange{0.0f, 0.2f};
    // Platform angular speed (degrees per frame). A landing zone that hardly turns never comes round
    // to the wire.
    float StartingAngularSpeed = 2.0f;
    static constexpr TuningRange<float> StartingAngularSpeedRange{0.5f, 20.0f};
    float MaxAngularSpeed = 7.0f;
    static constexpr TuningRange<float> MaxAngularSpeedRange{1.0f, 30.0f};
    float AngularSpeedDelta = 0.06f;
    static constexpr TuningRange<float> AngularSpeedDeltaRange{0.0f, 5.0f};
    // SubPlatform scale. A first landing zone below 1 is too small to land on at the start.
    float StartingSubPlatformScale = 1.5f;
    static constexpr TuningRange<float> StartingSubPlatformScaleRange{1.0f, 5.0f};
    float SubPlatformScaleDelta = 0.02f;
    static constexpr TuningRange<float> SubPlatformScaleDeltaRange{0.0f, 0.5f};
    float MinSubPlatformScale = 0.5f;
    static constexpr TuningRange<float> MinSubPlatformScaleRange{0.5f, 3.0f};
    float UpperScalePercent = 30.0f; // drawn with probability one half
    static constexpr TuningRange<float> UpperScalePercentRange{0.0f, 100.0f};
    float BottomScalePercent = 15.0f; // drawn with probability one fifth
    static constexpr TuningRange<float> BottomScalePercentRange{0.0f, 100.0f};
    // Progression parameters.
    int BaseScoreForLevelUp = 10;
    static constexpr TuningRange<int> BaseScoreForLevelUpRange{1, 1000};
    int ScoreDeltaForLevelUpUntilBracket = 5;
    static constexpr TuningRange<int> ScoreDeltaForLevelUpUntilBracketRange{0, 100};

    friend bool operator==(const DifficultySettings&, const DifficultySettings&) = default;
};

// The score of the running level, the player's level and the difficulty that follows from it and from
// recent losses: scroll step, turning speed, sub-platform size, end lines and boosters. Keeps the
// player record, the consecutive days of play and the player reset.
class DifficultyManager : public Component, public DifficultySettings {
public:
    static Ref<DifficultyManager> instance;
    static constexpr std::string_view saveFileName = "PlayerData";

    // Bar position of the required score; each success after it adds 0.02, the finish line ten of those.
    static constexpr float kBracketProgress = 0.82f;
    static constexpr int kLevelEndHits = 10;
    static constexpr int kBoosterScore = 3;
    static constexpr int kFirstBoosterLevel = 5;

    // The authored tuning as a whole, as the scene builder hands it over.
    DifficultySettings& Settings() { return *this; }

    // Authored references.
    Ref<UIManager> uiManager;
    Ref<HorizontalLineSpawner> horizontalLineSpawner;
    Ref<ParticleSystem> levelUpParticleSystem;
    Ref<PlatformSpawner> platformSpawner;

    PlayerData playerData;
    float angularSpeed = 0.0f;  // read every frame by every platform
    float verticalSpeed = 0.0f; // read every frame by the platform manager
    int spawnedLinesCount = 0;
    int spawnedBoostersCount = 0;
    int maxBoosterCount = 0;
    int platformsHitAfterLevelBracket = 0;

    // Score within the current level; 0 at scene load and after each level-up.
    int CurrentScore() const { return currentScore; }
    // Score at which the level's finish line is made.
    int RequiredScoreForNextLevel() const { return requiredScoreForNextLevel; }
    // How full the level bar is, 0 to 1.
    float LevelProgress() const;
    int CurrentLevel() const { return playerData.currentLevel; }
    int ConsecutivePlayDays() const { return playerData.consecutiveDays; }

    // Registers the instance and loads the record.
    void OnCreate() override;
    // Shows the level, the score and the best-progress flag.
    void OnStart() override;

    // An ordinary landing: the combo multiplier as it stands is scored.
    void IncreaseScore();
    // A landing on a booster-chain platform.
    void AddScore();
    // The wire touched the finish line: the bar shows full.
    void LevelEnd();
    // The wire that touched the finish line has landed: the next level begins.
    void LevelUp();
    // A run was lost: the next run at this level is easier.
    void DecreaseDifficulty();
    // The scale factor of a new sub-platform, drawn from the scene's random source.
    float GetNextSubCircleScale();
    // The same for a tutorial platform: drawn alike, from the starting scale at any level.
    float GetNextTutorialSubCircleScale();
    // The level's sub-platform scale factor before the random enlargement.
    float SubCircleBaseScale() const;
    bool CheckForResetAvailability() const;
    // The level the next reset needs (0 from the tenth reset on: always available).
    int GetLevelForNextReset() const;
    // Starts the player over at level 1 with one more starting life; reloads the scene.
    void ResetPlayerData();

    void UpdateSpeed();
    // The required score of the current level.
    int CalculateRequiredScoreForNextLevel() const;
    void CalculateMaxBoosterCount();
    // Makes at most one end line when the score has reached its threshold.
    void SpawnHorizontalLine();
    // Lays out a booster chain when the score has reached the next booster's threshold.
    void SpawnBooster();
    // The day rule, measured from the record's reference moment to now.
    void CheckConsecutiveDays();
    void CheckConsecutiveDays(PlayerData::Clock::time_point now);
    // Loads (or makes) the record and derives the level's difficulty from it.
    void ResetManager();

private:
    float DrawSubCircleScale(float base);
    void AddToScore(int points);
    void RunCommonScoringSteps();
    void PlayLevelUpEffect();
    void RefreshScoreText();

    // The record's save file, "PlayerData.sav" in the data folder. Nothing is loaded when there is no
    // file or it holds another kind of record.
    static std::optional<PlayerData> LoadRecord();
    static void SaveRecord(const PlayerData& record);
    static void RemoveSavedRecord();

    int currentScore = 0;
    int requiredScoreForNextLevel = 0;
};

} // namespace rimshot
