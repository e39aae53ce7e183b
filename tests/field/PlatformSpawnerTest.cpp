/*
 * Tests PlatformSpawner on a small scene built in code: SpawnField sets up a camera, difficulty,
 * materials and a spawner under a given seed, and the tests spawn platforms and measure them. The
 * spawner carries state from call to call, such as the last position, a pending booster or a
 * finish line, so the order of calls is part of what is tested. Random results are checked as
 * ranges, over several seeds or many draws. Sorting layers are shared beyond the scene, so the
 * fixture puts the previous ones back when it ends.
 */
#include "field/PlatformSpawner.h"

#include "field/Platform.h"
#include "flow/ScreenManager.h"
#include "look/MaterialManager.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Sprite.h"
#include "progress/DifficultyManager.h"
#include "support/Harness.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace rimshot {
namespace {

constexpr float kTolerance = 1e-3f;

// The size is given in world units: 0.3 by 0.4 becomes 30 by 40 pixels at 100 pixels per unit. The
// pivot is a fraction of the size, so (0.5, 0) is the middle of the lower edge.
std::shared_ptr<Sprite> SizedSprite(float width, float height, glm::vec2 pivot) {
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = {0.0f, 0.0f, width * 100.0f, height * 100.0f};
    sprite->pixelsPerUnit = 100.0f;
    sprite->pivot = pivot;
    return sprite;
}

// A 9:16 view of orthographic size 8 (9 × 16 units) with a spawner of the default settings, a
// difficulty manager and a material manager, all in one seeded scene.
class SpawnField {
public:
    explicit SpawnField(uint64_t seed = 1) {
        // Set before anything is built, so that no component can load or save anywhere but in the
        // test's own folder.
        scene.storage.SetDataFolder(folder.Path());
        // Kept for the destructor, because the next line replaces the layers for the whole process
        // and not just for this scene.
        previousLayers = SortingLayers::All();
        SortingLayers::Set({"Default", "Level Environment", "Shadow", "Lower Blur", "Wire", "Platform",
                            "SubPlatform", "Upper Blur", "Specular Reflection"});
        // Seeded before the build, so that random draws made during it repeat from run to run as
        // well.
        scene.random.SetSeed(seed);
        scene.screen.width = 540;
        scene.screen.height = 960;
        scene.BeginBuild();
        SceneObject& cameraObject = scene.CreateObject("Main Camera");
        cameraObject.tag = "MainCamera";
        cameraObject.transform.SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject.AddComponent<Camera>();
        // This is half the view's height: 16 units high, and 16 × 540 / 960 = 9 wide.
        camera->orthographicSize = 8.0f;
        difficulty = scene.CreateObject("Difficulty").AddComponent<DifficultyManager>();
        materials = scene.CreateObject("Materials").AddComponent<MaterialManager>();
        materials->colorSetScriptableObjects = {ColorSetScriptableObject{}, ColorSetScriptableObject{}};
        spawner = scene.CreateObject("Spawner").AddComponent<PlatformSpawner>();
        // The links and sprites are filled in before EndBuild, so the spawner is complete when the
        // build closes.
        spawner->materialManager = materials;
        spawner->platformPrefab.circleSprite = SizedSprite(1.0f, 1.0f, {0.5f, 0.5f});
        spawner->platformPrefab.spikeSprite = SizedSprite(0.3f, 0.4f, {0.5f, 0.0f});
        spawner->platformPrefab.blurSprite = SizedSprite(1.0f, 1.0f, {0.5f, 0.5f});
        spawner->ringSprite = SizedSprite(1.0f, 1.0f, {0.5f, 0.5f});
        scene.EndBuild();
    }
    ~SpawnField() { SortingLayers::Set(previousLayers); }
    // A copy would put the sorting layers back a second time when it is destroyed.
    SpawnField(const SpawnField&) = delete;
    SpawnField& operator=(const SpawnField&) = delete;

    // The platform manager's starting set-up makes two platforms before the first batch.
    void SpawnStartingPair() {
        spawner->SpawnPlatform();
        spawner->SpawnPlatform();
    }

    // What the scene saves goes to a folder of the test's own, all written before the folder goes.
    testing::TempFolder folder;
    // Members are destroyed in reverse order, so standing after the folder makes the scene go
    // first.
    Scene scene;
    Ref<Camera> camera;
    Ref<DifficultyManager> difficulty;
    Ref<MaterialManager> materials;
    Ref<PlatformSpawner> spawner;
    std::vector<std::string> previousLayers;
};

glm::vec3 PositionOf(const Platform& platform) {
    return platform.GetTransform().Position();
}

// The wire hangs on the platform it starts from, so this tells whether the platform after it was
// linked, not whether this one links back.
bool HasBoosterWire(const Platform& platform) {
    return platform.GetTransform().Find("Booster Wire") != nullptr;
}

TEST(PlatformSpawner, KeepsPlatformsInsideTheViewApartAndRisingOverManySeededRuns) {
    // Twelve seeds of 70 platforms each. Boosters are asked for at 4, 13, 22 and so on, and finish
    // lines at 10, 21, 32, 43, 54 and 65; the two do not fall on the same platform within 70, as
    // the first shared index would be 76.
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SpawnField field(seed);
        PlatformSpawner& spawner = *field.spawner;
        const float viewLeft = ScreenManager::LeftBorder(field.scene);
        const float viewRight = ScreenManager::RightBorder(field.scene);
        std::vector<Platform*> made;
        for (int i = 0; i < 70; ++i) {
            if (i % 9 == 4) {
                spawner.SpawnBooster();
            }
            // The first platform has nothing below it, so a very low floor makes the height check
            // pass.
            float leastY = made.empty() ? -1.0e9f : PositionOf(*made.back()).y;
            if (i % 11 == 10) {
                // The line's height replaces the last platform as the floor. It is read before the
                // spawn because reading it also raises the spawner's own reference.
                leastY = spawner.NextMinSpawnY();
                spawner.FinishLineSpawned();
            }
            Platform& platform = spawner.SpawnPlatform();
            const glm::vec3 p = PositionOf(platform);
            const float radius = platform.Width() / 2.0f;
            EXPECT_GE(p.x - radius, viewLeft - kTolerance) << "seed " << seed << " platform " << i;
            EXPECT_LE(p.x + radius, viewRight + kTolerance) << "seed " << seed << " platform " << i;
            // The new platform's whole width is left free above the floor, and half of heightDelta
            // on top of that.
            EXPECT_GE(p.y, leastY + platform.Width() + PlatformSpawner::heightDelta * 0.5f - kTolerance)
                << "seed " << seed << " platform " << i;
            for (const Platform* other : made) {
                // Two circles stay apart when their centres are at least the sum of their radii
                // from each other. Each earlier platform is compared, not only the last.
                EXPECT_GE(glm::distance(p, PositionOf(*other)), radius + other->Width() / 2.0f)
                    << "seed " << seed << " platform " << i;
            }
            made.push_back(&platform);
        }
    }
}

TEST(PlatformSpawner, FillsHalfAViewAboveTheTopAndThenAsksForNothing) {
    SpawnField field;
    field.SpawnStartingPair();
    const std::vector<Ref<Platform>> batch = field.spawner->SpawnPlatforms();
    ASSERT_FALSE(batch.empty());
    // The added 8 is the camera's orthographic size, which is half the view's height.
    EXPECT_GE(field.spawner->lastVertical, ScreenManager::TopBorder(field.scene) + 8.0f);
    // The camera has not moved, so the first batch already reaches far enough and a second call
    // has nothing to add.
    EXPECT_TRUE(field.spawner->SpawnPlatforms().empty());
}

TEST(PlatformSpawner, ReadingTheNextLineHeightRaisesTheReferenceEachTime) {
    SpawnField field;
    field.SpawnStartingPair();
    const Platform& last = *field.spawner->lastSpawnedPlatform;
    const float first = field.spawner->NextMinSpawnY();
    // With a last platform of width 1 at height 10, the first reading gives 10 + 0.5 + 3 = 13.5
    // and the second 13.5 + 0.5 + 3 = 17. Reading is therefore not free of effects: an extra call
    // moves the next platform up.
    EXPECT_NEAR(first, PositionOf(last).y + last.Width() * 0.5f + 3.0f, kTolerance);
    EXPECT_NEAR(field.spawner->NextMinSpawnY(), first + last.Width() * 0.5f + 3.0f, kTolerance);
    const Platform& after = field.spawner->SpawnPlatform();
    EXPECT_GE(PositionOf(after).y, field.spawner->lastSpawnPosition.y - kTolerance);
    // Going on from 17, a new platform of width 1 has to stand at 17 + 1 + 1.5 = 19.5 or higher.
    EXPECT_GE(PositionOf(after).y, first + last.Width() * 0.5f + 3.0f + after.Width() + 1.5f - kTolerance);
}

TEST(PlatformSpawner, BoosterIsFollowedByAChainOfTwoToFourWithWires) {
    std::set<int> lengths;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        SpawnField field(seed);
        field.SpawnStartingPair();
        field.spawner->SpawnBooster();
        Platform* previous = &field.spawner->SpawnPlatform();
        // The booster itself is told by its three sub-circles and does not link back; the links
        // begin with the platform after it.
        EXPECT_EQ(previous->subCircleTransforms.size(), 3u);
        EXPECT_FALSE(previous->ShouldLinkToPrev());
        int chain = 0;
        for (;;) {
            Platform& next = field.spawner->SpawnPlatform();
            // Checked after the next spawn, because a wire is added to the previous platform only
            // once there is a linked one to reach. It also shows that the last of the chain gets
            // none.
            EXPECT_EQ(HasBoosterWire(*previous), next.ShouldLinkToPrev()) << "seed " << seed;
            if (!next.ShouldLinkToPrev()) {
                break;
            }
            ++chain;
            previous = &next;
            // A fatal check, since the loop otherwise ends only when an unlinked platform comes.
            ASSERT_LE(chain, 4) << "seed " << seed;
        }
        EXPECT_GE(chain, 2) << "seed " << seed;
        lengths.insert(chain);
    }
    // Collected over the 30 seeds, so each of the three lengths has to turn up at least once and
    // no other may.
    EXPECT_EQ(lengths, (std::set<int>{2, 3, 4}));
}

TEST(PlatformSpawner, BoosterWireRunsBetweenTheCentresAsWideAsEachPlatformAtItsEnds) {
    SpawnField field;
    field.SpawnStartingPair();
    field.spawner->SpawnBooster();
    const Platform& booster = field.spawner->SpawnPlatform();
    const Platform& chain = field.spawner->SpawnPlatform();

    const Transform* wire = booster.GetTransform().Find("Booster Wire");
    ASSERT_NE(wire, nullptr);
    const LineRenderer& line = *wire->Owner().GetComponent<LineRenderer>();
    const LineRenderer& shadow = *wire->Find("Shadow")->Owner().GetComponent<LineRenderer>();
    const std::vector<glm::vec3>& points = line.Positions();
    // Two points are the least that have a front, a back and a gap between them.
    ASSERT_GE(points.size(), 2u);
    EXPECT_NEAR(glm::distance(points.front(), PositionOf(booster)), 0.0f, kTolerance);
    EXPECT_NEAR(glm::distance(points.back(), PositionOf(chain)), 0.0f, kTolerance);
    for (size_t i = 1; i < points.size(); ++i) {
        const float gap = glm::distance(points[i - 1], points[i]);
        // Bounds the spacing from both sides: a straight wire of 3 units would have from 16 to 30
        // pieces.
        EXPECT_GE(gap, 0.1f - kTolerance);
        EXPECT_LT(gap, 0.2f);
    }
    // Fatal, because the loop below uses one index for both lines.
    ASSERT_EQ(shadow.Positions().size(), points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(glm::distance(shadow.Positions()[i], points[i] + glm::vec3(0.1f, 0.1f, 0.0f)), 0.0f,
                    kTolerance);
    }
    for (const LineRenderer* l : {&line, &shadow}) {
        EXPECT_NEAR(l->WidthAt(0.0f), booster.Width(), kTolerance);
        // The middle has a fixed width of 0.5, whatever the platforms at the two ends measure.
        EXPECT_NEAR(l->WidthAt(0.5f), 0.5f, kTolerance);
        EXPECT_NEAR(l->WidthAt(1.0f), chain.Width(), kTolerance);
    }
}

TEST(PlatformSpawner, PutsARingOnEveryThirdPlatform) {
    SpawnField field;
    // Counts from 1 on a spawner that has made nothing yet, so rings come at 3, 6 and 9. A
    // starting pair made beforehand would shift the count by two.
    for (int i = 1; i <= 10; ++i) {
        const Platform& platform = field.spawner->SpawnPlatform();
        EXPECT_EQ(platform.GetTransform().Find("Ring") != nullptr, i % 3 == 0) << i;
    }
}

TEST(PlatformSpawner, TutorialPlatformsStandStillAtTheBordersFacingDown) {
    SpawnField field;
    field.SpawnStartingPair();
    PlatformSpawner& spawner = *field.spawner;
    // Read before the tutorial batch, since spawning moves this position on.
    const float reference = spawner.lastSpawnPosition.y;
    const std::vector<Ref<Platform>> batch = spawner.SpawnTutorialPlatforms(2);
    ASSERT_GE(batch.size(), 2u);
    // The first platform stands on the right and the second on the left; the heights rise by 4
    // each, to 4 and 8 above the reference.
    const float expectedX[] = {spawner.rightBorder, -spawner.rightBorder};
    for (size_t i = 0; i < 2; ++i) {
        const Platform& platform = *batch[i];
        const glm::vec3 p = PositionOf(platform);
        EXPECT_NEAR(p.x, expectedX[i], kTolerance) << i;
        EXPECT_NEAR(p.y, reference + 4.0f * static_cast<float>(i + 1), kTolerance) << i;
        EXPECT_EQ(platform.rotationType, static_cast<int>(RotationType::None)) << i;
        // The lowest point of the rim has to lie in the opening, which is what facing down means
        // here.
        EXPECT_TRUE(platform.IsPointInIntersection(p - glm::vec3(0.0f, platform.Width() / 2.0f, 0.0f))) << i;
    }
    // The two requested platforms have used the counter up, so no further tutorial platform is
    // due.
    EXPECT_LE(spawner.tutorialSpawnCounter, 0);
}

TEST(PlatformSpawner, StartsEachZoneOfABatchWholeSpreadsAwayFromTheLastOne) {
    const struct {
        int level;
        // The spread grows in a straight line from 60 degrees at level 0 to 120 at level 83 and
        // stays there. Level 41 gives 60 + 60 × 41 / 83, about 89.6.
        float spread;
    } cases[] = {{0, 60.0f}, {41, 60.0f + 60.0f * 41.0f / 83.0f}, {83, 120.0f}, {200, 120.0f}};
    for (const auto& c : cases) {
        SpawnField field(static_cast<uint64_t>(c.level) + 7);
        // Set before the first spawn, so that all platforms of the case are made at this level.
        field.difficulty->playerData.currentLevel = c.level;
        field.SpawnStartingPair();
        // The angle is read before the batch, because the zones are counted from it and
        // lastSpawnedPlatform moves on with each spawn.
        const float cached = field.spawner->lastSpawnedPlatform->CurrentAngle();
        const std::vector<Ref<Platform>> batch = field.spawner->SpawnPlatforms();
        ASSERT_GE(batch.size(), 2u);
        for (size_t k = 0; k < batch.size(); ++k) {
            const Platform& platform = *batch[k];
            const float sign =
                platform.rotationType == static_cast<int>(RotationType::Clockwise) ? 1.0f : -1.0f;
            EXPECT_NE(platform.rotationType, static_cast<int>(RotationType::None));
            // Each platform is k + 1 spreads from the same start, not from its neighbour. From 10
            // degrees at level 0, a clockwise first one starts at 70 and a counter-clockwise
            // second one at 10 - 120 = -110; the angle is compared without wrapping.
            EXPECT_NEAR(platform.CurrentAngle(), cached + sign * c.spread * static_cast<float>(k + 1), 0.01f)
                << "level " << c.level << " platform " << k;
        }
    }
}

TEST(PlatformSpawner, PlatformAfterAFinishLineHasNoObstacle) {
    SpawnField field;
    field.SpawnStartingPair();
    field.spawner->FinishLineSpawned();
    const Platform& free = field.spawner->SpawnPlatform();
    const Platform& next = field.spawner->SpawnPlatform();
    // Both the top and the bottom of the rim are open on this platform, while the one after it has
    // its spikes again: the finish line clears just one.
    EXPECT_FALSE(free.spikeContainerTransform);
    EXPECT_TRUE(free.IsPointInIntersection(PositionOf(free) + glm::vec3(0.0f, free.Width() / 2.0f, 0.0f)));
    EXPECT_TRUE(free.IsPointInIntersection(PositionOf(free) - glm::vec3(0.0f, free.Width() / 2.0f, 0.0f)));
    EXPECT_TRUE(next.spikeContainerTransform);
}

struct DirectionCase {
    // Where the last platform stands across the view, from 0 at the left edge to 1 at the right.
    float viewportX;
    float lowest;  // degrees
    float highest; // degrees
};

class SpawnDirection : public ::testing::TestWithParam<DirectionCase> {};

// With the default angles (60, 60) and limits (30, 150): the next platform leans toward the middle.
TEST_P(SpawnDirection, StaysInTheRangeForWhereTheLastPlatformIs) {
    const DirectionCase& c = GetParam();
    SpawnField field;
    // Overwrites the spawner's memory of the last platform, so no spawning is needed to put it at
    // a chosen place.
    field.spawner->lastSpawnPosition = field.camera->ViewportToWorldPoint({c.viewportX, 0.5f, 0.0f});
    // Both start outside any angle that atan2 can give, so the first draw replaces them.
    float lowest = 360.0f;
    float highest = -360.0f;
    for (int i = 0; i < 400; ++i) {
        const glm::vec3 dir = field.spawner->GetSpawnDirection();
        EXPECT_NEAR(glm::length(dir), 1.0f, kTolerance);
        const float angle = glm::degrees(std::atan2(dir.y, dir.x));
        lowest = std::min(lowest, angle);
        highest = std::max(highest, angle);
    }
    EXPECT_GE(lowest, c.lowest - kTolerance);
    EXPECT_LE(highest, c.highest + kTolerance);
    // The range is tested from both sides: no draw may leave it, and the 400 draws must come
    // within 2 degrees of each end, so a spawner that keeps to part of the range fails. The fixed
    // seed makes the result repeat.
    EXPECT_LT(lowest, c.lowest + 2.0f);
    EXPECT_GT(highest, c.highest - 2.0f);
}

// In the left half the upper end is 90 - 60 × x: 0.25 gives 75 and 0.49 gives 60.6. In the right
// half the lower end mirrors it as 90 - 60 × (1 - x), so 0.75 gives 75. The outer ends stay at the
// limits of 30 and 150.
INSTANTIATE_TEST_SUITE_P(ViewportPlaces, SpawnDirection,
                         ::testing::Values(DirectionCase{0.0f, 30.0f, 90.0f},
                                           DirectionCase{0.25f, 30.0f, 75.0f},
                                           DirectionCase{0.49f, 30.0f, 60.6f},
                                           DirectionCase{0.75f, 75.0f, 150.0f},
                                           DirectionCase{1.0f, 90.0f, 150.0f}));

} // namespace
} // namespace rimshot
