/*
 * Pins down how level, score, combo and losses set a run's required score, speeds, end lines and
 * boosters, and what the saved player record carries over. Every test gets its own scene with the
 * managers and spawners, and drives it by direct calls; frames run only to carry out a reload.
 * Changes of score and level show at once, while the easing that losses bring is checked after a
 * reload has rebuilt the scene. Tables that go through ReachLevel list their levels in ascending
 * order, because that helper can only raise the level.
 */
#include "progress/DifficultyManager.h"

#include "field/HorizontalLine.h"
#include "field/HorizontalLineSpawner.h"
#include "field/PlatformSpawner.h"
#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "progress/ComboManager.h"
#include "support/Harness.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <iterator>
#include <limits>
#include <set>
#include <vector>

namespace rimshot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A scene with the difficulty and combo managers and the two spawners they call, on a data folder of
// its own (the player record is kept per folder). Reloading it keeps the record, as a restart does.
class Difficulty : public ::testing::Test {
protected:
    Difficulty() {
        // Set before Load, so that whatever the managers read while the scene is built comes from
        // this test's own folder.
        scene.storage.SetDataFolder(folder.Path());
        scene.Load([](Scene& built) {
            SceneObject& spawners = built.CreateObject("Spawners");
            PlatformSpawner& platforms = spawners.AddComponent<PlatformSpawner>();
            HorizontalLineSpawner& lines = spawners.AddComponent<HorizontalLineSpawner>();
            lines.platformSpawner = platforms;
            SceneObject& managers = built.CreateObject("Managers");
            managers.AddComponent<ComboManager>();
            DifficultyManager& difficulty = managers.AddComponent<DifficultyManager>();
            difficulty.horizontalLineSpawner = lines;
            difficulty.platformSpawner = platforms;
        });
    }

    // Looked up afresh on every call, because a reload builds the managers again; a reference kept
    // across Reload would belong to the old scene.
    DifficultyManager& Manager() { return *DifficultyManager::instance; }
    ComboManager& Combo() { return *ComboManager::instance; }

    void Frame() { RunFrame(scene, kFrame); }
    void Reload() {
        scene.RequestReload();
        Frame();
    }
    // Climbs one LevelUp at a time and does nothing when the level is already reached or passed.
    // LevelUp also clears the score and the loss history, so losses have to be added after this
    // call.
    void ReachLevel(int level) {
        while (Manager().CurrentLevel() < level) {
            Manager().LevelUp();
        }
    }
    // Lost runs take effect in the next run, after the reload.
    void LoseRuns(int runs) {
        // A count of zero or less adds no loss, but the reload below still happens, so a changed
        // level takes effect in the new run.
        for (int i = 0; i < runs; ++i) {
            Manager().DecreaseDifficulty();
        }
        Reload();
    }
    // Ordinary landings as the field scores them: the score step, then the combo step.
    void Land() {
        // The score step reads the multiplier before the combo step raises it. In the other order
        // the first landing would score 2 instead of 1.
        Manager().IncreaseScore();
        Combo().CheckForCombo();
    }
    // Booster-chain landings score 3 each until the score reaches at least the target.
    void ScoreUpTo(int score) {
        // From 0 the score moves 3, 6, 9, 12, so a target of 9 is met exactly while a target of 10
        // would end at 12.
        while (Manager().CurrentScore() < score) {
            Manager().AddScore();
        }
    }

    // The end lines made so far: true for a finish line.
    std::vector<bool> Lines() const {
        std::vector<HorizontalLine*> found;
        scene.FindObjectsOfType(found);
        std::vector<bool> finish;
        for (const HorizontalLine* line : found) {
            // The flags keep the order in which the scene returns the lines; the level 13 test
            // relies on the finish line coming last.
            finish.push_back(line->Owner().CompareTag("LevelEndLine"));
        }
        return finish;
    }

    // The scene's helpers log what this small scene lacks (a camera, sorting layers).
    testing::LogCapture log;
    testing::TempFolder folder;
    // Declared last and so destroyed first, while the data folder still exists and the log is
    // still being captured.
    Scene scene;
};

// The cases sit on both sides of each change of step: 10 + 5 × 11 = 65 at level 12, then 65 + 2 =
// 67 at 13, 67 + 2 × 7 = 81 at 20, and 81 + 1 = 82 at 21.
TEST_F(Difficulty, RequiredScoreGrowsByFiveToLevel12ThenByTwoThenByOne) {
    const struct {
        int level;
        int required;
    } cases[] = {{1, 10}, {2, 15}, {12, 65}, {13, 67}, {20, 81}, {21, 82}, {30, 91}};
    for (const auto& c : cases) {
        ReachLevel(c.level);
        EXPECT_EQ(Manager().RequiredScoreForNextLevel(), c.required) << "level " << c.level;
    }
}

// Turning speed, scroll step and sub-platform base scale.
struct Speeds {
    float angular;
    float vertical;
    float baseScale;
};

// The vertical speed gets a tighter tolerance because its values are as small as 0.01 and differ
// by only 0.001 from one level to the next.
void ExpectSpeeds(const DifficultyManager& manager, const Speeds& expected) {
    EXPECT_NEAR(manager.angularSpeed, expected.angular, 1e-4f);
    EXPECT_NEAR(manager.verticalSpeed, expected.vertical, 1e-6f);
    EXPECT_NEAR(manager.SubCircleBaseScale(), expected.baseScale, 1e-4f);
}

// Per level the turning speed gains 0.06 from 2.0, the scroll step 0.001 from 0.01, and the scale
// loses 0.02 from 1.5. Level 20 thus gives 3.2, 0.03 and 1.1. The scroll step stops at 0.05 from
// level 40, the scale at 0.5 from level 50, and the turning speed at 7.0, since level 84 would
// give 7.04.
TEST_F(Difficulty, SpeedsAndSubPlatformScaleFollowTheLevelBetweenTheirLimits) {
    const struct {
        int level;
        Speeds speeds;
    } cases[] = {
        {1, {2.06f, 0.011f, 1.48f}}, {20, {3.2f, 0.03f, 1.1f}}, {40, {4.4f, 0.05f, 0.7f}},
        {50, {5.0f, 0.05f, 0.5f}},   {84, {7.0f, 0.05f, 0.5f}}, {90, {7.0f, 0.05f, 0.5f}},
    };
    for (const auto& c : cases) {
        ReachLevel(c.level);
        SCOPED_TRACE(::testing::Message() << "level " << c.level);
        ExpectSpeeds(Manager(), c.speeds);
    }
}

// Ten losses take 30 percent off the speeds of level 20, 3.2 × 0.7 = 2.24 and 0.03 × 0.7 = 0.021,
// and add 30 percent to the scale, 1.1 × 1.3 = 1.43. Forty losses would come to 120 percent, so
// the limits 2.0, 0.01 and 1.5 apply.
TEST_F(Difficulty, EachLossSinceTheLastLevelUpEasesTheNextRunByThreePercent) {
    ReachLevel(20);
    const struct {
        int losses;
        Speeds speeds;
    } cases[] = {{0, {3.2f, 0.03f, 1.1f}}, {10, {2.24f, 0.021f, 1.43f}}, {40, {2.0f, 0.01f, 1.5f}}};
    for (const auto& c : cases) {
        // Losses accumulate in the record, so only the difference to the wanted count is added: 0,
        // then 10, then 30 more.
        LoseRuns(c.losses - Manager().playerData.LossCount());
        SCOPED_TRACE(::testing::Message() << c.losses << " losses");
        ExpectSpeeds(Manager(), c.speeds);
    }
    // A level-up drops the 40 losses, so the next run has the plain figures of level 21: 2.0 +
    // 0.06 × 21 = 3.26.
    Manager().LevelUp();
    Reload();
    ExpectSpeeds(Manager(), {3.26f, 0.031f, 1.08f});
}

TEST_F(Difficulty, SubPlatformScaleIsTheBaseOrOneOfItsTwoEnlargements) {
    ReachLevel(20);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        // Whole thousandths make the floats comparable as set members. At level 20 the base 1.1
        // gives 1100, and 15 and 30 percent more give 1265 and 1430.
        seen.insert(static_cast<int>(std::lround(Manager().GetNextSubCircleScale() * 1000.0f)));
    }
    EXPECT_EQ(seen, (std::set<int>{1100, 1265, 1430}));
}

TEST_F(Difficulty, OrdinaryLandingsScoreTheMultiplierAsItStoodUpToFive) {
    std::vector<int> gains;
    for (int i = 0; i < 7; ++i) {
        const int before = Manager().CurrentScore();
        Land();
        gains.push_back(Manager().CurrentScore() - before);
    }
    EXPECT_EQ(gains, (std::vector<int>{1, 2, 3, 4, 5, 5, 5}));
}

TEST_F(Difficulty, BoosterLandingScoresOneThenEachChainPlatformThreeWithoutAdvancingTheCombo) {
    // Three landings score 1 + 2 + 3 = 6 and leave the multiplier at 4, so the reset below has
    // something to undo.
    Land();
    Land();
    Land();
    ASSERT_EQ(Combo().ComboMultiplier(), 4);
    const int before = Manager().CurrentScore();

    // The landing on the booster: the chain links on and the combo starts over before it is scored.
    Combo().ResetCombo();
    // Scores 1 at the reset multiplier and raises it to 2. The three chain platforms then add 9
    // without touching it, which is why it is still 2 at the end.
    Land();
    EXPECT_EQ(Manager().CurrentScore(), before + 1);
    for (int chained = 1; chained <= 3; ++chained) {
        Manager().AddScore();
        EXPECT_EQ(Manager().CurrentScore(), before + 1 + 3 * chained);
    }
    EXPECT_EQ(Combo().ComboMultiplier(), 2);
}

TEST_F(Difficulty, LevelProgressFillsTo082AtTheRequiredScoreThenByTwoHundredthsAndFullAtTheLine) {
    // Three scores of 3 reach 9 of 10, still short of the bracket, so progress is nine tenths of
    // 0.82, or 0.738.
    ScoreUpTo(9);
    EXPECT_NEAR(Manager().LevelProgress(), 0.82f * 0.9f, 1e-6f);
    EXPECT_EQ(Manager().platformsHitAfterLevelBracket, 0);
    Manager().AddScore(); // 12 of 10: the success that reaches the bracket counts after it
    EXPECT_EQ(Manager().platformsHitAfterLevelBracket, 1);
    EXPECT_NEAR(Manager().LevelProgress(), 0.84f, 1e-6f);
    Manager().LevelEnd();
    EXPECT_FLOAT_EQ(Manager().LevelProgress(), 1.0f);
}

TEST_F(Difficulty, LevelsOneToTwelveHaveOneFinishLineAtTheRequiredScore) {
    ScoreUpTo(9);
    EXPECT_TRUE(Lines().empty());
    Manager().AddScore();
    EXPECT_EQ(Lines(), std::vector<bool>{true});
    // Scoring on to three times the required 10 must not bring a second finish line.
    ScoreUpTo(30);
    EXPECT_EQ(Lines(), std::vector<bool>{true});
}

// Thirds of 67 are 22.33 and 44.67, so the lines come at the first whole scores past them, 23 and
// 45, and the finish line at 67. The steps check the score just before each line as well, and 90
// shows that no fourth one follows.
TEST_F(Difficulty, FromLevel13TwoIntermediateLinesComeAtThirdsBeforeTheFinishLine) {
    ReachLevel(13);
    ASSERT_EQ(Manager().RequiredScoreForNextLevel(), 67);
    const struct {
        int score;
        size_t lines;
    } steps[] = {{22, 0}, {23, 1}, {44, 1}, {45, 2}, {66, 2}, {67, 3}, {90, 3}};
    for (const auto& step : steps) {
        while (Manager().CurrentScore() < step.score) {
            Land();
            Combo().ResetCombo(); // one point a landing
        }
        EXPECT_EQ(Lines().size(), step.lines) << "at score " << step.score;
    }
    EXPECT_EQ(Lines(), (std::vector<bool>{false, false, true}));
}

// Level 5 needs 30, so its booster comes at 15; level 12 needs 65, and 32.5 is first reached at
// 33. At level 13, half of 67 less ten is 23.5, reached at 24, and the whole less ten is 57. At
// level 26 the quarters of 87 less ten are 11.75, 33.5 and 55.25, reached at 12, 34 and 56.
TEST_F(Difficulty, BoostersComeFromLevel5AtHalfTheRequiredScoreThenAtSharesOfItLessTen) {
    const struct {
        int level;
        std::vector<int> boosterScores; // the score at which each booster came, in order
    } cases[] = {{1, {}}, {4, {}}, {5, {15}}, {12, {33}}, {13, {24, 57}}, {26, {12, 34, 56}}};
    for (const auto& c : cases) {
        ReachLevel(c.level);
        std::vector<int> scores;
        // Going five points past the required score also catches a booster that comes too late.
        while (Manager().CurrentScore() < Manager().RequiredScoreForNextLevel() + 5) {
            const int before = Manager().spawnedBoostersCount;
            Land();
            Combo().ResetCombo(); // one point a landing
            if (Manager().spawnedBoostersCount > before) {
                scores.push_back(Manager().CurrentScore());
            }
        }
        EXPECT_EQ(scores, c.boosterScores) << "level " << c.level;
        // Returns the score to 0 for the next case. From 4 to 5 and from 12 to 13 this already is
        // the next level, and ReachLevel has nothing left to do.
        Manager().LevelUp();
    }
}

// Three losses add one booster to the allowance and seven add two; two and six are the last counts
// before each rise. Level 12 stays at one whatever the losses.
TEST_F(Difficulty, LossesWidenTheBoosterAllowanceFromLevel13) {
    const int losses[] = {0, 2, 3, 6, 7};
    const struct {
        int level;
        int allowance[5]; // for each loss count above
    } cases[] = {{12, {1, 1, 1, 1, 1}}, {13, {2, 2, 3, 3, 4}}, {25, {2, 2, 3, 3, 4}}, {26, {3, 3, 4, 4, 5}}};
    for (const auto& c : cases) {
        ReachLevel(c.level);
        for (size_t i = 0; i < std::size(losses); ++i) {
            LoseRuns(losses[i] - Manager().playerData.LossCount());
            EXPECT_EQ(Manager().maxBoosterCount, c.allowance[i])
                << "level " << c.level << ", losses " << losses[i];
        }
    }
}

TEST_F(Difficulty, ALostRunIsCountedAndKeepsTheBestProgressOfTheLevel) {
    // Gives 0.492. The second run stops at 3 points, or 0.246, so the stored best has to stay at
    // the first figure.
    ScoreUpTo(6); // 0.82 × 6 ÷ 10
    const float first = Manager().LevelProgress();
    LoseRuns(1);
    EXPECT_EQ(Manager().playerData.LossCount(), 1);
    EXPECT_FLOAT_EQ(Manager().playerData.maxLevelProgress, first);
    EXPECT_EQ(Manager().CurrentScore(), 0) << "the next run replays the level from 0";

    ScoreUpTo(3);
    LoseRuns(1);
    EXPECT_EQ(Manager().playerData.LossCount(), 2);
    EXPECT_FLOAT_EQ(Manager().playerData.maxLevelProgress, first);
}

// The lost runs and the score past the bracket give the level-up something to clear: a loss count,
// a best progress, a line and a platform counted after the bracket. The first checks read the live
// manager, those after the reload the record as it was saved.
TEST_F(Difficulty, LevelUpStartsTheNextLevelAndClearsTheLossHistoryInTheSavedRecord) {
    ScoreUpTo(6);
    LoseRuns(2);
    ScoreUpTo(12);
    Manager().LevelEnd();
    Manager().LevelUp();
    EXPECT_EQ(Manager().CurrentLevel(), 2);
    EXPECT_EQ(Manager().CurrentScore(), 0);
    EXPECT_EQ(Manager().RequiredScoreForNextLevel(), 15);
    EXPECT_EQ(Manager().platformsHitAfterLevelBracket, 0);
    EXPECT_EQ(Manager().spawnedLinesCount, 0);

    Reload();
    EXPECT_EQ(Manager().CurrentLevel(), 2);
    EXPECT_EQ(Manager().playerData.LossCount(), 0);
    EXPECT_EQ(Manager().playerData.maxLevelProgress, 0.0f);
}

TEST_F(Difficulty, ConsecutiveDaysCountWholeHoursRoundedUpFromTheLastCountedMoment) {
    using namespace std::chrono;
    const struct {
        minutes elapsed;
        int days; // starting from 3
        bool moved;
    } cases[] = {
        {minutes(-5 * 60), 3, false},     // clock set back
        {minutes(23 * 60), 3, false},     // not a day yet
        {minutes(23 * 60 + 10), 4, true}, // rounded up to 24 hours
        {minutes(48 * 60), 4, true},      // the streak holds
        {minutes(48 * 60 + 1), 0, true},  // rounded up to 49 hours: the streak is broken
        {hours(24 * 365 * 100), 0, true}, // a jump far beyond any day count
    };
    const PlayerData::Clock::time_point reference = PlayerData::Clock::now();
    for (const auto& c : cases) {
        PlayerData& record = Manager().playerData;
        // Both fields are set again for every case, so a moved reference or a broken streak does
        // not leak into the next one.
        record.lastPlayDateTime = reference;
        record.consecutiveDays = 3;
        Manager().CheckConsecutiveDays(reference + c.elapsed);
        SCOPED_TRACE(::testing::Message() << c.elapsed.count() << " minutes");
        EXPECT_EQ(Manager().ConsecutivePlayDays(), c.days);
        EXPECT_EQ(record.lastPlayDateTime, c.moved ? reference + c.elapsed : reference);
    }
}

// Records from edited files: figures the game raises stay at the top of their range, the required score
// of a level at either end of its range is held in range, and the day rule spans any two dates.
TEST_F(Difficulty, FiguresAtTheEndsOfTheirRangesNeitherWrapNorOverflow) {
    using namespace std::chrono;
    constexpr int kLowest = std::numeric_limits<int>::min();
    constexpr int kHighest = std::numeric_limits<int>::max();
    PlayerData& record = Manager().playerData;
    // One more loss would wrap to a negative count if it were simply added.
    record.SetLossCount(kHighest);
    Manager().DecreaseDifficulty();
    EXPECT_EQ(record.LossCount(), kHighest);

    const struct {
        int level;
        int required;
        int afterLevelUp;
    } levels[] = {{kLowest, kLowest, kLowest + 1}, {-1, 0, 0}, {kHighest - 1, kHighest, kHighest}};
    // The low levels follow 5 × level + 5, which is 0 at level -1 and falls below the int range at
    // the lowest level. The high ones follow level + 61, which would pass the top of the range.
    // Setting currentLevel directly skips the climb through LevelUp.
    for (const auto& c : levels) {
        record.currentLevel = c.level;
        EXPECT_EQ(Manager().CalculateRequiredScoreForNextLevel(), c.required) << c.level;
        Manager().LevelUp();
        EXPECT_EQ(Manager().CurrentLevel(), c.afterLevelUp) << c.level;
    }

    // The distance from the earliest time point to now does not fit the clock's signed count, so a
    // plain subtraction would overflow. Thirty hours lie between one day and two and therefore add
    // a day, which the highest count cannot take and the lowest can.
    const PlayerData::Clock::time_point now = PlayerData::Clock::now();
    const struct {
        PlayerData::Clock::time_point last;
        int days; // before the rule
        int daysAfter;
        bool moved;
    } dates[] = {
        {PlayerData::Clock::time_point::min(), 7, 0, true},
        {PlayerData::Clock::time_point::max(), 7, 7, false}, // after now: nothing changes
        {now - hours(30), kHighest, kHighest, true},
        {now - hours(30), kLowest, kLowest + 1, true},
    };
    for (const auto& c : dates) {
        record.lastPlayDateTime = c.last;
        record.consecutiveDays = c.days;
        Manager().CheckConsecutiveDays(now);
        EXPECT_EQ(Manager().ConsecutivePlayDays(), c.daysAfter) << c.days;
        EXPECT_EQ(record.lastPlayDateTime, c.moved ? now : c.last) << c.days;
    }
}

TEST_F(Difficulty, ResetIsAvailableFromLevel30AndStartsTheRecordOverAtLevel1) {
    ReachLevel(29);
    EXPECT_EQ(Manager().GetLevelForNextReset(), 30);
    EXPECT_FALSE(Manager().CheckForResetAvailability());
    ReachLevel(30);
    EXPECT_TRUE(Manager().CheckForResetAvailability());

    Manager().ResetPlayerData();
    // Level 1 has to come from the record as reset and read back, not merely from the running
    // manager.
    Reload();
    EXPECT_EQ(Manager().CurrentLevel(), 1);
}

} // namespace
} // namespace rimshot
