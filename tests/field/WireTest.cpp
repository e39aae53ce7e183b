#include "field/Wire.h"

#include "content/sound/GameAudio.h"
#include "field/HorizontalLine.h"
#include "field/Platform.h"
#include "flow/GameState.h"
#include "flow/TimeManager.h"
#include "look/MaterialManager.h"
#include "look/SfxManager.h"
#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "platform/device/Haptics.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/EdgeCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "progress/ComboManager.h"
#include "progress/DifficultyManager.h"
#include "support/AllocationCounter.h"
#include "support/Harness.h"
#include "support/LogCapture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rimshot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kGap = 3.05f;
const glm::vec3 kFrom{1.0f, -2.0f, 0.0f};
// Diagonal, so that direction, shadow offset and collider-relative points are all exercised.
const glm::vec3 kDirection{0.6f, 0.8f, 0.0f};
const glm::vec3 kTo = kFrom + kDirection * kGap;
// The radii double as widths in the tests: the start platform is 0.8 wide and the target 1.2.
constexpr float kFromRadius = 0.4f;
constexpr float kToRadius = 0.6f;
const glm::vec3 kShadowShift{-0.1f, -0.1f, 0.0f};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4f) {
    EXPECT_LT(glm::distance(actual, expected), tolerance)
        << "(" << actual.x << ", " << actual.y << ") vs (" << expected.x << ", " << expected.y << ")";
}

// The platform the character stands on (tagged "NonActivePlatform", as a cleared platform is) and a
// target 3.05 away tagged "Platform", both trigger circles, with a wire set up between them as the
// platform manager does. The wire starts inside its own platform, so every drawing touches it first.
class WireScene : public ::testing::Test {
protected:
    WireScene() {
        scene.storage.SetDataFolder(folder.Path());
        GameState::Mode = GameMode::Playing;
        scene.CreateObject("Time Manager").AddComponent<TimeManager>();
        BuildSfxManager(scene).OnPlayed.Add([this](std::string_view name) { played.emplace_back(name); });
        combo = scene.CreateObject("Combo Manager").AddComponent<ComboManager>();
        materials = scene.CreateObject("Material Manager").AddComponent<MaterialManager>();
        from = MakePlatform("Current", kFrom, kFromRadius, "NonActivePlatform");
        to = MakePlatform("Target", kTo, kToRadius, "Platform");
        tipSprite->rect = {0.0f, 0.0f, 50.0f, 50.0f}; // half a unit across

        SceneObject& object = scene.CreateObject("Wire");
        object.transform.SetPosition(kFrom);
        wire = object.AddComponent<Wire>();
        wire->OnBeakCreated.Add([this] { ++beaks; });
        wire->SetupWire(materials, from, to, tipSprite);
    }

    ~WireScene() override {
        // These are static and would carry over into the next test if slow motion or haptics were
        // left on.
        GameState::Mode = GameMode::Menu;
        TimeManager::isSlowMotionOn = false;
        Haptics::SetSupported(false);
    }

    Ref<Platform> MakePlatform(const char* name, glm::vec3 position, float radius, const char* tag) {
        SceneObject& object = scene.CreateObject(name);
        object.transform.SetPosition(position);
        object.tag = tag;
        object.SetLayer("Platform");
        // The radius sets the platform's width here, since the object keeps a scale of 1.
        object.AddComponent<CircleCollider>(radius).isTrigger = true;
        return object.AddComponent<Platform>();
    }

    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            RunFrame(scene, kFrame);
        }
    }
    // Steps until the condition holds; false if it did not within the limit.
    bool FramesUntil(const std::function<bool()>& condition, int limit = 60) {
        // The condition is tested before each step, so no frame runs if it already holds. The
        // final call covers the case where the last allowed frame made it true.
        for (int i = 0; i < limit && !condition(); ++i) {
            Frame();
        }
        return condition();
    }

    // A tap: the handlers the platform manager attaches, then the drawing toward the target's centre.
    void Shoot(bool landsWell) {
        // Handlers are attached per shot, because a failed landing clears them. The answer is
        // captured by value, since the contact comes frames after this function has returned.
        wire->OnIntersected.Add([this, landsWell] {
            ++asked;
            return landsWell;
        });
        wire->OnSuccess.Add([this] { ++successes; });
        wire->OnFailure.Add([this] { ++failures; });
        wire->StartDrawingLine({kFrom, kTo}, to->Width());
    }
    void ShootOnceTheStubIsReady(bool landsWell) {
        // Waits for the first stub only. After a failed try the count goes on to 2, so a second
        // shot has to wait for that itself and call Shoot. A failed assertion here leaves just
        // this helper, and the calling test carries on.
        ASSERT_TRUE(FramesUntil([this] { return beaks == 1; }));
        Shoot(landsWell);
    }

    LineRenderer& Line() const { return *wire->lr; }
    glm::vec3 LastPoint() const { return Line().GetPosition(Line().PositionCount() - 1); }
    // The path is filled by StartDrawingLine, so this must not be called before a shot.
    glm::vec3 PathPoint(int index) const { return wire->lrSmoothedPoints[static_cast<size_t>(index)]; }
    glm::vec3 TipPosition() const { return wire->tipCircle->transform.Position(); }

    testing::LogCapture log;
    // What the scene saves goes to a folder of the test's own, all written before the folder goes.
    testing::TempFolder folder;
    Scene scene;
    Ref<ComboManager> combo;
    Ref<MaterialManager> materials;
    Ref<Platform> from;
    Ref<Platform> to;
    Ref<Wire> wire;
    std::shared_ptr<Sprite> tipSprite = std::make_shared<Sprite>();
    int beaks = 0;
    int asked = 0;
    int successes = 0;
    int failures = 0;
    std::vector<std::string> played; // the sounds played, in order

    bool Played(std::string_view name) const { return std::ranges::find(played, name) != played.end(); }
};

// ---- the stub ----

TEST_F(WireScene, StubGrowsOnePointPerFrameThenAnnouncesItselfInTheThirdFrame) {
    // Before any frame the line is a single point at the platform's centre. It then reaches 1.4
    // and 2.0 along the direction to the target, and the announcement comes one frame after the
    // last point.
    ASSERT_EQ(Line().PositionCount(), 1);
    ExpectNear(Line().GetPosition(0), kFrom);
    ExpectNear(wire->shadowLR->GetPosition(0), kFrom + kShadowShift);

    Frame();
    ASSERT_EQ(Line().PositionCount(), 2);
    ExpectNear(Line().GetPosition(1), kFrom + kDirection * 1.4f);
    Frame();
    ASSERT_EQ(Line().PositionCount(), 3);
    ExpectNear(Line().GetPosition(2), kFrom + kDirection * 2.0f);
    ExpectNear(wire->shadowLR->GetPosition(2), kFrom + kDirection * 2.0f + kShadowShift);
    ExpectNear(TipPosition(), kFrom + kDirection * 2.0f);
    EXPECT_EQ(beaks, 0);

    Frame();
    EXPECT_EQ(beaks, 1);
    Frame(5);
    EXPECT_EQ(beaks, 1);
    EXPECT_EQ(Line().PositionCount(), 3);
}

TEST_F(WireScene, StubTapersFromTheStartPlatformsWidthAndItsTipMatchesTheEnd) {
    const float startWidth = 2.0f * kFromRadius;
    // The width falls from 0.32 at the start over 0.2 in the middle to 0.08 at the end. The tip's
    // sprite is half a unit across, so a scale of 0.16 makes it exactly as wide as the end it
    // covers.
    EXPECT_NEAR(Line().WidthAt(0.0f), 0.4f * startWidth, 1e-5f);
    EXPECT_NEAR(Line().WidthAt(0.5f), 0.25f * startWidth, 1e-5f);
    EXPECT_NEAR(wire->shadowLR->WidthAt(1.0f), 0.1f * startWidth, 1e-5f);
    EXPECT_NEAR(wire->tipCircle->transform.LocalScale().x * 0.5f, 0.1f * startWidth, 1e-5f);
    EXPECT_EQ(Line().sharedMaterial, materials->wireMat);
    EXPECT_EQ(wire->shadowLR->sharedMaterial, materials->shadowMat);
}

// ---- drawing ----

TEST_F(WireScene, PathOfThreePointZeroFiveIsThirtyOneStepsReachedInThreeFrames) {
    // No answer is attached, so the contact with the target is ignored and the drawing runs out.
    ASSERT_TRUE(FramesUntil([this] { return beaks == 1; }));
    wire->StartDrawingLine({kFrom, kTo}, to->Width());

    ASSERT_EQ(wire->lrSmoothedPoints.size(), 31u);
    for (int k = 1; k < 31; ++k) {
        EXPECT_NEAR(glm::distance(PathPoint(k - 1), PathPoint(k)), kGap / 30.0f, 1e-4f) << k;
    }
    // The stub's reach (2.0) is covered by P[0..19], then P[20] is drawn in the same frame.
    ASSERT_EQ(Line().PositionCount(), 21);
    ExpectNear(Line().GetPosition(19), PathPoint(19));
    ExpectNear(LastPoint(), PathPoint(20));
    ExpectNear(TipPosition(), PathPoint(20));
    EXPECT_NEAR(Line().WidthAt(0.0f), 0.6f, 1e-5f);
    EXPECT_NEAR(Line().WidthAt(1.0f), 0.2f, 1e-5f);

    Frame();
    // A frame moves eight path points ahead, from P[20] to P[28], but adds just one point to the
    // line. The next step would be index 36, past the last index 30, so nothing more is drawn and
    // P[30] is not reached.
    ASSERT_EQ(Line().PositionCount(), 22);
    ExpectNear(LastPoint(), PathPoint(28));
    ExpectNear(wire->shadowLR->GetPosition(21), PathPoint(28) + kShadowShift);

    Frame(10);
    EXPECT_EQ(Line().PositionCount(), 22) << "the drawing ends quietly at i = 36";
    EXPECT_EQ(beaks, 1);
    EXPECT_EQ(wire->OnSuccess.Count() + wire->OnFailure.Count(), 0);

    // The collider follows the drawn points, relative to the wire object.
    const std::span<const glm::vec2> edge = wire->edgeCollider->Points();
    ASSERT_EQ(edge.size(), 22u);
    // The line uses world positions and the collider positions relative to the wire object, which
    // sits at kFrom, so kFrom is taken off before comparing.
    EXPECT_LT(glm::distance(edge.back(), glm::vec2(PathPoint(28) - kFrom)), 1e-4f);
    EXPECT_TRUE(wire->edgeCollider->Enabled());
}

// Everything a drawing needs is set aside in the frame it starts: the frames that grow it allocate nothing.
TEST_F(WireScene, DrawingFramesAllocateNothing) {
    ASSERT_TRUE(FramesUntil([this] { return beaks == 1; }));
    TimeManager::DoSlowMotion(); // one path point a frame, so the drawing lasts
    ASSERT_TRUE(FramesUntil([] { return TimeManager::isSlowMotionOn; }, 3));
    wire->StartDrawingLine({kFrom, kTo}, to->Width());
    Frame();
    const int countBefore = Line().PositionCount();
    const testing::AllocationCounter allocations;
    Frame(8);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_EQ(Line().PositionCount(), countBefore + 8) << "the frames did draw";
}

TEST_F(WireScene, InSlowMotionItGrowsOnePathPointPerFrameAndTheContactEndsTheSlowMotion) {
    ASSERT_TRUE(FramesUntil([this] { return beaks == 1; }));
    TimeManager::DoSlowMotion();
    // Slow motion is not assumed to be on as soon as it is asked for; it has to begin before the
    // shot, because it sets how far a frame draws.
    ASSERT_TRUE(FramesUntil([] { return TimeManager::isSlowMotionOn; }, 3));
    Shoot(true);
    ExpectNear(LastPoint(), PathPoint(20));
    for (int index = 21; index <= 23; ++index) {
        Frame();
        ExpectNear(LastPoint(), PathPoint(index));
    }
    ASSERT_TRUE(FramesUntil([this] { return successes == 1; }));
    // Checked as soon as success is reported: the contact itself must restore the time scale and
    // the physics step, without a further frame.
    EXPECT_FALSE(TimeManager::isSlowMotionOn);
    EXPECT_EQ(scene.time.timeScale, 1.0f);
    EXPECT_EQ(scene.time.fixedDeltaTime, 0.02f);
    // The rim lies at 2.45, between P[24] and P[25]; physics may let it run a step or two past.
    EXPECT_LE(wire->edgeCollider->Points().size(), 26u + 2u);
}

// The start sequence shoots in the frame the wire is made: the stub has one point, the drawing starts
// from the centre, and the remaining stub steps run beside it on the same straight path.
TEST_F(WireScene, DrawnBesideItsOwnStubItStaysOnTheStraightPathAndLands) {
    Shoot(true);
    EXPECT_EQ(Line().PositionCount(), 2);
    for (int frame = 0; frame < 60 && successes == 0; ++frame) {
        for (const glm::vec3& point : Line().Positions()) {
            const glm::vec3 along = point - kFrom;
            // Subtracting the part along the direction leaves the point's distance from the
            // straight path. Every point is checked in each frame, so one stub step out of line
            // would show.
            EXPECT_LT(glm::length(along - kDirection * glm::dot(along, kDirection)), 1e-4f);
        }
        Frame();
    }
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(asked, 1);
}

// ---- landing well ----

TEST_F(WireScene, LandingWellAsksOnceThenBecomesABridgeWithoutABody) {
    ShootOnceTheStubIsReady(true);
    ASSERT_TRUE(FramesUntil([this] { return successes == 1; }));
    EXPECT_EQ(asked, 1) << "the contact with its own platform is not asked about";
    // The last collider point is where the wire had got to at the contact; adding kFrom turns it
    // into a world position. The line itself cannot be used, as it has already been extended to
    // the centre.
    const glm::vec2 reached = wire->edgeCollider->Points().back() + glm::vec2(kFrom);
    EXPECT_LE(glm::distance(reached, glm::vec2(kTo)), kToRadius) << "decided at the target's rim";
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(Played("Success"));
    EXPECT_EQ(Line().sharedMaterial, materials->playerMat);
    EXPECT_FALSE(wire->body2D);
    // The drawing had skipped path points, but the finished bridge uses all 31 and ends at the
    // target's centre, beyond the rim where the landing was decided.
    EXPECT_EQ(Line().PositionCount(), 31) << "every path point, the target's centre last";
    ExpectNear(LastPoint(), kTo);
    ExpectNear(wire->shadowLR->GetPosition(30), kTo + kShadowShift);

    Frame();
    // The wire has already let go of its body when success is reported, and one frame later the
    // component itself is gone. The tip stays until the widening is finished.
    EXPECT_EQ(wire->Owner().GetComponent<Body2D>(), nullptr);
    ASSERT_TRUE(wire->tipCircle);

    // About a second of game time later the widths have reached the bridge and the tip is gone.
    ASSERT_TRUE(FramesUntil([this] { return !wire->tipCircle; }, 70));
    // The bridge ends as wide as each platform, 0.8 and 1.2, with a waist of 0.5 that the shadow
    // shares.
    EXPECT_NEAR(Line().WidthAt(0.0f), 2.0f * kFromRadius, 1e-3f);
    EXPECT_NEAR(Line().WidthAt(0.5f), 0.5f, 1e-3f);
    EXPECT_NEAR(Line().WidthAt(1.0f), 2.0f * kToRadius, 1e-3f);
    EXPECT_NEAR(wire->shadowLR->WidthAt(0.5f), 0.5f, 1e-3f);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(asked, 1);
}

TEST_F(WireScene, ABridgeRemovedBeforeItHasWidenedTakesItsTip) {
    ShootOnceTheStubIsReady(true);
    ASSERT_TRUE(FramesUntil([this] { return successes == 1; }));
    // Keeps its own reference, because the wire that holds the other one is destroyed next. The
    // tip must not be left behind when the widening that would have removed it never finishes.
    const Ref<SceneObject> tip = wire->tipCircle;
    scene.Destroy(wire->Owner());
    Frame();
    EXPECT_FALSE(tip);
}

struct HapticCase {
    int comboMultiplier;
    bool supported;
    std::optional<HapticKind> felt;
};

// GoogleTest finds this function by its name and argument type and uses it to print a case when a
// test fails.
void PrintTo(const HapticCase& c, std::ostream* out) {
    *out << "combo " << c.comboMultiplier << (c.supported ? ", haptics" : ", no haptics");
}

class WireHaptics : public WireScene, public ::testing::WithParamInterface<HapticCase> {};

TEST_P(WireHaptics, ImpactFollowsTheComboMultiplier) {
    const HapticCase& c = GetParam();
    Haptics::SetSupported(c.supported);
    std::vector<HapticKind> felt;
    const HandlerKey listener = Haptics::OnHaptic.Add([&felt](HapticKind kind) { felt.push_back(kind); });
    combo->SetCombo(c.comboMultiplier);

    ShootOnceTheStubIsReady(true);
    const bool landed = FramesUntil([this] { return successes == 1; });
    // The listener is removed before the assertion, which returns from the test when it fails; the
    // static event would otherwise keep a reference to the local list.
    Haptics::OnHaptic.Remove(listener);
    ASSERT_TRUE(landed);
    if (c.felt) {
        ASSERT_EQ(felt.size(), 1u);
        EXPECT_EQ(felt[0], *c.felt);
    } else {
        EXPECT_TRUE(felt.empty()) << "no plain vibration stands in for a missing haptic";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Combos, WireHaptics,
    ::testing::Values(HapticCase{1, true, HapticKind::Light}, HapticCase{2, true, HapticKind::Light},
                      HapticCase{3, true, HapticKind::Medium}, HapticCase{4, true, HapticKind::Medium},
                      HapticCase{5, true, HapticKind::Heavy}, HapticCase{5, false, std::nullopt}));

// ---- landing badly ----

TEST_F(WireScene, LandingBadlyRetractsThreePointsAFrameRegrowsTheStubAndCanBeTriedAgain) {
    // Starts above 1 so that the reset of the multiplier by a bad landing can be seen.
    combo->SetCombo(4);
    ShootOnceTheStubIsReady(false);
    ASSERT_TRUE(FramesUntil([this] { return failures == 1; }));
    EXPECT_EQ(successes, 0);
    EXPECT_TRUE(Played("Fail"));
    EXPECT_EQ(combo->ComboMultiplier(), 1);
    // The per-shot handlers are cleared, so the next Shoot does not stack a second set on them and
    // count each event twice. The body stays, unlike after a good landing, because the wire will
    // need contacts again.
    EXPECT_EQ(wire->OnSuccess.Count(), 0);
    EXPECT_EQ(wire->OnFailure.Count(), 0);
    EXPECT_EQ(wire->OnIntersected.Count(), 0);
    EXPECT_EQ(wire->OnBeakCreated.Count(), 1) << "the stub's handler stays";
    ASSERT_TRUE(wire->body2D);

    // Shrinks by three each frame until the stub replaces it.
    int previous = Line().PositionCount();
    for (int frame = 0; frame < 30 && previous > 3; ++frame) {
        Frame();
        const int now = Line().PositionCount();
        if (now > 3) {
            // The exact count is compared only above 3 points, since below that the new stub may
            // already have replaced the line.
            EXPECT_EQ(now, previous - 3);
            ExpectNear(TipPosition(), LastPoint());
        }
        previous = now;
    }
    EXPECT_EQ(beaks, 1);
    // The new stub announces itself like the first one, within a few frames, and only then may the
    // next shot start.
    ASSERT_TRUE(FramesUntil([this] { return beaks == 2; }, 4));
    ASSERT_EQ(Line().PositionCount(), 3);
    ExpectNear(LastPoint(), kFrom + kDirection * 2.0f);

    // Contacts during the retraction and the regrowth were ignored; the next tap lands.
    EXPECT_EQ(asked, 1);
    Shoot(true);
    ASSERT_TRUE(FramesUntil([this] { return successes == 1; }));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(failures, 1);
}

TEST_F(WireScene, AfterTheRunHasEndedTheRetractionStopsShortAndNoStubRegrows) {
    ShootOnceTheStubIsReady(false);
    // Added after Shoot, so it runs on the same failure as the counting handler and ends the run
    // before the retraction frames that follow.
    wire->OnFailure.Add([] { GameState::Mode = GameMode::End; });
    ASSERT_TRUE(FramesUntil([this] { return failures == 1; }));
    Frame(30);
    // Three points go per frame for as long as at least three remain. A line of 22 points, for
    // example, would stop at 4. With no stub to follow, the announcement count stays at 1.
    EXPECT_GE(Line().PositionCount(), 3);
    EXPECT_LT(Line().PositionCount(), 6);
    EXPECT_EQ(beaks, 1);
}

// ---- end lines ----

// A line across the path at distance 1 from the start centre, with a plain box on the "Default" layer
// lying nearer on the path: the wire's ray must see the line only.
class WireAcrossLine : public WireScene {
protected:
    WireAcrossLine() {
        difficulty = scene.CreateObject("Difficulty Manager").AddComponent<DifficultyManager>();
        SceneObject& blocker = scene.CreateObject("Decoration");
        // Lies nearer than the line, at 0.7 against 1.0, so a ray that did not filter by layer
        // would hit this box first.
        blocker.transform.SetPosition(kFrom + kDirection * 0.7f);
        blocker.AddComponent<BoxCollider>(glm::vec2(20.0f, 0.1f)).isTrigger = true;
    }

    Ref<SceneObject> MakeLine(const char* tag) {
        SceneObject& object = scene.CreateObject("Horizontal line");
        object.tag = tag;
        object.transform.SetPosition(kFrom + kDirection * 1.0f);
        object.AddComponent<HorizontalLine>();
        // The object stands on the path, and its box is not turned with it, so the diagonal wire
        // crosses it at an angle. A width of 20 leaves no way round.
        object.AddComponent<BoxCollider>(glm::vec2(20.0f, HorizontalLine::kColliderHeight)).isTrigger = true;
        return object;
    }

    Ref<DifficultyManager> difficulty;
};

TEST_F(WireAcrossLine, IntermediateLineBreaksWithoutEndingTheLevel) {
    const Ref<SceneObject> line = MakeLine("Untagged");
    const int hitsBefore = difficulty->platformsHitAfterLevelBracket;
    ShootOnceTheStubIsReady(true);
    // No frame has run since the shot. The line at 1.0 lies within the stub's reach of 2.0, so it
    // is crossed when the drawing starts.
    EXPECT_TRUE(log.Contains("broken at"));
    EXPECT_FALSE(wire->hitLine);
    EXPECT_EQ(difficulty->platformsHitAfterLevelBracket, hitsBefore);
    Frame();
    EXPECT_FALSE(line) << "a line breaks once and leaves";
    ASSERT_TRUE(FramesUntil([this] { return successes == 1; }));
    EXPECT_EQ(asked, 1) << "touching the line is not a landing";
}

TEST_F(WireAcrossLine, FinishLineEndsTheLevelAndALaterLandingRaisesItAfterTheSuccessSound) {
    const Ref<SceneObject> line = MakeLine("LevelEndLine");
    const int hitsBefore = difficulty->platformsHitAfterLevelBracket;
    const int levelBefore = difficulty->CurrentLevel();

    // The try that crosses the line fails; the mark stays with the wire for its next landing.
    ShootOnceTheStubIsReady(false);
    EXPECT_TRUE(wire->hitLine);
    // Crossing the finish line adds its hits at once, even though this try goes on to fail. The
    // level itself rises only with the next good landing.
    EXPECT_EQ(difficulty->platformsHitAfterLevelBracket, hitsBefore + DifficultyManager::kLevelEndHits);
    ASSERT_TRUE(FramesUntil([this] { return failures == 1; }));
    EXPECT_FALSE(line);
    EXPECT_EQ(difficulty->CurrentLevel(), levelBefore);

    ASSERT_TRUE(FramesUntil([this] { return beaks == 2; }));
    Shoot(true);
    ASSERT_TRUE(FramesUntil([this] { return successes == 1; }));
    EXPECT_EQ(difficulty->CurrentLevel(), levelBefore + 1);
    const auto success = std::ranges::find(played, "Success");
    const auto levelUp = std::ranges::find(played, "LevelUp");
    ASSERT_NE(levelUp, played.end());
    // Both iterators point into the same list, so their order is the order in which the sounds
    // were played. A missing "Success" would give the end iterator and fail here too.
    EXPECT_LT(success, levelUp);
}

} // namespace
} // namespace rimshot
