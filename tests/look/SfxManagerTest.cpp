// The sound manager on the real scene: sounds by name, the music's muffle, the two settings with their
// icons and keys, across reloads and restarts, and the haptics of the field following the setting.

#include "look/SfxManager.h"

#include "content/Bot.h"
#include "content/GameScene.h"
#include "content/sound/GameAudio.h"
#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/audio/SoundFilter.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "platform/device/Haptics.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "screens/ReferenceManager.h"
#include "screens/UIManager.h"
#include "support/Harness.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rimshot {
namespace {

using testing::Harness;
using testing::LogCapture;
using testing::TempFolder;

// Looks the manager up at each call, so a test that swaps scenes reaches whichever manager is
// current. The pointer is not checked: a scene holding a manager must be alive, which the harness
// or the launched app provides.
SfxManager& Sfx() {
    return *SfxManager::instance;
}
SoundSource& Music() {
    return Sfx().musicSource->Source();
}
SoundSource& Effects() {
    return Sfx().sfxSource->Source();
}
// This is the value held by the filter component. What the music source itself has received is
// read through Music().LowPassCutoff(), and the sweep test compares the two.
float Cutoff() {
    return Sfx().filter->CutoffFrequency();
}

// What the current scene's switches show.
bool AudioIconShowsOn() {
    const UiImage& icon = *ReferenceManager::instance->AudioImage();
    // The function can only answer on or off, so a third sprite would pass for off. This check
    // turns that case into a failure of its own.
    EXPECT_TRUE(icon.sprite == Sfx().audioOnSprite || icon.sprite == Sfx().audioOffSprite);
    return icon.sprite == Sfx().audioOnSprite;
}
bool VibrationIconShowsOn() {
    // The icon is fetched through the current ReferenceManager at each call, because a reload
    // replaces both that object and the icons it hands out.
    const UiImage& icon = *ReferenceManager::instance->VibrationImage();
    EXPECT_TRUE(icon.sprite == Sfx().vibrationOnSprite || icon.sprite == Sfx().vibrationOffSprite);
    return icon.sprite == Sfx().vibrationOnSprite;
}

// The switches sit in the settings panel, and the interface wires them before its first frame: a frame
// runs, the panel opens, and the switch is pressed.
void Press(Scene& scene, const char* control) {
    RunFrame(scene, 1.0f / 60.0f);
    ASSERT_TRUE(UIManager::instance);
    UIManager::instance->ToggleSettingsPanel(true);
    SceneObject* object = scene.Find(control);
    ASSERT_NE(object, nullptr) << control;
    object->GetComponent<Button>()->Click();
}

// Vibration is a static setting: a manager created on an empty store turns it back on, so that what a
// test switched off does not reach the tests after it.
void ForgetVibrationSetting() {
    // The scratch scene lives just for this call. In SfxManagerTest it is built while the harness
    // scene still exists, since members are destroyed after the destructor's body; in Switch the
    // app was a local of the test body and is already gone.
    Scene scratch;
    BuildSfxManager(scratch);
}

// Names the sounds the live manager plays, in order.
class PlayedSounds {
public:
    // The handler receives a string_view, so each name is copied into a std::string that stays
    // valid after the call. The handler also keeps a pointer to this object, which ties the
    // subscription to its lifetime.
    PlayedSounds() : key(Sfx().OnPlayed.Add([this](std::string_view name) { names.emplace_back(name); })) {}
    ~PlayedSounds() {
        // The manager may have gone before this object does, and its handler list with it; then
        // there is nothing to detach from.
        if (SfxManager::instance) {
            Sfx().OnPlayed.Remove(key);
        }
    }
    // A copy would hold the same key while the handler still filled the original's list, and both
    // destructors would remove that one key.
    PlayedSounds(const PlayedSounds&) = delete;
    PlayedSounds& operator=(const PlayedSounds&) = delete;

    // Declared before the key, so the list is already constructed when the handler that writes to
    // it is registered.
    std::vector<std::string> names;

private:
    HandlerKey key;
};

class SfxManagerTest : public ::testing::Test {
protected:
    ~SfxManagerTest() override { ForgetVibrationSetting(); }

    Scene& GetScene() { return harness.GetScene(); }
    // The new scene's objects exist after the frame that carries the reload out.
    void Reload() {
        GetScene().RequestReload();
        harness.Step();
    }

    // GoogleTest constructs a new fixture for each test, so each one starts from its own harness
    // and scene.
    Harness harness;
};

// ---- a fresh install ----

TEST_F(SfxManagerTest, AFreshInstallPlaysSoundAndMusicAndShowsBothSwitchesOn) {
    EXPECT_FALSE(Music().IsMuted());
    EXPECT_FALSE(Effects().IsMuted());
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_TRUE(Music().IsLooping());
    EXPECT_TRUE(SfxManager::IsVibrationEnabled());
    EXPECT_TRUE(AudioIconShowsOn());
    EXPECT_TRUE(VibrationIconShowsOn());
    // Reading the settings writes nothing: the keys stay absent until the player flips a switch.
    EXPECT_FALSE(GetScene().prefs.HasKey(SfxManager::kAudioKey));
    EXPECT_FALSE(GetScene().prefs.HasKey(SfxManager::kVibrationKey));

    PlayedSounds played;
    // The source may already be sounding something when the test starts, so the check below is on
    // the growth from this count: five names, five more voices.
    const int sounding = Effects().PlayingOneShotCount();
    for (const char* name : {"Success", "Fail", "LineBreak", "LevelUp", "UIButtonClick"}) {
        Sfx().PlaySingle(name);
    }
    EXPECT_EQ(played.names,
              (std::vector<std::string>{"Success", "Fail", "LineBreak", "LevelUp", "UIButtonClick"}));
    EXPECT_EQ(Effects().PlayingOneShotCount(), sounding + 5) << "each plays over the ones before";
}

// ---- playing by name ----

class UnknownSound : public SfxManagerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnknownSound, PlaysNothingAndReportsNothing) {
    PlayedSounds played;
    const int sounding = Effects().PlayingOneShotCount();
    LogCapture log;
    Sfx().PlaySingle(GetParam());
    EXPECT_TRUE(played.names.empty());
    EXPECT_EQ(Effects().PlayingOneShotCount(), sounding);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(log.Notes().empty());
}

// Names compare exactly: case, spacing and the empty name all miss.
INSTANTIATE_TEST_SUITE_P(Names, UnknownSound, ::testing::Values("NoSuchSound", "success", "Success ", ""));

TEST_F(SfxManagerTest, ADisabledSoundSourcePlaysNothingAndAMutedOneStillPlaysSilently) {
    PlayedSounds played;
    Sfx().sfxSource->SetEnabled(false);
    Sfx().PlaySingle("Success");
    EXPECT_TRUE(played.names.empty());
    // Checked against zero and not against an earlier count, so the source is known to be silent
    // before the second half, where a single sound must give exactly 1.
    EXPECT_EQ(Effects().PlayingOneShotCount(), 0);

    Sfx().sfxSource->SetEnabled(true);
    // Audio starts switched on, so this one toggle mutes. Muting differs from disabling: the sound
    // is still started, counted and reported to the handlers.
    Sfx().ToggleAudio();
    Sfx().PlaySingle("Success");
    EXPECT_EQ(played.names, std::vector<std::string>{"Success"});
    EXPECT_EQ(Effects().PlayingOneShotCount(), 1);
}

// ---- muffle and clear ----

struct SweepCase {
    const char* name;
    // The argument for ToggleMusicVolume: true opens the filter toward the clear cutoff, false
    // closes it toward the muffled one.
    bool increase;
    // The cutoff expected right after the toggle, before a frame has run. The other value is the
    // end the sweep approaches without reaching it.
    float first;
    float towards;
};

class MusicSweep : public SfxManagerTest, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(MusicSweep, RunsFromOneEndTowardTheOtherOverOneSecondOfGameTime) {
    const SweepCase& c = GetParam();
    Sfx().ToggleMusicVolume(c.increase);
    // Read before the first step, so the list begins with the value that the toggle itself sets.
    std::vector<float> values{Cutoff()};
    // Ninety frames are half as many again as the sweep should take, so one that ran on too long
    // would collect more than the 61 values allowed below. Frames in which the cutoff stands still
    // add nothing to the list.
    for (int frame = 0; frame < 90; ++frame) {
        harness.Step();
        if (Cutoff() != values.back()) {
            values.push_back(Cutoff());
        }
    }
    EXPECT_EQ(values.front(), c.first);
    EXPECT_NEAR(static_cast<float>(values.size()), 60.0f, 1.0f) << "one value a frame for one second";
    for (size_t i = 1; i < values.size(); ++i) {
        // Multiplying each change by the direction of the whole sweep lets one check serve both
        // cases: when muffling, both factors are negative and the product is still positive.
        EXPECT_GT((values[i] - values[i - 1]) * (c.towards - c.first), 0.0f) << "at value " << i;
    }
    // The share of the range the sweep stops short of: the last value is that of the last frame before
    // a full second, one frame's share from the far end.
    const float remaining = (c.towards - values.back()) / (c.towards - c.first);
    EXPECT_GT(remaining, 0.0f) << "the far end itself is never set";
    // With 60 frames to the second, the last value set belongs to 59/60 of the way, which leaves
    // 1/60 of the range. The extra one percent absorbs rounding.
    EXPECT_LE(remaining, HeadlessRunner::kFrameSeconds * 1.01f);
    EXPECT_FLOAT_EQ(Music().LowPassCutoff(), values.back()) << "the filter drives the music";
    EXPECT_TRUE(Music().IsLowPassEnabled());
}

// The last argument names each test after its case. GoogleTest needs these names to be unique and
// made of letters, digits or underscores, so a case name cannot contain a space.
INSTANTIATE_TEST_SUITE_P(
    Directions, MusicSweep,
    ::testing::Values(SweepCase{"Muffle", false, SfxManager::kClearCutoff, SfxManager::kMuffledCutoff},
                      SweepCase{"Clear", true, SfxManager::kMuffledCutoff, SfxManager::kClearCutoff}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SfxManagerTest, WhileMutedTheStartAndEndOfARunLeaveTheFilterAlone) {
    Sfx().ToggleAudio();
    // An arbitrary cutoff that is neither end of a sweep, so a write at the start or the end of a
    // run would show. The comparison can be exact because nothing may change it.
    constexpr float kUntouched = 4321.0f;
    Sfx().filter->SetCutoffFrequency(kUntouched);
    for (bool increase : {true, false}) {
        Sfx().ToggleMusicVolume(increase);
        harness.Step(30);
    }
    EXPECT_EQ(Cutoff(), kUntouched);
}

// ---- the switches ----

struct SwitchCase {
    const char* name;
    // The scene object's name, by which Press finds the button.
    const char* control;
    std::string_view key;
    // Plain function pointers that read the live state when called, so the same case can be asked
    // again after the app has been relaunched and its objects replaced.
    bool (*isOn)();
    bool (*iconShowsOn)();
};

bool AudioIsOn() {
    // The one audio setting covers two sources. If they ever disagreed, the answer below would
    // hold for the effects alone, so disagreement fails here.
    EXPECT_EQ(Music().IsMuted(), Effects().IsMuted());
    return !Effects().IsMuted();
}

// Has no harness: its test builds the scenes itself, because it needs two of them in turn on one
// data folder.
class Switch : public ::testing::TestWithParam<SwitchCase> {
protected:
    ~Switch() override { ForgetVibrationSetting(); }
};

TEST_P(Switch, OffIsStoredAsOneShownAndKeptAcrossARestartOfTheApp) {
    const SwitchCase& c = GetParam();
    TempFolder folder;
    // The app as a player opens it: a new scene on the same data folder.
    auto launch = [&folder](std::unique_ptr<Scene>& scene) {
        // Destroys the old scene before the next is constructed. Assigning the new one directly
        // would build it while the old one was still alive, which is not what a restart does.
        scene.reset();
        scene = std::make_unique<Scene>();
        // The order matters: the folder is set before the preferences open on that storage, and
        // both come before Load, so the stored settings can be read while the scene's objects are
        // built.
        scene->storage.SetDataFolder(folder.Path());
        scene->prefs.Open(&scene->storage);
        scene->Load(BuildGameScene);
    };
    std::unique_ptr<Scene> app;
    launch(app);
    Press(*app, c.control);
    // The default of -1 tells a missing key apart from a stored value. The stored number is
    // inverted with regard to the switch: 1 means off, 0 means on.
    EXPECT_EQ(app->prefs.GetInt(c.key, -1), 1);
    EXPECT_FALSE(c.isOn());
    EXPECT_FALSE(c.iconShowsOn());

    launch(app);
    EXPECT_FALSE(c.isOn());
    EXPECT_FALSE(c.iconShowsOn());

    Press(*app, c.control);
    // Switching back on writes 0 and leaves the key in place, so the store differs from that of a
    // fresh install although both mean on.
    EXPECT_EQ(app->prefs.GetInt(c.key, -1), 0);
    EXPECT_TRUE(c.isOn());
    EXPECT_TRUE(c.iconShowsOn());
}

INSTANTIATE_TEST_SUITE_P(
    Settings, Switch,
    ::testing::Values(SwitchCase{"Sound", "Sound Button", SfxManager::kAudioKey, AudioIsOn, AudioIconShowsOn},
                      SwitchCase{"Vibration", "Vibration Button", SfxManager::kVibrationKey,
                                 SfxManager::IsVibrationEnabled, VibrationIconShowsOn}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- scene reloads ----

struct ReloadCase {
    const char* name;
    // Whether the test presses this switch once before the reload; the settings start on, so one
    // press turns it off.
    bool soundOff;
    bool vibrationOff;
};

class ReloadedScene : public SfxManagerTest, public ::testing::WithParamInterface<ReloadCase> {};

TEST_P(ReloadedScene, ShowsTheStoredSettingsOnItsOwnIconsAndItsSwitchesReachTheLastingManager) {
    const ReloadCase& c = GetParam();
    if (c.soundOff) {
        Press(GetScene(), "Sound Button");
    }
    if (c.vibrationOff) {
        Press(GetScene(), "Vibration Button");
    }
    // These are Ref handles, not raw pointers, because one target is expected to be destroyed: the
    // old references must read as empty after the reload, while the manager's handle must still
    // match the instance.
    const Ref<SfxManager> lasting = SfxManager::instance;
    const Ref<ReferenceManager> oldReferences = ReferenceManager::instance;
    Reload();
    harness.Step(); // the reloaded scene's copy of the manager goes at the end of its first frame

    ASSERT_NE(ReferenceManager::instance, oldReferences) << "the icons are the new scene's";
    EXPECT_FALSE(oldReferences);
    EXPECT_EQ(SfxManager::instance, lasting);
    std::vector<SfxManager*> managers;
    GetScene().FindObjectsOfType(managers, true);
    // The reloaded scene builds a manager of its own. Exactly one may remain, and the check above
    // shows that it is the earlier one.
    EXPECT_EQ(managers.size(), 1u);
    EXPECT_EQ(AudioIconShowsOn(), !c.soundOff);
    EXPECT_EQ(VibrationIconShowsOn(), !c.vibrationOff);
    EXPECT_EQ(AudioIsOn(), !c.soundOff);
    EXPECT_TRUE(Music().IsPlaying()) << "the music plays on through the reload";

    // One press each inverts both settings, so afterwards a switch is on exactly if it was off
    // before. In the SoundOff case sound comes back on, matching soundOff = true, and vibration
    // goes off, matching vibrationOff = false.
    Press(GetScene(), "Sound Button");
    Press(GetScene(), "Vibration Button");
    EXPECT_EQ(AudioIconShowsOn(), c.soundOff);
    EXPECT_EQ(VibrationIconShowsOn(), c.vibrationOff);
    EXPECT_EQ(AudioIsOn(), c.soundOff);
}

INSTANTIATE_TEST_SUITE_P(Settings, ReloadedScene,
                         ::testing::Values(ReloadCase{"BothOn", false, false},
                                           ReloadCase{"SoundOff", true, false},
                                           ReloadCase{"VibrationOff", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the field's haptics ----

struct HapticsCase {
    const char* name;
    bool vibrates;
};

class FieldHaptics : public SfxManagerTest, public ::testing::WithParamInterface<HapticsCase> {
protected:
    FieldHaptics() {
        GetScene().prefs.SetInt("TutorialPlayed", 1);
        // Haptic support is a static flag that outlives the fixture, so the destructor has to
        // switch it off again for the tests that follow.
        Haptics::SetSupported(true);
    }
    ~FieldHaptics() override { Haptics::SetSupported(false); }

    // Steps until a tap now lands (or fails) clearly, taps, and lets the wire play out.
    void TapWhen(bool lands) {
        // The limit turns a field that offers no suitable moment into a failure at the end, where
        // an open loop would hang.
        for (int frame = 0; frame < 900; ++frame) {
            const LandingForecast forecast = Bot::ForecastTap(GetScene());
            const bool tappable = GameState::Mode == GameMode::Start || GameState::Mode == GameMode::Playing;
            // Borderline moments are passed over so that the outcome does not hang on rounding.
            // For a failing tap a margin of -5 is not enough and the loop steps on, while -25 is
            // taken.
            if (tappable && forecast.valid &&
                (lands ? forecast.lands && forecast.margin >= Bot::kLandingMargin
                       : forecast.margin <= -20.0f)) {
                harness.TapAndStep();
                harness.Step(90);
                return;
            }
            harness.Step();
        }
        FAIL() << "no moment to tap came";
    }
};

TEST_P(FieldHaptics, TheWiresLandingAndTheCharactersDamageVibrateOnlyWhileVibrationIsOn) {
    const HapticsCase& c = GetParam();
    if (!c.vibrates) {
        Sfx().ToggleVibration();
    }
    GameManager::instance->StartGame();
    std::vector<HapticKind> felt;
    // The listener writes to a local vector through a static event, so it must be removed before
    // the test returns.
    const HandlerKey listener = Haptics::OnHaptic.Add([&felt](HapticKind kind) { felt.push_back(kind); });
    TapWhen(true);
    TapWhen(false);
    Haptics::OnHaptic.Remove(listener);
    // The run's opening bridge lands too: every landing is a light impact at the first combo.
    const auto landings = std::ranges::count(felt, HapticKind::Light);
    const auto damage = std::ranges::count(felt, HapticKind::Medium);
    // Only presence is checked, because the opening bridge adds landings of its own to the one
    // that was tapped. The damage below is counted exactly.
    EXPECT_EQ(landings > 0, c.vibrates) << "the wire's landings";
    EXPECT_EQ(damage, c.vibrates ? 1 : 0) << "the character's damage";
    // No kind other than these two may be felt. With vibration off both counts are zero, so this
    // also demands an empty list.
    EXPECT_EQ(static_cast<long>(felt.size()), landings + damage);
}

INSTANTIATE_TEST_SUITE_P(Settings, FieldHaptics,
                         ::testing::Values(HapticsCase{"On", true}, HapticsCase{"Off", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rimshot
