// The bot plays across level lines on the real scene: a finish line raises the level and stores the new
// color set; from level 13 the intermediate lines change the colors for the run only.

#include "Scenario.h"

#include "look/MaterialManager.h"
#include "platform/core/Scene.h"
#include "progress/DifficultyManager.h"
#include "progress/PlayerData.h"
#include "progress/StateSerializer.h"

#include <gtest/gtest.h>

#include <vector>

namespace rimshot::testing {
namespace {

// The color set index after each break, and the index stored at that moment.
struct ColorChange {
    int current;
    int stored;
};

class ColorChanges {
public:
    explicit ColorChanges(Scenario& run) : run(run) {}

    // Watches the scene's material manager (a reload makes a new one).
    void Watch() {
        MaterialManager* materials = run.GetScene().FindObjectOfType<MaterialManager>();
        ASSERT_NE(materials, nullptr);
        materials->OnMaterialChange.Add([this, materials] {
            changes.push_back(
                {materials->ColorSetIndex(),
                 run.GetScene().prefs.GetInt(MaterialManager::ColorSetIndexPlayerPrefsKey, -1)});
        });
    }

    std::vector<ColorChange> changes;

private:
    Scenario& run;
};

int Level(Scenario& run) {
    return run.State()["level"];
}

// Lets the bot play until the level has risen past `level` (or the frame budget is spent).
void PlayPastLevel(Scenario& run, int level, long limit) {
    for (long frame = 0; frame < limit && Level(run) <= level; frame += 30) {
        run.PlayWithBot(30);
    }
}

TEST(EndLines, TheBotCrossesTheFirstFinishLineAndTheNewColorSetIsStored) {
    Scenario run;
    ColorChanges colors(run);
    colors.Watch();
    ASSERT_EQ(run.State()["colorSet"]["current"], 0);
    PlayPastLevel(run, 1, 3600);
    ASSERT_EQ(Level(run), 2);
    ASSERT_EQ(colors.changes.size(), 1u) << "levels up to 12 have only their finish line";
    EXPECT_EQ(colors.changes[0].current, 1);
    EXPECT_EQ(colors.changes[0].stored, 1);
    EXPECT_EQ(run.State()["colorSet"]["stored"], 1);
}

TEST(EndLines, FromLevelThirteenTwoIntermediateLinesChangeTheColorsAndOnlyTheFinishLineStoresThem) {
    Scenario run;
    PlayerData record;
    record.currentLevel = 13;
    StateSerializer::SaveData(record, DifficultyManager::saveFileName);
    run.GetScene().RequestReload();
    run.Step(2);
    ASSERT_EQ(Level(run), 13);
    ColorChanges colors(run);
    colors.Watch();

    PlayPastLevel(run, 13, 12000);
    ASSERT_EQ(Level(run), 14);
    ASSERT_EQ(colors.changes.size(), 3u);
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(colors.changes[k].current, k + 1) << "intermediate line " << k;
        EXPECT_EQ(colors.changes[k].stored, -1) << "an intermediate line stores nothing";
    }
    EXPECT_EQ(colors.changes[2].current, 3);
    EXPECT_EQ(colors.changes[2].stored, 3);
}

} // namespace
} // namespace rimshot::testing
