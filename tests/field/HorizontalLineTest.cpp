/*
 * Tests the line that breaks when triggered: its bar, the two halves it leaves, and the effects it
 * sets off. The first group builds lines by hand on a bare field and so controls the view, the
 * color sets and which collaborators exist. The second runs the real game scene through the
 * harness, where sound, flash, slow motion, haptics, shake and particles work together. Objects
 * that a break removes live on until the frame ends, so the tests hold them through Ref, which
 * turns false once they are gone.
 */
#include "field/HorizontalLine.h"

#include "content/GameWorld.h"
#include "field/HorizontalLineSpawner.h"
#include "field/LineBreak.h"
#include "field/PlatformManager.h"
#include "field/PlatformSpawner.h"
#include "field/ShrinkingLine.h"
#include "flow/ScreenManager.h"
#include "flow/TimeManager.h"
#include "look/MaterialManager.h"
#include "look/SfxManager.h"
#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "platform/device/Haptics.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostEffects.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "support/Harness.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace rimshot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Slack for float rounding in sizes, positions and effect peaks.
constexpr float kTolerance = 1e-4f;

// Degrees about z in (−180, 180].
float SignedZ(const Transform& transform) {
    // A small clockwise turn can read as 355°, which becomes −5° here, so the tests can compare
    // tilts by sign.
    const float z = transform.EulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

// Leaves out roots already marked for removal, since those stay in the scene until the frame ends.
std::vector<SceneObject*> RootsNamed(const Scene& scene, std::string_view name) {
    std::vector<SceneObject*> found;
    for (SceneObject* root : scene.Roots()) {
        if (root->name == name && !root->IsDestroyRequested()) {
            found.push_back(root);
        }
    }
    return found;
}

// Works only after the break: until then a half is an empty object without a ShrinkingLine.
SpriteRenderer& HalfBar(const Ref<SceneObject>& half) {
    return *half->GetComponent<ShrinkingLine>()->spriteRenderer;
}

// ---- one line on a bare field ----

std::shared_ptr<Sprite> BarSprite() {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "bar";
    sprite->rect = {0.0f, 0.0f, 100.0f, 100.0f};
    // Borders of 40 on each side leave a middle of 20 in the 100 wide sprite for sliced drawing to
    // stretch.
    sprite->border = glm::vec4(40.0f);
    return sprite;
}

// Only red differs from set to set (0, 0.1, 0.2), which is enough to tell from a bar's color which
// set it took.
ColorSetScriptableObject NumberedSet(int i) {
    ColorSetScriptableObject set;
    set.playerColor = {static_cast<float>(i) / 10.0f, 0.5f, 0.5f, 1.0f};
    return set;
}

// A main camera over the field from −3 to 3 across and −5 to 5 up, and a material manager with three
// color sets; nothing else of the game (no sound, post effects, view anchor or time manager).
class EndLineField : public ::testing::Test {
protected:
    EndLineField() {
        SetGameSortingLayers();
        // 600 × 1000 with an orthographic size of 5 makes the view 10 high and 10 × 0.6 = 6 wide,
        // hence the borders at −3 and 3 that the tests below count on.
        scene.screen.width = 600;
        scene.screen.height = 1000;
        scene.Load([](Scene& s) {
            SceneObject& camera = s.CreateObject("Main Camera");
            camera.tag = "MainCamera";
            camera.AddComponent<Camera>().orthographicSize = 5.0f;
            auto& manager = s.CreateObject("Material Manager").AddComponent<MaterialManager>();
            for (int i = 0; i < 3; ++i) {
                manager.colorSetScriptableObjects.push_back(NumberedSet(i));
            }
        });
        materials = scene.FindObjectOfType<MaterialManager>();
    }

    // The shader globals and expandFromPos are static and outlive the scene, so a break in one
    // test would otherwise show in the next.
    ~EndLineField() override {
        ShaderGlobals::Reset();
        MaterialManager::expandFromPos = glm::vec4(0.0f);
    }

    // Left at their defaults, the templates are empty and the line has to break without a burst or
    // fragments.
    HorizontalLine& MakeLine(float y, HorizontalLine::Template burst = {},
                             HorizontalLine::Template pieces = {}) {
        auto& line = scene.CreateObject("Horizontal line").AddComponent<HorizontalLine>();
        line.SetupLine(y, materials, std::move(burst), sprite, std::move(pieces));
        return line;
    }

    // Runs whole frames until the time is reached, so it may overshoot by part of a frame but does
    // not fall short by one.
    void RunSeconds(float seconds) {
        for (float t = 0.0f; t < seconds; t += kFrame) {
            RunFrame(scene, kFrame);
        }
    }

    Scene scene;
    Ref<MaterialManager> materials;
    std::shared_ptr<Sprite> sprite = BarSprite();
};

TEST_F(EndLineField, SetupPlacesTheBarAcrossTwiceTheViewInTheColorOfTheComingChange) {
    HorizontalLine& line = MakeLine(1.5f);
    SceneObject& object = line.Owner();
    EXPECT_EQ(object.transform.Position(), glm::vec3(0.0f, 1.5f, 0.0f));
    EXPECT_EQ(object.layer, Scene::LayerFromName("Horizontal Line"));

    const SpriteRenderer& bar = *line.spriteRenderer;
    // Twice the view's width of 6.
    EXPECT_EQ(bar.size, glm::vec2(12.0f, HorizontalLine::kBarHeight));
    EXPECT_EQ(bar.sprite, sprite);
    EXPECT_EQ(bar.drawMode, SpriteDrawMode::Sliced);
    EXPECT_EQ(bar.SortingLayerName(), "Horizontal Line");
    ASSERT_NE(bar.ActiveMaterial(), nullptr);
    EXPECT_EQ(bar.ActiveMaterial()->Color(), NumberedSet(1).playerColor)
        << "set 0 is current, set 1 comes next";

    const BoxCollider* collider = object.GetComponent<BoxCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->isTrigger);
    EXPECT_EQ(collider->Size(), glm::vec2(12.0f, HorizontalLine::kColliderHeight));

    // The next line takes the set after.
    EXPECT_EQ(MakeLine(4.0f).spriteRenderer->ActiveMaterial()->Color(), NumberedSet(2).playerColor);
}

TEST_F(EndLineField, TheHalvesWaitUnturnedUntilTheLineBreaksEvenWhereNewSequencesPlayByThemselves) {
    // Guards the premise: if new sequences did not start by themselves here, the test would pass
    // without proving anything.
    ASSERT_TRUE(scene.tweens.autoPlaySequences) << "the harder case: a bare scene plays new sequences";
    HorizontalLine& line = MakeLine(1.0f);
    const Ref<SceneObject> left = line.leftLine;
    const Ref<SceneObject> right = line.rightLine;
    ASSERT_TRUE(left);
    ASSERT_TRUE(right);
    EXPECT_EQ(left->name, "Shrinking Left Line");
    EXPECT_EQ(right->name, "Shrinking Right Line");
    EXPECT_EQ(left->transform.Parent(), nullptr) << "the halves outlive the line";
    // The halves get their components only when the line breaks, so until then they have nothing
    // to draw.
    EXPECT_TRUE(left->Components().empty());
    EXPECT_FALSE(line.leftSequence.IsPlaying());
    EXPECT_FALSE(line.rightSequence.IsPlaying());

    // Time enough for a sequence that had started by mistake to turn a half visibly.
    RunSeconds(1.0f);
    EXPECT_EQ(SignedZ(left->transform), 0.0f);
    EXPECT_EQ(SignedZ(right->transform), 0.0f);
}

TEST_F(EndLineField, ALineRemovedUnbrokenTakesItsEmptyHalvesAlong) {
    HorizontalLine& line = MakeLine(1.0f);
    const Ref<SceneObject> left = line.leftLine;
    const Ref<SceneObject> right = line.rightLine;
    // The halves have no parent, so destroying the line does not reach them through the hierarchy;
    // the line has to remove them itself.
    scene.Destroy(line.Owner());
    RunFrame(scene, kFrame);
    EXPECT_FALSE(left);
    EXPECT_FALSE(right);
}

// One break position with the full width expected of each half. A half is centred on its border,
// so part of that width lies outside the view.
struct HalvesCase {
    const char* name;
    float breakX;
    float leftWidth;
    float rightWidth;
    bool leftTips;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class EndLineHalves : public EndLineField, public ::testing::WithParamInterface<HalvesCase> {};

// Each half is centred on its border and reaches to 1.5 short of the break; the longer one tips away.
TEST_P(EndLineHalves, TakeTheirWidthsFromTheBreakAndOnlyOneTips) {
    const HalvesCase& c = GetParam();
    HorizontalLine& line = MakeLine(1.0f);
    // Read before the break, which moves the material manager on to the next set and marks this
    // line for removal.
    const glm::vec4 barColor = line.spriteRenderer->ActiveMaterial()->Color();
    // Copies of the line's refs, because the line is gone by the time the tilt is checked.
    const Ref<SceneObject> left = line.leftLine;
    const Ref<SceneObject> right = line.rightLine;
    line.Trigger({c.breakX, 1.0f});

    EXPECT_EQ(left->transform.Position(), glm::vec3(-3.0f, 1.0f, 0.0f));
    EXPECT_EQ(right->transform.Position(), glm::vec3(3.0f, 1.0f, 0.0f));
    for (const Ref<SceneObject>& half : {left, right}) {
        const SpriteRenderer& bar = HalfBar(half);
        EXPECT_EQ(bar.color, barColor);
        EXPECT_EQ(bar.sprite, sprite);
        EXPECT_EQ(bar.drawMode, SpriteDrawMode::Sliced);
        EXPECT_EQ(bar.SortingLayerName(), "Horizontal Line");
        EXPECT_NEAR(bar.size.y, HorizontalLine::kBarHeight, kTolerance);
    }
    EXPECT_NEAR(HalfBar(left).size.x, c.leftWidth, kTolerance);
    EXPECT_NEAR(HalfBar(right).size.x, c.rightWidth, kTolerance);
    // A half with no width left draws nothing at all.
    for (const Ref<SceneObject>& half : {left, right}) {
        // Exact comparison is meant: a half whose width would come out negative is clamped to 0.
        // Three of the cases below have such a half.
        if (HalfBar(half).size.x == 0.0f) {
            DrawList list;
            HalfBar(half).Collect(list);
            EXPECT_TRUE(list.Vertices().empty()) << half->name;
        }
    }

    // The extra tenth of a second lets the tilt finish, so the angles are read at rest.
    RunSeconds(HorizontalLine::kTiltSeconds + 0.1f);
    ASSERT_TRUE(left);
    ASSERT_TRUE(right);
    EXPECT_NEAR(SignedZ(left->transform), c.leftTips ? 5.0f : 0.0f, 1e-3f);
    EXPECT_NEAR(SignedZ(right->transform), c.leftTips ? 0.0f : -5.0f, 1e-3f);
}

// Left width is 2 × (break − 1.5 + 3) and right width 2 × (3 − break − 1.5), neither below 0. A
// break at 1 gives 2 × 2.5 = 5 and 2 × 0.5 = 1; at 2.9 the left gets 2 × 4.4 = 8.8 and the right
// would be negative, so 0. At the centre both are 3 and the left one tips.
INSTANTIATE_TEST_SUITE_P(
    Breaks, EndLineHalves,
    ::testing::Values(HalvesCase{"AtTheCentre", 0.0f, 3.0f, 3.0f, true},
                      HalvesCase{"LeftOfTheCentre", -1.0f, 1.0f, 5.0f, false},
                      HalvesCase{"RightOfTheCentre", 1.0f, 5.0f, 1.0f, true},
                      HalvesCase{"WithinTheGapOfTheLeftBorder", -2.0f, 0.0f, 7.0f, false},
                      HalvesCase{"WithinTheGapOfTheRightBorder", 2.9f, 8.8f, 0.0f, true},
                      HalvesCase{"OnTheLeftBorder", -3.0f, 0.0f, 9.0f, false}),
    [](const ::testing::TestParamInfo<HalvesCase>& info) { return std::string(info.param.name); });

TEST_F(EndLineField, ABreakWithoutSoundPostEffectsViewOrTemplatesStillChangesTheColorsAndRemovesTheLine) {
    HorizontalLine& line = MakeLine(1.0f);
    // Taken before the break so that the removal can be seen after the line reference itself has
    // become unusable.
    const Ref<SceneObject> object(line.Owner());
    line.Trigger({0.5f, 1.0f});
    EXPECT_EQ(materials->ColorSetIndex(), 1);
    EXPECT_EQ(MaterialManager::expandFromPos, glm::vec4(0.5f, 1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(line.IsBroken());
    // The object still exists in this frame, so a second trigger can reach it; without the broken
    // state the index would move on to 2.
    line.Trigger({0.5f, 1.0f});
    EXPECT_EQ(materials->ColorSetIndex(), 1) << "a line breaks once";
    RunFrame(scene, kFrame);
    EXPECT_FALSE(object);
}

// Without SetupLine there is no material manager, sprite or pair of halves to work with, and the
// break must still remove the object.
TEST_F(EndLineField, ALineThatWasNeverSetUpBreaksWithoutHarm) {
    SceneObject& object = scene.CreateObject("Horizontal line");
    object.AddComponent<HorizontalLine>().Trigger({0.0f, 0.0f});
    // Still valid after the trigger, since removal waits for the end of the frame.
    const Ref<SceneObject> line(object);
    RunFrame(scene, kFrame);
    EXPECT_FALSE(line);
}

TEST_F(EndLineField, TemplatesWithoutTheirComponentAreReportedAndLeaveNothingBehind) {
    testing::LogCapture log;
    // Makes a template that builds a bare object of the given name, lacking the component the line
    // looks for.
    const auto empty = [](const char* name) {
        return [name](Scene& s) -> SceneObject& { return s.CreateObject(name); };
    };
    HorizontalLine& line = MakeLine(1.0f, empty("Not A Burst"), empty("Not A Thrower"));
    line.Trigger({0.0f, 1.0f});
    EXPECT_TRUE(log.Contains("no particle system"));
    EXPECT_TRUE(log.Contains("no LineBreak"));
    // Roots marked for removal are already left out by RootsNamed; the frame also lets the removal
    // itself take place.
    RunFrame(scene, kFrame);
    EXPECT_TRUE(RootsNamed(scene, "Not A Burst").empty());
    EXPECT_TRUE(RootsNamed(scene, "Not A Thrower").empty());
}

TEST(HorizontalLineSpawnerAlone, WithoutAPlatformSpawnerMakesNoLineAndSaysWhy) {
    testing::LogCapture log;
    Scene scene;
    auto& spawner = scene.CreateObject("Spawner").AddComponent<HorizontalLineSpawner>();
    // A caller has to expect null here.
    EXPECT_EQ(spawner.CreateHorizontalLine(true), nullptr);
    EXPECT_TRUE(log.Contains("no platform spawner"));
    EXPECT_TRUE(RootsNamed(scene, "Horizontal line").empty());
}

// ---- the real game scene ----

// The game scene headless, in its menu, after the start-up flash has switched the post layer off.
class EndLineInGame : public ::testing::Test {
protected:
    EndLineInGame() {
        harness.Step(150);
        Scene& scene = GetScene();
        materials = scene.FindObjectOfType<MaterialManager>();
        spawner = scene.FindObjectOfType<HorizontalLineSpawner>();
        volume = scene.FindObjectOfType<PostProcessVolume>();
        layer = scene.FindObjectOfType<PostProcessLayer>();
        anchor = scene.FindObjectOfType<PlatformManager>();
        // Records sound names in the order played; the key is kept because the destructor needs it
        // to take the handler off again.
        sounds =
            SfxManager::instance->OnPlayed.Add([this](std::string_view name) { played.emplace_back(name); });
        centre = ScreenManager::ScreenStartCenter(scene);
    }

    ~EndLineInGame() override {
        // The handler captures this fixture, so it must go before the fixture does. The harness is
        // a member and still alive here, but the manager is checked in case it has gone already.
        if (SfxManager* sfx = SfxManager::instance.Get()) {
            sfx->OnPlayed.Remove(sounds);
        }
        // Slow motion and haptics support are static as well, and a test may end while either is
        // still switched on.
        TimeManager::isSlowMotionOn = false;
        Haptics::SetSupported(false);
        ShaderGlobals::Reset();
        MaterialManager::expandFromPos = glm::vec4(0.0f);
    }

    Scene& GetScene() { return harness.GetScene(); }

    // A line of that kind placed by the spawner, then moved to the middle of the view.
    HorizontalLine& MakeLine(bool isFinish) {
        HorizontalLine* line = spawner->CreateHorizontalLine(isFinish);
        // The spawner puts lines above the platforms; moving this one to the view's middle makes
        // the break, its halves and its flash happen on screen.
        line->GetTransform().SetPosition({0.0f, centre.y, 0.0f});
        return *line;
    }

    glm::vec2 Middle(float dx = 0.0f) const { return {centre.x + dx, centre.y}; }

    // Steps until the flash has faded (or the limit), noting the peaks and that the post layer never goes
    // off while the fringing still shows.
    struct FlashTrace {
        float bloomPeak = 0.0f;
        float aberrationPeak = 0.0f;
        bool offWhileFringing = false;
        bool wentOff = false;
    };
    // Steps the whole number of frames given, so the values read after it are the settled ones and
    // not those of a fading flash.
    FlashTrace TraceFlash(long frames = 300) {
        FlashTrace trace;
        for (long i = 0; i < frames; ++i) {
            harness.Step();
            trace.bloomPeak = std::max(trace.bloomPeak, volume->bloomIntensity);
            trace.aberrationPeak = std::max(trace.aberrationPeak, volume->chromaticAberrationIntensity);
            if (!layer->Enabled()) {
                trace.wentOff = true;
                // Sampled on each frame the layer is off, so a single frame with the layer off and
                // fringing left is enough to set the flag for good.
                trace.offWhileFringing |= volume->chromaticAberrationIntensity > 0.0f;
            }
        }
        return trace;
    }

    rimshot::testing::Harness harness;
    Ref<MaterialManager> materials;
    Ref<HorizontalLineSpawner> spawner;
    Ref<PostProcessVolume> volume;
    Ref<PostProcessLayer> layer;
    Ref<PlatformManager> anchor;
    HandlerKey sounds;
    std::vector<std::string> played;
    glm::vec3 centre{0.0f};
};

TEST_F(EndLineInGame, TheSpawnerPlacesEachLineAboveThePlatformsSoFarAndMarksOnlyTheFinishLine) {
    ASSERT_TRUE(spawner);
    PlatformSpawner& platforms = *spawner->platformSpawner;
    // The spawner measures from this position and moves it up to each new line, which is why the
    // value is copied before the first call.
    const float reference = platforms.lastSpawnPosition.y;

    HorizontalLine* intermediate = spawner->CreateHorizontalLine(false);
    ASSERT_NE(intermediate, nullptr);
    EXPECT_EQ(intermediate->Owner().name, "Horizontal line");
    EXPECT_EQ(intermediate->Owner().tag, "Untagged");
    EXPECT_FALSE(platforms.finishLineJustSpawned);
    const float intermediateY = intermediate->GetTransform().Position().y;
    EXPECT_GT(intermediateY, reference);
    EXPECT_EQ(intermediateY, platforms.lastSpawnPosition.y);

    HorizontalLine* finish = spawner->CreateHorizontalLine(true);
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(finish->Owner().tag, "LevelEndLine");
    EXPECT_TRUE(platforms.finishLineJustSpawned);
    // If the first line rises by d above the reference, the second must rise by the same d above
    // the first.
    EXPECT_NEAR(finish->GetTransform().Position().y - intermediateY, intermediateY - reference, kTolerance)
        << "no platform between them: the same rise again";
    EXPECT_EQ(finish->spriteRenderer->sprite, spawner->lineSprite);
}

struct BreakCase {
    const char* name;
    bool isFinish;
};

class EndLineBreak : public EndLineInGame, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(EndLineBreak, PlaysItsEffectsInOrderAndLeavesTheFieldAsItFoundIt) {
    const bool isFinish = GetParam().isFinish;
    const std::string_view key = MaterialManager::ColorSetIndexPlayerPrefsKey;
    // The layer must start off, or finding it on after the break would prove nothing.
    ASSERT_FALSE(layer->Enabled()) << "the start-up flash is over";
    const int index = materials->ColorSetIndex();
    HorizontalLine& line = MakeLine(isFinish);
    const Ref<SceneObject> object(line.Owner());

    line.Trigger(Middle());
    EXPECT_EQ(played, std::vector<std::string>{"LineBreak"});
    EXPECT_TRUE(layer->Enabled());
    EXPECT_EQ(materials->ColorSetIndex(), index + 1);
    // The fallback of −1 shows that the key was never written, which is what an intermediate line
    // must leave behind.
    EXPECT_EQ(GetScene().prefs.GetInt(key, -1), isFinish ? index + 1 : -1)
        << "only a finish line stores the new set";
    EXPECT_TRUE(object->IsDestroyRequested());

    // Slow motion from two frames later.
    harness.Step();
    EXPECT_FALSE(object) << "removed at the end of the frame";
    EXPECT_FALSE(TimeManager::isSlowMotionOn);
    harness.Step();
    EXPECT_TRUE(TimeManager::isSlowMotionOn);
    EXPECT_FLOAT_EQ(GetScene().time.timeScale, TimeManager::kSlowTimeScale);

    // Long enough to see the flash rise and fade and slow motion end, so the checks below find the
    // field back at rest.
    const FlashTrace flash = TraceFlash();
    EXPECT_NEAR(flash.bloomPeak, HorizontalLine::kBloomPeak, kTolerance);
    EXPECT_NEAR(flash.aberrationPeak, HorizontalLine::kAberrationPeak, kTolerance);
    EXPECT_TRUE(flash.wentOff);
    // Switching the layer off early would cut the fringing short instead of letting it fade to 0.
    EXPECT_FALSE(flash.offWhileFringing);
    EXPECT_EQ(volume->bloomIntensity, 0.0f);
    EXPECT_EQ(volume->chromaticAberrationIntensity, 0.0f);
    EXPECT_FALSE(TimeManager::isSlowMotionOn);
    EXPECT_EQ(GetScene().time.timeScale, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Lines, EndLineBreak,
                         ::testing::Values(BreakCase{"Intermediate", false}, BreakCase{"Finish", true}),
                         [](const ::testing::TestParamInfo<BreakCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(EndLineInGame, ASecondBreakFlashesAgainFromZero) {
    MakeLine(false).Trigger(Middle(-1.0f));
    // Lets the first flash end completely, so that the second starts with the layer off and the
    // intensities at 0.
    TraceFlash();
    ASSERT_EQ(volume->bloomIntensity, 0.0f);
    ASSERT_FALSE(layer->Enabled());

    MakeLine(true).Trigger(Middle(1.0f));
    EXPECT_TRUE(layer->Enabled());
    harness.Step();
    // One frame into a rise from 0: well short of the peak (from the peak or the scene's own 0.3 it would
    // be far higher).
    EXPECT_GT(volume->bloomIntensity, 0.0f);
    // A quarter of the peak separates a rise from 0 from one that starts at a leftover value.
    EXPECT_LT(volume->bloomIntensity, 0.25f * HorizontalLine::kBloomPeak);
    EXPECT_GT(volume->chromaticAberrationIntensity, 0.0f);
    EXPECT_LT(volume->chromaticAberrationIntensity, 0.25f * HorizontalLine::kAberrationPeak);
    const FlashTrace flash = TraceFlash();
    EXPECT_NEAR(flash.bloomPeak, HorizontalLine::kBloomPeak, kTolerance);
    EXPECT_NEAR(flash.aberrationPeak, HorizontalLine::kAberrationPeak, kTolerance);
    EXPECT_TRUE(flash.wentOff);
    EXPECT_EQ(volume->bloomIntensity, 0.0f);
    EXPECT_EQ(volume->chromaticAberrationIntensity, 0.0f);
    // Two breaks, two steps through the color sets: 0 to 1 to 2.
    EXPECT_EQ(materials->ColorSetIndex(), 2);
}

// The kinds felt are compared as a whole list, so a second haptic or one in the wrong setting
// fails the case too.
struct FeelCase {
    const char* name;
    bool hapticsSupported;
    bool vibrationOn;
    std::vector<HapticKind> felt;
};

class EndLineFeel : public EndLineInGame, public ::testing::WithParamInterface<FeelCase> {};

TEST_P(EndLineFeel, AHeavyImpactWhereHapticsExistElseAPlainVibrationAndNothingWhenSwitchedOff) {
    const FeelCase& c = GetParam();
    // Set before the break, as the line picks between impact and plain vibration when it is
    // triggered.
    Haptics::SetSupported(c.hapticsSupported);
    if (!c.vibrationOn) {
        SfxManager::instance->ToggleVibration();
    }
    ASSERT_EQ(SfxManager::IsVibrationEnabled(), c.vibrationOn);
    std::vector<HapticKind> felt;
    // The listener writes to a local vector, so it has to be removed before this function returns.
    const HandlerKey listener = Haptics::OnHaptic.Add([&felt](HapticKind kind) { felt.push_back(kind); });
    MakeLine(false).Trigger(Middle());
    Haptics::OnHaptic.Remove(listener);
    // Toggled a second time to put the setting back as it was found.
    if (!c.vibrationOn) {
        SfxManager::instance->ToggleVibration();
    }
    EXPECT_EQ(felt, c.felt);
}

INSTANTIATE_TEST_SUITE_P(Settings, EndLineFeel,
                         ::testing::Values(FeelCase{"Haptics", true, true, {HapticKind::Heavy}},
                                           FeelCase{"NoHaptics", false, true, {HapticKind::Vibration}},
                                           FeelCase{"VibrationOff", true, false, {}}),
                         [](const ::testing::TestParamInfo<FeelCase>& info) {
                             return std::string(info.param.name);
                         });

// The platform manager's object carries the view, so its x shows the shake. It has to swing past
// 0.5 within 60 frames and then be at exactly 0, or the view would stay shifted after each break.
TEST_F(EndLineInGame, TheViewShakesAndSettlesBackOnItsColumn) {
    MakeLine(false).Trigger(Middle());
    float widest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        harness.Step();
        widest = std::max(widest, std::abs(anchor->GetTransform().Position().x));
    }
    EXPECT_GT(widest, 0.5f);
    EXPECT_EQ(anchor->GetTransform().Position().x, 0.0f);
}

TEST_F(EndLineInGame, TheBurstWearsTheLineEmitterInTheBarColorAndGoesOnceItsLastParticleCould) {
    HorizontalLine& line = MakeLine(true);
    const glm::vec4 barColor = line.spriteRenderer->ActiveMaterial()->Color();
    // Scene time, read before the trigger, so the burst's life is measured from the moment of the
    // break.
    const double start = GetScene().time.time;
    line.Trigger(Middle(0.7f));

    const std::vector<SceneObject*> bursts = RootsNamed(GetScene(), "Line Burst");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_EQ(bursts[0]->transform.Position(), glm::vec3(Middle(0.7f), 0.0f));
    const ParticleSystem& particles = *bursts[0]->GetComponent<ParticleSystem>();
    EXPECT_EQ(particles.sharedMaterial, materials->lineEmitterMat);
    EXPECT_EQ(particles.startColor, barColor);
    // Copied now because the component goes with the burst. A particle emitted at the very end of
    // the duration with the longest lifetime is the last that could still be seen.
    const double lifetime = particles.duration + particles.startLifetime.max;

    const Ref<SceneObject> burst(bursts[0]);
    // The cap only keeps a burst that never goes from hanging the test; the assertion after the
    // loop reports it.
    for (int i = 0; i < 600 && burst; ++i) {
        harness.Step();
    }
    ASSERT_FALSE(burst);
    const double lived = GetScene().time.time - start;
    // Not before the last particle could have died, with a sliver for rounding, and at most one
    // frame later because removal happens in whole frames.
    EXPECT_GE(lived, lifetime - 1e-6);
    EXPECT_LT(lived, lifetime + kFrame);
}

TEST_F(EndLineInGame, ThreeFragmentsFlyFromTheBreakAndAreGoneAfterTwoSeconds) {
    const double start = GetScene().time.time;
    MakeLine(false).Trigger(Middle(-0.4f));
    // The fragments are there as soon as the trigger returns, before any frame has run.
    EXPECT_EQ(RootsNamed(GetScene(), "Line Part").size(), 3u);
    harness.Step();
    EXPECT_TRUE(RootsNamed(GetScene(), "Line Break").empty()) << "the thrower goes at once";

    std::vector<Ref<SceneObject>> parts;
    for (SceneObject* part : RootsNamed(GetScene(), "Line Part")) {
        // Held as refs because the fragments vanish during the loop below and plain pointers would
        // dangle.
        parts.emplace_back(part);
    }
    ASSERT_EQ(parts.size(), 3u);
    const auto anyLeft = [&parts] {
        return std::any_of(parts.begin(), parts.end(), [](const Ref<SceneObject>& p) { return bool(p); });
    };
    for (int i = 0; i < 900 && anyLeft(); ++i) {
        harness.Step();
    }
    EXPECT_FALSE(anyLeft());
    // The tolerance is a little over one frame of 1/60 s, as the end can be noticed only on a
    // frame.
    EXPECT_NEAR(GetScene().time.time - start, LineBreak::kShrinkSeconds, 0.02);
}

TEST_F(EndLineInGame, TheHalvesStayWhileInViewAndGoOnceTheViewHasRisenPastThem) {
    HorizontalLine& line = MakeLine(false);
    const Ref<SceneObject> left = line.leftLine;
    const Ref<SceneObject> right = line.rightLine;
    line.Trigger(Middle());
    // Well after the line itself has gone, the halves must still be there, since they remain in
    // view.
    harness.Step(60);
    ASSERT_TRUE(left);
    ASSERT_TRUE(right);
    EXPECT_TRUE(HalfBar(left).IsVisible());

    Transform& view = anchor->GetTransform();
    // Four times the view height of 10 used on the bare field would be 40; here it is simply far
    // enough to leave the halves below the view at once.
    view.SetPosition(view.Position() + glm::vec3(0.0f, 40.0f, 0.0f));
    harness.Step();
    EXPECT_FALSE(left);
    EXPECT_FALSE(right);
}

} // namespace
} // namespace rimshot
