// The bot and the field it plays on, over long runs of the real scene.

#include "Scenario.h"

#include "content/PlayRecord.h"
#include "field/Platform.h"
#include "flow/ScreenManager.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace rimshot::testing {
namespace {

TEST(Bot, LandsFarMoreThanItFailsAndPressesOnThroughTheLevelUpScreens) {
    Scenario run;
    const long landings = PlayRecord::landings;
    const long failures = PlayRecord::failures;
    run.PlayWithBot(2400);
    EXPECT_GE(PlayRecord::landings - landings, 40);
    EXPECT_GT(PlayRecord::landings - landings, 10 * (PlayRecord::failures - failures));
    EXPECT_GT(run.State()["level"], 2) << "level-up screens were left";
}

TEST(Bot, RestartsAfterTheEndScreenAndStartsTheNextRun) {
    Scenario run;
    run.StartRun();
    run.Fail();
    ASSERT_TRUE(run.StepUntil([&] { return run.Mode() == GameMode::Playing; }, 120));
    run.Fail();
    ASSERT_EQ(run.Mode(), GameMode::End);
    const long runs = PlayRecord::runs;
    run.PlayWithBot(600);
    EXPECT_EQ(PlayRecord::runs, runs + 1);
    EXPECT_NE(run.Mode(), GameMode::End);
    EXPECT_NE(run.Mode(), GameMode::Menu);
}

// Whether any two platforms overlap, or any reaches past the view's sides or is too small for the wire.
void ExpectFairField(Scene& scene) {
    std::vector<Platform*> platforms;
    scene.FindObjectsOfType(platforms);
    const float halfWidth = ScreenManager::ScreenWidthInWorld() * 0.5f;
    for (size_t i = 0; i < platforms.size(); ++i) {
        const glm::vec2 a(platforms[i]->GetTransform().Position());
        const float ra = platforms[i]->Width() * 0.5f;
        // The drawn wire may stop up to eight path points (0.9 units) short of the centre.
        ASSERT_GT(ra, 0.9f);
        ASSERT_LE(std::abs(a.x) + ra, halfWidth + 1e-3f);
        for (size_t j = i + 1; j < platforms.size(); ++j) {
            const glm::vec2 b(platforms[j]->GetTransform().Position());
            ASSERT_GE(glm::distance(a, b), ra + platforms[j]->Width() * 0.5f);
        }
    }
}

TEST(Field, PlatformsNeverOverlapNorLeaveTheViewAndAllAreWithinTheWiresReach) {
    Scenario run;
    for (int check = 0; check < 120; ++check) {
        run.PlayWithBot(20);
        ExpectFairField(run.GetScene());
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
}

TEST(Determinism, TheSameSeedPlaysTheSameGame) {
    nlohmann::ordered_json dumps[2];
    long landings[2] = {};
    for (int i = 0; i < 2; ++i) {
        Scenario run(true, 5);
        const long before = PlayRecord::landings;
        run.PlayWithBot(1500);
        landings[i] = PlayRecord::landings - before;
        dumps[i] = run.State();
        // Counted over the whole program, so the second run starts from the first one's counts.
        for (const char* key : {"landings", "failures", "runs", "linesBroken"}) {
            dumps[i].erase(key);
        }
    }
    EXPECT_GT(landings[0], 10);
    EXPECT_EQ(landings[0], landings[1]);
    EXPECT_EQ(dumps[0], dumps[1]);
}

} // namespace
} // namespace rimshot::testing
