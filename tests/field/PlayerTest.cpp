/*
 * Checks how the character takes up a platform, loses its two lives, plays its reactions on both
 * skeleton views and reports damage as a haptic. The fixture loads a small scene that links
 * player, interface, game manager and materials; tests then call the player's methods and step
 * frames. A reaction plays on track 0 and its completion leads back to idle, or to death once no
 * life is left, so several checks run frames past its length.
 */
#include "field/Player.h"

#include "field/Heart.h"
#include "field/Platform.h"
#include "flow/GameManager.h"
#include "flow/GameState.h"
#include "look/MaterialManager.h"
#include "platform/anim/SkeletonView.h"
#include "platform/core/Frame.h"
#include "platform/core/Scene.h"
#include "platform/device/Haptics.h"
#include "platform/ui/RectTransform.h"
#include "screens/UIManager.h"
#include "support/Harness.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rimshot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Half a second is 30 frames of kFrame. Complete adds two, because the cast to int may cut a
// quotient just under 30 down to 29.
constexpr float kReactionSeconds = 0.5f;
// The player forms an animation name from its index and one of these endings, so a new reaction
// needs its suffix here to exist in the test data.
const char* const kSuffixes[] = {" idle", " move start", " right", " wrong", " death"};

// The character's animations for three color sets ("1 idle" ... "3 death").
std::shared_ptr<SkeletonData> CharacterData(const std::string& name) {
    auto data = std::make_shared<SkeletonData>(name);
    for (int set = 1; set <= 3; ++set) {
        for (const char* suffix : kSuffixes) {
            data->AddAnimation(std::to_string(set) + suffix, kReactionSeconds);
        }
    }
    return data;
}

// The character with two views, the interface that shows its hearts, the game manager its last life
// ends the run with, and the color sets, of which the third (index 2) is the current one.
class Character : public ::testing::Test {
protected:
    Character() {
        scene.storage.SetDataFolder(folder.Path());
        // Stored before the scene loads, so it is there when the manager is built; index 2 is why
        // the animation names expected below start with 3.
        scene.prefs.SetInt(MaterialManager::ColorSetIndexPlayerPrefsKey, 2);
        scene.Load([this](Scene& built) { Build(built); });
        GameState::Mode = GameMode::Playing;
    }

    void Build(Scene& built) {
        MaterialManager& materials = built.CreateObject("Materials").AddComponent<MaterialManager>();
        materials.colorSetScriptableObjects.resize(3);

        RectTransform& grid = built.CreateObject("Lives").AddComponent<RectTransform>();
        UIManager& ui = built.CreateObject("Interface").AddComponent<UIManager>();
        ui.livesGrid = grid;
        ui.heartPrefab = [](Scene& into) -> SceneObject& { return HeartTemplate{}.Build(into); };

        built.CreateObject("Game").AddComponent<GameManager>().uiManager = ui;

        SceneObject& character = built.CreateObject("Player");
        player = &character.AddComponent<Player>();
        player->materialManager = materials;
        player->uiManager = ui;
        // Player and interface refer to each other, so this second link has to wait until both
        // exist.
        ui.player = *player;
        for (int i = 0; i < 2; ++i) {
            SceneObject& view = built.CreateObject("View", &character.transform);
            player->characterAnimations.emplace_back(
                &view.AddComponent<SkeletonView>(CharacterData("character")));
        }

        SceneObject& target = built.CreateObject("Platform");
        target.transform.SetPosition({1.5f, 4.0f, 0.0f});
        target.transform.SetLocalScale(glm::vec3(2.7f));
        // SetupPlatform is not called: these tests need only the platform's position and size.
        platform = &target.AddComponent<Platform>();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            RunFrame(scene, kFrame);
        }
    }
    // Long enough for a reaction to complete.
    void Complete() { Frames(static_cast<int>(kReactionSeconds / kFrame) + 2); }

    SkeletonView& View(int index) { return *player->characterAnimations[static_cast<size_t>(index)]; }
    // What each view plays on track 0.
    std::vector<std::string> Playing() {
        std::vector<std::string> names;
        for (const Ref<SkeletonView>& view : player->characterAnimations) {
            const AnimationEntry* entry = view->state.GetCurrent(0);
            names.emplace_back(entry != nullptr ? entry->Name() : "");
        }
        return names;
    }
    std::vector<std::string> Both(const std::string& name) { return {name, name}; }
    std::vector<int> HandlerCounts() {
        return {View(0).state.OnComplete.Count(), View(1).state.OnComplete.Count()};
    }

    // The scene's helpers log what this small scene lacks (a camera, sorting layers).
    testing::LogCapture log;
    testing::TempFolder folder;
    // Declared after the log and the folder, so it is destroyed before them and both are still
    // there while it shuts down. It owns the player and the platform pointed to below.
    Scene scene;
    Player* player = nullptr;
    Platform* platform = nullptr;
};

TEST_F(Character, IsInvisibleUntilPlacedThenStartsWithTwoLivesInOneHeartAndIdles) {
    EXPECT_EQ(player->GetTransform().LocalScale(), glm::vec3(0.0f, 0.0f, 1.0f));
    Frames(1);
    EXPECT_EQ(player->Health(), 2);
    // The two lives are the two halves of a single heart, hence one entry.
    ASSERT_EQ(UIManager::instance->hearts.size(), 1u);
    EXPECT_TRUE(UIManager::instance->hearts[0]->IsFull());
    EXPECT_EQ(Playing(), Both("3 idle"));
    EXPECT_TRUE(View(0).state.GetCurrent(0)->loop);
}

TEST_F(Character, EveryAnimationIsNamedByTheColorSetIndexPlusOne) {
    Frames(1);
    ASSERT_EQ(player->AnimationIndex(), 3);
    player->CloseAnimation();
    EXPECT_EQ(Playing(), Both("3 move start"));
    player->MoveToPlatform(*platform);
    EXPECT_EQ(Playing(), Both("3 right"));
    Complete();
    EXPECT_EQ(Playing(), Both("3 idle"));
}

TEST_F(Character, StandsOnThePlatformAtOnceSizedToIt) {
    player->MoveToPlatform(*platform);
    // No frame has run, so position and size must be set within the call itself; a platform scaled
    // 2.7 gives the character a scale of 1.5.
    EXPECT_EQ(player->GetTransform().Position(), glm::vec3(1.5f, 4.0f, 0.0f));
    const glm::vec3 scale = player->GetTransform().LocalScale();
    EXPECT_FLOAT_EQ(scale.x, 1.5f);
    EXPECT_FLOAT_EQ(scale.z, 1.5f);
}

TEST_F(Character, TheFirstFailureEmptiesTheSecondHalfAndTheSecondEndsTheRun) {
    Frames(1);
    const Heart& heart = *UIManager::instance->hearts[0];

    player->TakeDamage();
    EXPECT_EQ(player->Health(), 1);
    EXPECT_TRUE(heart.HasLife());
    EXPECT_FALSE(heart.IsFull());
    EXPECT_EQ(GameState::Mode, GameMode::Playing);
    EXPECT_EQ(Playing(), Both("3 wrong"));
    Complete();
    EXPECT_EQ(Playing(), Both("3 idle"));

    player->TakeDamage();
    EXPECT_EQ(player->Health(), 0);
    EXPECT_FALSE(heart.HasLife());
    EXPECT_EQ(GameState::Mode, GameMode::End) << "the run ends in the frame of the failure";
    EXPECT_EQ(Playing(), Both("3 wrong"));
    // The reaction still plays out after the mode has become End. Its completion switches to
    // death, and no handler remains to bring the character back to idle.
    Complete();
    EXPECT_EQ(Playing(), Both("3 death"));
    EXPECT_EQ(HandlerCounts(), (std::vector<int>{0, 0}));
}

TEST_F(Character, ACompletionHandlerIsAttachedOncePerViewAndTheFirstCompletionDetachesBoth) {
    Frames(1);
    player->MoveToPlatform(*platform);
    EXPECT_EQ(HandlerCounts(), (std::vector<int>{1, 1}));
    // A tap during the cheer, and its wire fails at once: still one handler on each view.
    player->CloseAnimation();
    player->TakeDamage();
    EXPECT_EQ(HandlerCounts(), (std::vector<int>{1, 1}));
    Complete();
    EXPECT_EQ(Playing(), Both("3 idle"));
    EXPECT_EQ(HandlerCounts(), (std::vector<int>{0, 0}));
}

TEST_F(Character, ATapDuringTheCheerIdlesWhenTheCloseAnimationCompletes) {
    Frames(1);
    player->MoveToPlatform(*platform);
    Frames(10);
    player->CloseAnimation();
    // The cheer would have ended near frame 30. By now 10 plus 24 or 25 frames have passed, beyond
    // that point, while the close animation is still short of its own 30; the 7 frames below take
    // it past the end.
    Frames(static_cast<int>(kReactionSeconds / kFrame) - 5);
    EXPECT_EQ(Playing(), Both("3 move start")) << "the replaced cheer never completes";
    Frames(7);
    EXPECT_EQ(Playing(), Both("3 idle"));
}

TEST_F(Character, DamageIsFeltAsAMediumImpactWhereSupportedElseAsAPlainVibration) {
    Frames(1);
    std::vector<HapticKind> felt;
    const HandlerKey listener = Haptics::OnHaptic.Add([&felt](HapticKind kind) { felt.push_back(kind); });
    Haptics::SetSupported(true);
    player->TakeDamage();
    Haptics::SetSupported(false);
    // This call takes the last life, and the failure that ends the run must be felt too.
    player->TakeDamage();
    // The listener holds a reference to the local vector, so it has to go before the test returns;
    // a later haptic would write to a destroyed object.
    Haptics::OnHaptic.Remove(listener);
    EXPECT_EQ(felt, (std::vector<HapticKind>{HapticKind::Medium, HapticKind::Vibration}));
}

TEST_F(Character, ANewSkinDressesTheFirstViewAndEveryViewIdles) {
    Frames(1);
    // Puts a cheer with a pending handler on each view, so the skin change has something to
    // interrupt.
    player->MoveToPlatform(*platform);
    const std::shared_ptr<SkeletonData> skin = CharacterData("skin");
    player->ChangeSkin(skin);
    EXPECT_EQ(View(0).skeletonData, skin);
    EXPECT_NE(View(1).skeletonData, skin);
    EXPECT_EQ(Playing(), Both("3 idle"));
    EXPECT_EQ(HandlerCounts(), (std::vector<int>{0, 0})) << "rebuilt views start without handlers";
}

} // namespace
} // namespace rimshot
