/*
 * Checks where a platform places its landing zones and spikes, how it turns and measures itself,
 * and what clearing or hiding leaves behind. The fixture fixes the difficulty values, so expected
 * angles can be derived by hand: a test sets the relative sub-platform size, builds a platform
 * through Make, then probes rim points or reads the spike transforms. The size must be set before
 * Make, because the spikes are already laid out when it returns. Sorting layers and the game mode
 * are global, so the fixture restores them on exit.
 */
#include "field/Platform.h"

#include "flow/GameState.h"
#include "look/MaterialManager.h"
#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "progress/DifficultyManager.h"
#include "support/Harness.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace rimshot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kTolerance = 1e-3f;

// A sprite of a given size in world units (100 pixels per unit), with no texture: enough for bounds.
std::shared_ptr<Sprite> SizedSprite(float width, float height, glm::vec2 pivot) {
    auto sprite = std::make_shared<Sprite>();
    sprite->rect = {0.0f, 0.0f, width * 100.0f, height * 100.0f};
    sprite->pixelsPerUnit = 100.0f;
    sprite->pivot = pivot;
    return sprite;
}

glm::vec3 Direction(float degrees) {
    const float radians = glm::radians(degrees);
    return {std::cos(radians), std::sin(radians), 0.0f};
}

// Degrees from `from` to `to`, in (−180, 180].
float AngleBetween(float from, float to) {
    // fmod keeps the sign of its first argument and stays within one turn, so a single correction
    // is enough. From 350 to 10 gives −340, which becomes 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) {
        d -= 360.0f;
    } else if (d <= -180.0f) {
        d += 360.0f;
    }
    return d;
}

float AngleOf(glm::vec3 v) {
    // atan2 answers in −180 to 180, so a direction of 250 degrees comes back as −110; compare
    // results through AngleBetween, not by subtracting.
    return glm::degrees(std::atan2(v.y, v.x));
}

// The half angle, at the platform's centre, of the rim arc under a sub-platform of relative size f.
float LensHalfAngle(float f) {
    // The two rims cross at a distance f × R from the sub-platform's centre, which lies on the
    // platform's rim. That distance is a chord of the rim, and a chord c spans 2·asin(c / 2R), so
    // R cancels out: f = 0.5 gives about 29 degrees, f = 1 gives 60.
    return glm::degrees(2.0f * std::asin(f / 2.0f));
}

// A play field with a camera, a difficulty manager that gives every sub-platform the same size, and a
// material manager; platforms come from the real template (a 1-unit circle, spikes 0.3 wide).
class PlatformField : public ::testing::Test {
protected:
    PlatformField() {
        scene.storage.SetDataFolder(folder.Path());
        previousLayers = SortingLayers::All();
        SortingLayers::Set({"Default", "Level Environment", "Shadow", "Lower Blur", "Wire", "Platform",
                            "SubPlatform", "Upper Blur", "Specular Reflection"});
        previousMode = GameState::Mode;
        GameState::Mode = GameMode::Playing;

        SceneObject& camera = scene.CreateObject("Main Camera");
        camera.tag = "MainCamera";
        camera.transform.SetPosition({0.0f, 0.0f, -10.0f});
        camera.AddComponent<Camera>().orthographicSize = 8.0f;

        difficulty = scene.CreateObject("Difficulty").AddComponent<DifficultyManager>();
        SetSubScale(1.0f);
        SetTurningSpeed(2.0f);

        scene.BeginBuild();
        materials = scene.CreateObject("Materials").AddComponent<MaterialManager>();
        ColorSetScriptableObject first;
        first.playerColor = {0.3f, 0.9f, 0.8f, 1.0f};
        ColorSetScriptableObject second;
        second.playerColor = {1.0f, 0.8f, 0.2f, 1.0f};
        materials->colorSetScriptableObjects = {first, second};
        scene.EndBuild();

        platformTemplate.circleSprite = SizedSprite(1.0f, 1.0f, {0.5f, 0.5f});
        // The pivot is the middle of the bottom edge, so a spike's position is its foot;
        // SpikeLayout relies on this when it expects that position on the rim.
        platformTemplate.spikeSprite = SizedSprite(0.3f, 0.4f, {0.5f, 0.0f});
        platformTemplate.blurSprite = SizedSprite(1.0f, 1.0f, {0.5f, 0.5f});
    }

    ~PlatformField() override {
        GameState::Mode = previousMode;
        SortingLayers::Set(previousLayers);
    }

    // Start and minimum are equal and the delta is zero, which leaves the size no range to vary
    // in. It is relative: 0.5 on a platform of scale 2 means a sub-platform of radius 0.5.
    void SetSubScale(float f) {
        difficulty->StartingSubPlatformScale = f;
        difficulty->MinSubPlatformScale = f;
        difficulty->SubPlatformScaleDelta = 0.0f;
        difficulty->UpperScalePercent = 0.0f;
        difficulty->BottomScalePercent = 0.0f;
    }

    // Start, cap and current speed are made equal, so a test can count on a constant step: 30
    // frames at the fixture's 2 degrees make 60.
    void SetTurningSpeed(float degreesPerFrame) {
        difficulty->StartingAngularSpeed = degreesPerFrame;
        difficulty->MaxAngularSpeed = degreesPerFrame;
        difficulty->angularSpeed = degreesPerFrame;
    }

    // The scale goes in before SetupPlatform, since the spike layout depends on the radius; the
    // position comes last and the children move with their parent. The scene owns the platform, so
    // the reference ends with it.
    Platform& Make(float scale, float angle, RotationType rotation = RotationType::None,
                   bool isBooster = false, bool linkToPrev = false) {
        SceneObject& made = platformTemplate.Instantiate(scene);
        made.transform.SetLocalScale({scale, scale, 1.0f});
        Platform& platform = *made.GetComponent<Platform>();
        platform.SetupPlatform(materials, Direction(angle), rotation, angle, isBooster, linkToPrev);
        made.transform.SetPosition(origin);
        return platform;
    }

    // The point on the platform's rim at an angle (degrees), pushed out by `beyond`.
    glm::vec3 Rim(const Platform& platform, float angle, float beyond = 0.0f) const {
        return platform.GetTransform().Position() + Direction(angle) * (platform.Width() / 2.0f + beyond);
    }

    std::vector<Transform*> Spikes(const Platform& platform) const {
        // Boosters, chain platforms and cleared ones have no container and yield an empty list.
        const SceneObject* container = platform.spikeContainerTransform.Get();
        return container == nullptr ? std::vector<Transform*>{}
                                    : std::vector<Transform*>(container->transform.Children().begin(),
                                                              container->transform.Children().end());
    }

    // What the scene saves goes to a folder of the test's own, all written before the folder goes.
    testing::TempFolder folder;
    Scene scene;
    Ref<DifficultyManager> difficulty;
    Ref<MaterialManager> materials;
    PlatformTemplate platformTemplate;
    // Make puts the platform here. Being off the world's origin, it exposes a mix-up of local and
    // world coordinates; a test may change it before calling Make.
    glm::vec3 origin{1.0f, 2.0f, 0.0f};
    std::vector<std::string> previousLayers;
    GameMode previousMode = GameMode::Menu;
};

// scale is the platform's width in world units, subScale the sub-platform's size relative to it,
// and angle the direction of the zone's middle in degrees.
struct ZoneCase {
    const char* name;
    float scale;
    float subScale;
    float angle;
};

class LandingZone : public PlatformField, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(LandingZone, IsTheRimArcUnderTheSubPlatform) {
    const ZoneCase& c = GetParam();
    SetSubScale(c.subScale);
    const Platform& platform = Make(c.scale, c.angle);
    const float half = LensHalfAngle(c.subScale);

    EXPECT_TRUE(platform.IsPointInIntersection(Rim(platform, c.angle)));
    EXPECT_FALSE(platform.IsPointInIntersection(Rim(platform, c.angle + 180.0f)));
    // Two degrees to either side of the computed edge pin it down: with subScale 0.5 it lies at
    // about 28.96 degrees, so 26.96 must be in and 30.96 out.
    for (float side : {-1.0f, 1.0f}) {
        EXPECT_TRUE(platform.IsPointInIntersection(Rim(platform, c.angle + side * (half - 2.0f)))) << side;
        EXPECT_FALSE(platform.IsPointInIntersection(Rim(platform, c.angle + side * (half + 2.0f)))) << side;
    }
}

TEST_P(LandingZone, CountsPointsJustOutsideTheRimWithinItsTolerance) {
    const ZoneCase& c = GetParam();
    SetSubScale(c.subScale);
    const Platform& platform = Make(c.scale, c.angle);
    EXPECT_TRUE(platform.IsPointInIntersection(Rim(platform, c.angle, 0.0009f)));
    EXPECT_FALSE(platform.IsPointInIntersection(Rim(platform, c.angle, 0.002f)));
}

INSTANTIATE_TEST_SUITE_P(SubPlatformSizes, LandingZone,
                         ::testing::Values(ZoneCase{"Small", 2.0f, 0.5f, -90.0f},
                                           ZoneCase{"AsLargeAsThePlatform", 1.6f, 1.0f, 30.0f},
                                           ZoneCase{"Larger", 2.2f, 1.5f, 135.0f},
                                           ZoneCase{"NearlyTwice", 1.5f, 1.9f, 200.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformField, BoosterHasThreeZonesAThirdOfATurnApartAndNoSpikes) {
    const Platform& booster = Make(2.0f, 10.0f, RotationType::Clockwise, true);
    EXPECT_EQ(booster.subCircleTransforms.size(), 3u);
    EXPECT_FALSE(booster.spikeContainerTransform);
    EXPECT_FALSE(booster.ShouldLinkToPrev());
    // A booster's zones have a relative size of 1 / 1.5 and reach about 39 degrees to each side,
    // so a point 60 degrees on lies midway between two zones and in neither.
    for (float zone : {10.0f, 130.0f, 250.0f}) {
        EXPECT_TRUE(booster.IsPointInIntersection(Rim(booster, zone))) << zone;
        EXPECT_FALSE(booster.IsPointInIntersection(Rim(booster, zone + 60.0f))) << zone;
    }
    // The last one made is the 240° one.
    EXPECT_NEAR(AngleBetween(AngleOf(booster.subCircle->transform.LocalPosition()), 250.0f), 0.0f,
                kTolerance);
}

TEST_F(PlatformField, WholePlatformIsTheZoneOfAChainPlatformAndAfterRemovingTheObstacle) {
    // A small sub-platform makes the check tell: its own zone would cover only about 29 degrees to
    // each side of 0, so 30 to 330 pass only because the whole rim counts.
    SetSubScale(0.5f);
    const Platform& chain = Make(2.0f, 0.0f, RotationType::Clockwise, false, true);
    Platform& cleared = Make(2.0f, 0.0f, RotationType::Clockwise);
    cleared.RemoveObstacle();

    for (float angle = 0.0f; angle < 360.0f; angle += 15.0f) {
        EXPECT_TRUE(chain.IsPointInIntersection(Rim(chain, angle))) << angle;
        EXPECT_TRUE(cleared.IsPointInIntersection(Rim(cleared, angle))) << angle;
    }
    EXPECT_TRUE(chain.ShouldLinkToPrev());
    EXPECT_FALSE(chain.subCircle->GetComponent<SpriteRenderer>()->Enabled());
    EXPECT_TRUE(cleared.subCircle->GetComponent<SpriteRenderer>()->Enabled());
    EXPECT_FALSE(chain.spikeContainerTransform);
    EXPECT_FALSE(cleared.spikeContainerTransform);
}

// The landing test takes the point where the ray from the other centre meets the rim. High up the field
// the coordinates carry less precision than the rim's tolerance: the point found must still count.
TEST_F(PlatformField, ARimPointFoundByARayCountsHighUpTheFieldToo) {
    SetSubScale(0.5f);
    // Adjacent floats are about 0.001 apart at 16000, 0.004 at 40000 and 0.008 at 120000, so
    // rounding alone can exceed the allowance that suffices near the ground.
    for (const float height : {0.0f, 16000.0f, 40000.0f, 120000.0f}) {
        origin = {1.37771f, height + 0.4f, 0.0f};
        const Platform& chain = Make(1.99f, 0.0f, RotationType::Clockwise, false, true);
        int missed = 0;
        for (float angle = 0.0f; angle < 360.0f; angle += 3.0f) {
            const glm::vec2 centre(chain.GetTransform().Position());
            // The ray starts 4.4 units out and is 4.4 long, so it ends at the centre and has to
            // cross the rim of radius 0.995 on its way.
            const glm::vec2 from = centre + glm::vec2(Direction(angle)) * 4.4f;
            const auto hit = PhysicsWorld::Of(scene).Raycast(from, centre - from, 4.4f);
            ASSERT_TRUE(hit);
            missed += chain.IsPointInIntersection({hit->point, 0.0f}) ? 0 : 1;
        }
        EXPECT_EQ(missed, 0) << "at height " << height;
        // No frame runs in this loop, so the platform is removed by hand before the next height is
        // tried.
        scene.Destroy(chain.Owner());
        scene.RemoveDestroyed();
    }
}

TEST_F(PlatformField, WidthAndTotalSizeFollowTheScaleAtOnce) {
    SetSubScale(1.2f);
    Platform& platform = Make(2.0f, 0.0f);
    EXPECT_NEAR(platform.Width(), 2.0f, kTolerance);
    // With width W and relative size s the expected value is W × (s + W) / 2 + W / 2, here 4.2. W
    // = 3 below gives 7.8 without a frame in between, so a value cached at setup would fail.
    EXPECT_NEAR(platform.TotalSize(), 2.0f * (1.2f + 2.0f) / 2.0f + 1.0f, kTolerance);

    platform.GetTransform().SetLocalScale({3.0f, 3.0f, 1.0f});
    EXPECT_NEAR(platform.Width(), 3.0f, kTolerance);
    EXPECT_NEAR(platform.TotalSize(), 3.0f * (1.2f + 3.0f) / 2.0f + 1.5f, kTolerance);

    const Platform& booster = Make(2.0f, 0.0f, RotationType::None, true);
    // The 1.2 set above does not apply: a booster uses 1 / 1.5, which gives about 3.67. The chain
    // platform below counts s as 1 and drops the W / 2 term, so it comes to 3.
    EXPECT_NEAR(booster.TotalSize(), 2.0f * (1.0f / 1.5f + 2.0f) / 2.0f + 1.0f, kTolerance);
    const Platform& chain = Make(2.0f, 0.0f, RotationType::None, false, true);
    EXPECT_NEAR(chain.TotalSize(), 2.0f * (1.0f + 2.0f) / 2.0f, kTolerance);
}

struct SpikeCase {
    const char* name;
    float scale;
    float subScale;
    int count;
    float step; // degrees between neighbouring spikes
};

class SpikeLayout : public PlatformField, public ::testing::WithParamInterface<SpikeCase> {};

// Spikes 0.3 wide on a rim of radius R = scale ÷ 2 around a sub-platform of radius subScale × R.
TEST_P(SpikeLayout, FillsTheRimOutsideTheLandingZone) {
    const SpikeCase& c = GetParam();
    SetSubScale(c.subScale);
    const float zone = 40.0f;
    const Platform& platform = Make(c.scale, zone);
    const std::vector<Transform*> spikes = Spikes(platform);
    ASSERT_EQ(static_cast<int>(spikes.size()), c.count);
    // Returning here also keeps the formulas below in range: for subScale 2.5 the acos argument
    // would be (2 − 6.25) / 2 = −2.125, which gives NaN.
    if (c.count == 0) {
        return;
    }
    const float radius = c.scale / 2.0f;
    const float k = 2.0f * radius * radius;
    // Law of cosines for two radii and a chord: alpha is half the landing zone, from the chord
    // subScale × radius, and beta is half a spike, from a chord of 0.15.
    const float alpha = glm::degrees(std::acos((k - std::pow(c.subScale * radius, 2.0f)) / k));
    const float beta = glm::degrees(std::acos((k - 0.15f * 0.15f) / k));
    const glm::vec3 centre = platform.GetTransform().Position();
    for (int i = 0; i < c.count; ++i) {
        const Transform& spike = *spikes[static_cast<size_t>(i)];
        const glm::vec3 offset = spike.Position() - centre;
        EXPECT_NEAR(glm::length(offset), radius, kTolerance) << i;
        // The first spike stands half a spike past the zone's edge and the others follow
        // counterclockwise. The table's steps are rounded to three decimals, so by the seventeenth
        // spike up to 16 × 0.0005 = 0.008 degrees can build up, hence the tolerance of 0.01.
        EXPECT_NEAR(AngleBetween(zone + alpha + beta + c.step * static_cast<float>(i), AngleOf(offset)), 0.0f,
                    0.01f)
            << i;
        EXPECT_NEAR(glm::dot(spike.Up(), offset / radius), 1.0f, kTolerance) << i;
        EXPECT_NEAR(spike.LossyScale().x, 1.0f, kTolerance) << i;
    }
    // A lone spike stands at the start of the free arc and not at its end, so this mirror check
    // needs at least two.
    if (c.count >= 2) {
        EXPECT_NEAR(AngleBetween(zone - alpha - beta, AngleOf(spikes.back()->Position() - centre)), 0.0f,
                    0.01f);
    }
}

// For SubALittleLarger, alpha is 66.734 and beta 8.602, so the first and last spike are 360 − 2 ×
// 75.336 = 209.33 degrees apart. A spike takes about 17.2 degrees, so 12 whole gaps fit, which
// makes 13 spikes, and the gaps widen to 209.33 / 12 = 17.444 to fill the arc.
INSTANTIATE_TEST_SUITE_P(Sizes, SpikeLayout,
                         ::testing::Values(SpikeCase{"SubALittleLarger", 2.0f, 1.1f, 13, 17.444f},
                                           SpikeCase{"SubHalfAsLarge", 2.0f, 0.5f, 17, 17.805f},
                                           SpikeCase{"SubNearlyTwice", 2.0f, 1.9f, 4, 18.525f},
                                           SpikeCase{"RoomForOne", 2.0f, 1.99f, 1, 0.0f},
                                           SpikeCase{"SubTwiceAsLarge", 2.0f, 2.0f, 0, 0.0f},
                                           SpikeCase{"SubBeyondTwice", 2.0f, 2.5f, 0, 0.0f},
                                           SpikeCase{"LargerPlatform", 2.2f, 1.1f, 14, 16.223f},
                                           SpikeCase{"SmallerPlatform", 1.5f, 1.1f, 9, 25.447f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TurnCase {
    const char* name;
    RotationType rotation;
    float sign;
};

class Turning : public PlatformField, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(Turning, CarriesTheZoneAndTheSpikesAroundTogether) {
    const TurnCase& c = GetParam();
    SetSubScale(0.5f);
    Platform& platform = Make(2.0f, 20.0f, c.rotation);
    const float alpha = LensHalfAngle(0.5f);
    for (int frame = 0; frame < 30; ++frame) {
        RunFrame(scene, kFrame);
    }
    // 30 frames at 2 degrees each: from 20 the zone goes to −40 clockwise and to 80
    // counterclockwise.
    const float expected = 20.0f + c.sign * 60.0f;
    EXPECT_NEAR(platform.CurrentAngle(), expected, kTolerance);
    EXPECT_TRUE(platform.IsPointInIntersection(Rim(platform, expected)));
    // The zone reaches about 29 degrees to each side, so a turn of 60 leaves its old middle
    // outside; only the case without rotation keeps it inside.
    EXPECT_EQ(platform.IsPointInIntersection(Rim(platform, 20.0f)), c.sign == 0.0f);
    const glm::vec3 centre = platform.GetTransform().Position();
    for (const Transform* spike : Spikes(platform)) {
        EXPECT_GT(std::abs(AngleBetween(expected, AngleOf(spike->Position() - centre))), alpha);
    }
}

INSTANTIATE_TEST_SUITE_P(Directions, Turning,
                         ::testing::Values(TurnCase{"Clockwise", RotationType::Clockwise, -1.0f},
                                           TurnCase{"None", RotationType::None, 0.0f},
                                           TurnCase{"CounterClockwise", RotationType::CounterClockwise,
                                                    1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformField, TurnsInEveryModeButTheEndAndTheLevelUpScreen) {
    const struct {
        GameMode mode;
        bool turns;
    } cases[] = {{GameMode::Playing, true}, {GameMode::Drawing, true}, {GameMode::Start, true},
                 {GameMode::Menu, true},    {GameMode::End, false},    {GameMode::LevelUp, false}};
    Platform& platform = Make(2.0f, 0.0f, RotationType::CounterClockwise);
    for (const auto& c : cases) {
        GameState::Mode = c.mode;
        const float before = platform.CurrentAngle();
        RunFrame(scene, kFrame);
        EXPECT_NEAR(platform.CurrentAngle() - before, c.turns ? 2.0f : 0.0f, kTolerance)
            << GameModeName(c.mode);
    }
}

TEST_F(PlatformField, TurnsByTheTimeScaleEachFrameEvenWhenTheFrameTookNoTime) {
    Platform& platform = Make(2.0f, 0.0f, RotationType::CounterClockwise);
    // The step is 2 × 0.2 = 0.4 degrees and does not depend on the frame's length, so the frame of
    // zero seconds below adds another 0.4.
    scene.time.timeScale = 0.2f;
    RunFrame(scene, kFrame);
    EXPECT_NEAR(platform.CurrentAngle(), 0.4f, kTolerance);
    RunFrame(scene, 0.0f);
    EXPECT_NEAR(platform.CurrentAngle(), 0.8f, kTolerance);
}

TEST_F(PlatformField, ClearingLeavesAPlainCircleOutOfTheWiresReach) {
    SetSubScale(0.5f);
    Platform& platform = Make(2.0f, 0.0f, RotationType::Clockwise);
    // Establishes that the far side is outside the zone beforehand; otherwise the same probe after
    // ClearPlatform would show nothing.
    ASSERT_FALSE(platform.IsPointInIntersection(Rim(platform, 180.0f)));

    platform.ClearPlatform();
    EXPECT_EQ(platform.Owner().tag, "NonActivePlatform");
    EXPECT_EQ(platform.Owner().layer, Scene::LayerFromName("Default"));
    EXPECT_EQ(platform.lowerBlurRenderer->sharedMaterial, materials->lowerBlurMat);
    EXPECT_EQ(platform.upperBlurRenderer->sharedMaterial, materials->upperBlurMat);
    EXPECT_TRUE(platform.IsPointInIntersection(Rim(platform, 180.0f)));

    const float angle = platform.CurrentAngle();
    // One frame serves two checks: a platform set up to turn clockwise must now stand still, and
    // its sub-platform and spikes must be gone once the frame is over.
    RunFrame(scene, kFrame);
    EXPECT_EQ(platform.CurrentAngle(), angle);
    EXPECT_EQ(platform.GetTransform().Find("SubPlatform"), nullptr);
    EXPECT_EQ(platform.GetTransform().Find("Spike Containter"), nullptr);
}

TEST_F(PlatformField, HidingKeepsTheRingVisible) {
    Platform& platform = Make(2.0f, 0.0f);
    SceneObject& ring = scene.CreateObject("Ring");
    // The ring joins after setup, as a child with its own renderer; hiding must skip it and switch
    // off the other renderers found under the platform.
    ring.transform.SetParent(&platform.GetTransform());
    auto& ringRenderer = ring.AddComponent<SpriteRenderer>();

    platform.TogglePlatform(false);
    std::vector<SpriteRenderer*> renderers;
    platform.Owner().GetComponentsInChildren(renderers);
    for (const SpriteRenderer* renderer : renderers) {
        EXPECT_EQ(renderer->Enabled(), renderer == &ringRenderer) << renderer->Owner().name;
    }
    platform.TogglePlatform(true);
    for (const SpriteRenderer* renderer : renderers) {
        EXPECT_TRUE(renderer->Enabled()) << renderer->Owner().name;
    }
}

} // namespace
} // namespace rimshot
