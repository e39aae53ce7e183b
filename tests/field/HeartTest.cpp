/*
 * Checks how a heart made of two half lives shows, loses and regains them. Each test builds a
 * heart from its template in a scene of its own, changes it through its public methods and
 * compares the result as a two-character string. Activity and emptiness are separate states of a
 * half, and the tests pin down how the two combine.
 */
#include "field/Heart.h"

#include "field/Life.h"
#include "platform/core/Scene.h"

#include <gtest/gtest.h>

#include <string>

namespace rimshot {
namespace {

Heart& MakeHeart(Scene& scene) {
    return *scene.Instantiate([](Scene& built) -> SceneObject& { return HeartTemplate{}.Build(built); })
                .GetComponent<Heart>();
}

// Each half as '-' (inactive), 'F' (full) or 'E' (empty), first to last.
std::string Halves(const Heart& heart) {
    std::string shown;
    for (const Ref<Life>& life : heart.lives) {
        // Inactive is tested first, so a half that is both inactive and empty shows as '-'.
        shown += !life->Owner().ActiveSelf() ? '-' : life->IsEmpty() ? 'E' : 'F';
    }
    return shown;
}

// One heart from the template: both halves inactive and full, as built.
class HeartHalves : public ::testing::Test {
protected:
    Life& Half(int index) { return *heart.lives[static_cast<size_t>(index)]; }

    Scene scene;
    // Must stay declared below the scene: members are initialized in order, and the heart is built
    // in that scene.
    Heart& heart = MakeHeart(scene);
};

TEST(HeartLives, SetLivesActiveShowsAtMostTwoHalves) {
    const struct {
        int count;
        const char* halves;
    } cases[] = {{0, "--"}, {1, "F-"}, {2, "FF"}, {5, "FF"}};
    for (const auto& c : cases) {
        Scene scene;
        Heart& heart = MakeHeart(scene);
        heart.SetLivesActive(c.count);
        EXPECT_EQ(Halves(heart), c.halves) << "SetLivesActive(" << c.count << ")";
    }
}

TEST_F(HeartHalves, DamageEmptiesTheLastFullHalfFirst) {
    heart.SetLivesActive(2);
    heart.TakeDamage();
    EXPECT_EQ(Halves(heart), "FE");
    EXPECT_TRUE(heart.HasLife());
    heart.TakeDamage();
    EXPECT_EQ(Halves(heart), "EE");
    EXPECT_FALSE(heart.HasLife());
    // One hit more than there are lives changes nothing.
    heart.TakeDamage();
    EXPECT_EQ(Halves(heart), "EE");
}

TEST_F(HeartHalves, AHalfHeartLosesItsOnlyLifeAndTheInactiveHalfNeverCounts) {
    heart.SetLivesActive(1);
    EXPECT_TRUE(heart.HasLife());
    heart.TakeDamage();
    EXPECT_EQ(Halves(heart), "E-");
    EXPECT_FALSE(heart.HasLife());
    // The inactive half is still full inside, yet it must not make the heart count as full.
    EXPECT_FALSE(heart.IsFull());
}

TEST_F(HeartHalves, RestoreLifeRefillsTheFirstEmptyHalfBeforeAnyInactiveOne) {
    heart.SetLivesActive(2);
    heart.TakeDamage();
    heart.TakeDamage();
    heart.RestoreLife();
    EXPECT_EQ(Halves(heart), "FE");
    EXPECT_FALSE(heart.IsFull());
    heart.RestoreLife();
    EXPECT_TRUE(heart.IsFull());

    // Half 0 is now inactive and half 1 empty, a mix that SetLivesActive does not produce in the
    // cases above.
    Half(0).Owner().SetActive(false);
    Half(1).SetEmpty();
    heart.RestoreLife();
    EXPECT_EQ(Halves(heart), "-E") << "stops at the inactive first half";
}

} // namespace
} // namespace rimshot
