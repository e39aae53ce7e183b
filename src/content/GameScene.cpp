/*
 * Builds the scene of a run from the game content and packs the callbacks through which the app
 * drives the game. BuildGameSceneFrom sets up the shared layers and art first, then creates the
 * progress record, the world and the managers, in that order. BuildManagers receives the world's
 * parts, creates the managers and links them by pointer, so an object has to exist before another
 * can be given its address. MakeGameDefinition wraps all this in a GameDefinition, together with
 * the bot, the save files and the steps before and after a run.
 */
#include "content/GameScene.h"

#include "content/AdMediationStart.h"
#include "content/Bot.h"
#include "content/ContentFiles.h"
#include "content/DemoScene.h"
#include "content/GameInterface.h"
#include "content/GameWorld.h"
#include "content/PlayRecord.h"
#include "content/StateReport.h"
#include "content/art/ArtLibrary.h"
#include "content/sound/GameAudio.h"
#include "field/HorizontalLineSpawner.h"
#include "field/LineBreak.h"
#include "field/PlatformManager.h"
#include "field/Player.h"
#include "flow/GameManager.h"
#include "flow/InputManager.h"
#include "flow/TimeManager.h"
#include "look/MaterialManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/device/ExternalAddress.h"
#include "platform/render/ParticleSystem.h"
#include "progress/ComboManager.h"
#include "progress/DifficultyManager.h"
#include "progress/ProgressManager.h"
#include "progress/StateSerializer.h"
#include "screens/ReferenceManager.h"
#include "screens/UIControls.h"
#include "screens/UIManager.h"
#include "services/AdsManager.h"
#include "services/Analytics.h"
#include "services/SocialManager.h"
#include "skins/SkinManager.h"

#include <functional>
#include <memory>
#include <string>

namespace rimshot {

namespace {

std::shared_ptr<Sprite> Art(std::string_view name) {
    return ArtLibrary::Get().Sprite(name);
}

// The physics layers the game's objects sit on, registered in a fixed order so that their numbers never
// depend on which code asks for a name first.
void DeclarePhysicsLayers() {
    // Asking for a name is what registers it, so the returned number is not needed here. A new
    // layer belongs at the end, which leaves the numbers of the earlier ones unchanged.
    for (const char* layer : {"Default", "Platform", "Horizontal Line"}) {
        Scene::LayerFromName(layer);
    }
}

// The components that live for the whole program: the copies a reload builds remove themselves.
void BuildLastingServices(Scene& scene) {
    // The sound manager is built with the sound switches of the menu (GameInterface.cpp).
    scene.CreateObject("Social Manager").AddComponent<SocialManager>();
}

// Gives the spawner two factories instead of finished objects. Each call builds a fresh object in
// the scene passed to it, and the lambdas capture nothing, so they hold no reference to a scene
// that a reload has replaced.
HorizontalLineSpawner& BuildLineSpawner(Scene& scene, const WorldParts& world) {
    auto& lines = scene.CreateObject("Horizontal Line Spawner").AddComponent<HorizontalLineSpawner>();
    lines.materialManager = world.materialManager;
    lines.platformSpawner = world.spawner;
    lines.lineSprite = Art("roundedBar");
    lines.lineBreakPrefab = [](Scene& s) -> SceneObject& {
        SceneObject& pieces = s.CreateObject("Line Break");
        pieces.AddComponent<LineBreak>().linePartSprite = Art("lineFragment");
        return pieces;
    };
    lines.emitterOnDestroyPrefab = [](Scene& s) -> SceneObject& {
        SceneObject& burst = s.CreateObject("Line Burst");
        auto& particles = burst.AddComponent<ParticleSystem>();
        // With a steady rate of 0, the 24 particles at time 0 are all that comes out. Some live up
        // to 0.7 s, longer than the 0.5 s duration, so the burst can still be visible after the
        // emitter's own time is over.
        particles.looping = false;
        particles.duration = 0.5f;
        particles.rateOverTime = 0.0f;
        particles.bursts = {{0.0f, 24}};
        particles.startLifetime = ValueRange(0.3f, 0.7f);
        particles.startSpeed = ValueRange(2.0f, 5.0f);
        particles.startSize = ValueRange(0.08f, 0.2f);
        particles.sprite = Art("circle");
        particles.SetSortingLayer("Vfx");
        return burst;
    };
    return lines;
}

// An answer that reaches the scene's interface manager when given.
std::function<void()> OnInterface(void (UIManager::*action)()) {
    // Captures just the member pointer and looks the manager up when the answer arrives. An answer
    // given after a reload therefore reaches the manager registered at that moment, and one given
    // while there is none does nothing.
    return [action] {
        if (UIManager* ui = UIManager::instance.Get()) {
            (ui->*action)();
        }
    };
}

// The native questions of the scene: leaving the game, and rating it.
void AuthorQuestions(Scene& scene) {
    // The dialogs are looked up in the scene, not passed in, so their owner must have been created
    // before this runs. Without one the questions are left unwritten and the build goes on.
    ReferenceManager* references = scene.FindObjectOfType<ReferenceManager>(true);
    if (references == nullptr) {
        return;
    }
    YesNoQuestion& exit = references->exitDialog;
    exit.title = "Leave Rimshot?";
    exit.message = "Your progress is saved.";
    exit.yesText = "Quit";
    exit.noText = "Stay";
    exit.onYes = OnInterface(&UIManager::ExitGame);
    YesNoQuestion& rate = references->rateUsDialog;
    rate.title = "Enjoying Rimshot?";
    rate.message = "A rating in the store helps a lot.";
    rate.yesText = "Rate";
    rate.noText = "Later";
    rate.onYes = OnInterface(&UIManager::RateApp);
}

// Copies the ids of both platforms side by side; no choice between them is made here.
void AuthorAds(AdsManager& ads, const AdsSettings& settings) {
    ads.bannerAdIdAndroid = settings.android.banner;
    ads.interstitialAdIdAndroid = settings.android.interstitial;
    ads.rewardedAdIdAndroid = settings.android.rewarded;
    ads.bannerAdIdIOS = settings.ios.banner;
    ads.interstitialAdIdIOS = settings.ios.interstitial;
    ads.rewardedAdIdIOS = settings.ios.rewarded;
    ads.placementTag = settings.placementTag;
}

// The managers of one run, wired to the play field and to each other.
void BuildManagers(Scene& scene, WorldParts world, const GameContent& content) {
    const Tuning& tuning = content.tuning;
    scene.CreateObject("Analytics").AddComponent<Analytics>();
    auto& skins = scene.CreateObject("Skin Manager").AddComponent<SkinManager>();
    skins.skinAssets = content.skins;
    skins.player = world.player;
    skins.materialManager = world.materialManager;
    // The parts were passed by value, so this reaches BuildInterface below but not the copy held
    // by BuildGameSceneFrom.
    world.skinManager = &skins;
    auto& ads = scene.CreateObject("Ads Manager").AddComponent<AdsManager>();
    AuthorAds(ads, content.ads);
    ads.skinManager = &skins;
    scene.CreateObject("Time Manager").AddComponent<TimeManager>();

    // Created ahead of the game, input and difficulty managers, since each of them is given its
    // address.
    auto& ui = scene.CreateObject("UI Manager").AddComponent<UIManager>();
    ui.externalAddresses = content.addresses;
    auto& game = scene.CreateObject("Game Manager").AddComponent<GameManager>();
    game.uiManager = &ui;
    game.platformManager = world.platformManager;
    game.adsManager = &ads;

    auto& input = scene.CreateObject("Input Manager").AddComponent<InputManager>();
    input.platformManager = world.platformManager;
    input.uiManager = &ui;

    auto& difficulty = scene.CreateObject("Difficulty Manager").AddComponent<DifficultyManager>();
    difficulty.Settings() = tuning.difficulty;
    difficulty.uiManager = &ui;
    difficulty.horizontalLineSpawner = &BuildLineSpawner(scene, world);
    difficulty.levelUpParticleSystem = world.levelUpParticles;
    difficulty.platformSpawner = world.spawner;

    auto& combo = scene.CreateObject("Combo Manager").AddComponent<ComboManager>();
    combo.Settings() = tuning.combo;

    // The player and the skin manager were created before the UI manager existed, so their links
    // to it can only be set now.
    world.player->uiManager = &ui;
    skins.uiManager = &ui;
    BuildInterface(scene, ui, game, world);
    AuthorQuestions(scene);
    // Each scene gets a new record whose runCounted starts false, which lets every scene count its
    // run once. The totals are static and carry on across reloads.
    auto& record = scene.CreateObject("Play Record").AddComponent<PlayRecord>();
    record.platformManager = world.platformManager;
    record.materialManager = world.materialManager;
}

} // namespace

// Fetches the content on each call, so a rebuilt scene uses whatever GameContent holds at that
// time.
void BuildGameScene(Scene& scene) {
    BuildGameSceneFrom(scene, GameContent::Get());
}

void BuildGameSceneFrom(Scene& scene, const GameContent& content) {
    // Both kinds of layers are set up before any object is created, because the builders refer to
    // them by name.
    SetGameSortingLayers();
    DeclarePhysicsLayers();
    ArtLibrary::Get().DrawAll();
    SocialManager::LeaderboardID = content.leaderboardId;
    BuildLastingServices(scene);
    // Creation steps run in build order: the progress record is loaded before any other component
    // of the scene (the difficulty manager among them) reads it.
    scene.CreateObject("Progress Manager").AddComponent<ProgressManager>();
    // The managers are wired to these parts, so the world has to be complete before BuildManagers
    // runs.
    const WorldParts world = BuildWorld(scene, content);
    BuildManagers(scene, world, content);
    StartAdMediation(content.ads.android.banner);
}

GameDefinition MakeGameDefinition() {
    // One bot serves two callbacks: configureBot changes the same object that the bot callback
    // runs before a frame. Both lambdas share its ownership, so it outlives this function and
    // keeps its state across scene reloads.
    auto bot = std::make_shared<Bot>();
    GameDefinition game;
    game.build = BuildGameScene;
    game.demo = BuildDemoScene;
    game.report = ReportGameState;
    game.standInSettings = [] { return GameContent::Get().standIns; };
    game.bot = [bot](Scene& scene) { bot->BeforeFrame(scene); };
    game.configureBot = [bot](const BotSettings& settings) { bot->Configure(settings); };
    game.pressControls = UIControls::PressAll;
    game.controlNames = UIControls::Names;
    // The names come from the managers' own constants, passed through the serializer's naming, so
    // a save renamed there is renamed in this list too.
    game.saveFiles = {StateSerializer::FileNameOf(DifficultyManager::saveFileName),
                      StateSerializer::FileNameOf(ProgressManager::saveFileName)};
    game.openAudio = OpenGameAudio;
    game.prepare = [] {
        ArtLibrary::Get().StartDrawingAll();
        StartMakingGameSounds();
    };
    // Headless runs write their saves at once; a windowed run leaves them to the writer thread and
    // waits for it before the program ends.
    // A headless run opens no browser: it only logs the address.
    game.beforeRun = [](bool headless) {
        StateSerializer::SetSynchronous(headless);
        if (headless) {
            ExternalAddress::SetOpener([](const std::string& address) {
                Log::Debug("Headless: the address " + address + " is not opened");
                return true;
            });
        }
    };
    game.afterRun = [] { StateSerializer::WaitForPendingWrites(); };
    return game;
}

} // namespace rimshot
