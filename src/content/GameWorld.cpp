/*
 * Builds the objects of the play field and ties them together by pointer. BuildWorld runs the
 * builders in order of need: the material manager first, then the platform manager, which is the
 * parent of the camera and the kill zone, then the spawner and the character. WirePlatformManager
 * hands these to the platform manager and creates the background and the effects it uses along the
 * way. Several effects share AddBurstEmitter, which makes an emitter that does not start by
 * itself. What the interface and the other managers need goes back in WorldParts.
 */
#include "content/GameWorld.h"

#include "content/CameraFit.h"
#include "content/ContentFiles.h"
#include "content/GameDecor.h"
#include "content/art/ArtLibrary.h"
#include "field/Platform.h"
#include "field/PlatformManager.h"
#include "field/PlatformSpawner.h"
#include "field/Player.h"
#include "flow/KillZone.h"
#include "look/BrokenHeartSpawner.h"
#include "look/ComboSpawner.h"
#include "look/MaterialManager.h"
#include "look/RingSpawner.h"
#include "look/TextMeshAnimator.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonLooks.h"
#include "platform/anim/SkeletonView.h"
#include "platform/core/Scene.h"
#include "platform/physics/Body2D.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostEffects.h"
#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

#include <string>

namespace rimshot {

namespace {

// The character's animations and their lengths in seconds; each color set has its own set of them.
struct AnimationLength {
    // Begins with a space because CharacterData puts the set number directly in front of it: set 2
    // and " idle" give "2 idle".
    const char* suffix;
    float seconds;
};
constexpr AnimationLength kCharacterAnimations[] = {
    {" idle", 1.2f}, {" move start", 0.25f}, {" right", 0.45f}, {" wrong", 0.5f}, {" death", 0.9f}};

// Spikes at a quarter of a unit: the art's spike is half a unit at scale 1, and spikes show at world
// scale 1 whatever the platform's size.
constexpr float kSpikeShrink = 2.0f;
// The kill zone is this many view widths wide, so nothing slips past its sides during a shake.
constexpr float kKillZoneWidths = 3.0f;
constexpr float kComboLabelSize = 0.9f;
// Used both as the burst's duration and as the longest particle life, so particles sent out at
// time 0 are gone when the duration ends.
constexpr float kComboLabelSeconds = 0.7f;
// The tutorial hand floats a little above the field on a soft shadow.
constexpr float kHandShadowScale = 0.05f;
constexpr glm::vec4 kHandShadowColor{0.0f, 0.0f, 0.0f, 0.3f};
// BuildTutorialHand applies it twice with opposite signs: the holder stands at y = 4 and the hand
// at -4 inside it, which puts the hand at 4 - 4 = 0, the centre. Changing it moves the holder but
// leaves the hand's starting place alone.
constexpr float kHandDropBelowTarget = 4.0f;

std::shared_ptr<Sprite> Art(std::string_view name) {
    return ArtLibrary::Get().Sprite(name);
}

// Works on a copy, since the library's sprite is held by shared pointer and changing it would
// shrink the spike for its other users as well. Drawn size is pixels divided by pixelsPerUnit, so
// doubling the latter turns half a unit into a quarter. A missing picture is passed on as null.
std::shared_ptr<Sprite> SmallerSpike() {
    const std::shared_ptr<Sprite> art = Art("spike");
    if (art == nullptr) {
        return nullptr;
    }
    auto spike = std::make_shared<Sprite>(*art);
    spike->name = "spike small";
    spike->pixelsPerUnit *= kSpikeShrink;
    return spike;
}

// Common base of the one-shot emitters. Looping, starting by itself and the steady rate are all
// off, so an emitter stays quiet until other code sets it going. Callers add life, speed and size;
// among them only the level-up confetti sets a burst here. The cap of 64 particles limits how many
// can be alive at once, so a larger burst needs a higher cap.
ParticleSystem& AddBurstEmitter(SceneObject& object, std::string_view sprite, const char* sortingLayer) {
    auto& particles = object.AddComponent<ParticleSystem>();
    particles.looping = false;
    particles.playOnStart = false;
    particles.rateOverTime = 0.0f;
    particles.sprite = Art(sprite);
    particles.SetSortingLayer(sortingLayer);
    particles.SetMaxParticles(64);
    return particles;
}

MaterialManager& BuildMaterialManager(Scene& scene, const GameContent& content) {
    auto& materials = scene.CreateObject("Material Manager").AddComponent<MaterialManager>();
    // The number of animation sets follows from this same list: BuildWorld passes its size to
    // BuildCharacter, so a color set added to the content gets its motions too.
    materials.colorSetScriptableObjects = content.colorSets;
    return materials;
}

// The camera is a child of the platform manager's object, so moving that object moves the view.
// The same size goes to the camera and, as the base value, to CameraFit. BuildKillZone later looks
// for the CameraFit on this object, so it has to be added here.
Camera& BuildCamera(Scene& scene, PlatformManager& anchor, const Tuning& tuning) {
    SceneObject& object = scene.CreateObject("Main Camera", &anchor.GetTransform());
    object.tag = "MainCamera";
    auto& camera = object.AddComponent<Camera>();
    camera.orthographicSize = tuning.camera.orthographicSize;
    object.AddComponent<CameraFit>().baseOrthographicSize = tuning.camera.orthographicSize;
    object.AddComponent<PostProcessLayer>();
    // Has no parent, unlike the camera, so it stays where it is while the view scrolls.
    auto& volume = scene.CreateObject("Post Volume").AddComponent<PostProcessVolume>();
    volume.bloomIntensity = 0.3f;
    volume.chromaticAberrationIntensity = 0.3f;
    return camera;
}

// A trigger box below the view that rises with it: whatever sinks into it is removed.
void BuildKillZone(Scene& scene, PlatformManager& anchor, Camera& camera, const Tuning& tuning) {
    // The orthographic size is half the height of the view. For a portrait view of 9:16, a half
    // height of 8 gives a width of 2 * 8 * 9 / 16 = 9, and the zone becomes 3 * 9 = 27 wide.
    const float halfHeight = tuning.camera.orthographicSize;
    const float viewWidth = 2.0f * halfHeight * 9.0f / 16.0f;
    SceneObject& zone = scene.CreateObject("Kill Zone", &anchor.GetTransform());
    // This is the centre of the box, hence half its height on top of the gap. With a half height
    // of 8, a gap of 1 and a height of 2 it lies at -(8 + 1 + 1) = -10, so the top edge is at -9,
    // one unit under the view's bottom edge at -8.
    zone.transform.SetLocalPosition(
        {0.0f, -(halfHeight + tuning.killZone.gapBelowView + tuning.killZone.height * 0.5f), 0.0f});
    auto& box =
        zone.AddComponent<BoxCollider>(glm::vec2(viewWidth * kKillZoneWidths, tuning.killZone.height));
    box.isTrigger = true;
    // Without gravity the zone does not fall away from the view it belongs to.
    zone.AddComponent<Body2D>().gravityScale = 0.0f;
    zone.AddComponent<KillZone>();
    // In very tall windows the view grows downwards: the zone follows its bottom edge.
    camera.Owner().GetComponent<CameraFit>()->SetKillZone(zone, tuning.killZone.gapBelowView +
                                                                    tuning.killZone.height * 0.5f);
}

PlatformSpawner& BuildSpawner(Scene& scene, MaterialManager& materials, const Tuning& tuning) {
    auto& spawner = scene.CreateObject("Platform Spawner").AddComponent<PlatformSpawner>();
    spawner.Settings() = tuning.spawner;
    spawner.materialManager = &materials;
    spawner.ringSprite = Art("ring");

    // The template is part of the spawner and is filled in through a reference; working on a copy
    // would leave the spawner's own template empty.
    PlatformTemplate& prefab = spawner.platformPrefab;
    prefab.circleSprite = Art("circle");
    prefab.spikeSprite = SmallerSpike();
    prefab.blurSprite = Art("blur");
    prefab.Settings() = tuning.platform;
    return spawner;
}

// Hangs a view under the character so that it moves along with it. Both views share one sorting
// layer, so the order decides which is in front: the figure with 1 covers the shadow with 0.
SkeletonView& AddView(Scene& scene, SceneObject& character, const char* name,
                      std::shared_ptr<SkeletonData> data, int order) {
    SceneObject& object = scene.CreateObject(name, &character.transform);
    auto& view = object.AddComponent<SkeletonView>(std::move(data));
    view.SetSortingLayer("Character");
    view.sortingOrder = order;
    return view;
}

// The character with two views that play the same animations: the figure and its soft shadow.
Player& BuildCharacter(Scene& scene, MaterialManager& materials, int colorSets) {
    SceneObject& character = scene.CreateObject("Character");
    auto& player = character.AddComponent<Player>();
    player.materialManager = &materials;
    SkeletonView& figure =
        AddView(scene, character, "Figure",
                CharacterData("character", SkeletonLooks::Character(kCharacterColor), colorSets), 1);
    SkeletonView& shadow = AddView(scene, character, "Figure Shadow",
                                   CharacterData("shadow", SkeletonLooks::Shadow(), colorSets), 0);
    // Both views were given data made with the same number of color sets, so an animation name
    // found in one exists in the other. Keep it so if one of them changes, as the player drives
    // them as one list.
    player.characterAnimations = {&figure, &shadow};
    return player;
}

RingSpawner& BuildRingSpawner(Scene& scene, MaterialManager& materials, const Tuning& tuning) {
    SceneObject& object = scene.CreateObject("Ring Spawner");
    auto& ring = object.AddComponent<RingSpawner>();
    ring.materialManager = &materials;
    ring.ringSprite = Art("ring");
    ring.Settings() = tuning.ring;
    return ring;
}

// The size curve rises from 0 to 1.08 at six tenths of the way and comes back to 1 at the end, so
// the ring finishes at its true size.
ComboSpawner& BuildComboSpawner(Scene& scene, MaterialManager& materials, const Tuning& tuning) {
    auto& combo = scene.CreateObject("Combo Spawner").AddComponent<ComboSpawner>();
    combo.materialManager = &materials;
    // Each picture writes its multiplier inside the ring, which also grows with it.
    combo.ringSprites = {Art("comboRing2"), Art("comboRing3"), Art("comboRing4"), Art("comboRing5")};
    combo.Settings() = tuning.comboRing;
    // Overshoots a little, then settles.
    combo.curve = KeyCurve({{0.0f, 0.0f, 2.5f, 2.5f}, {0.6f, 1.08f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    return combo;
}

// Both emitters sit on objects of their own, not under the spawner, which only receives pointers
// to them. The blur is made of large, slow, half-transparent dots; the bits are smaller and
// faster, and gravity pulls them down.
BrokenHeartSpawner& BuildBrokenHeartSpawner(Scene& scene) {
    auto& heart = scene.CreateObject("Broken Heart Spawner").AddComponent<BrokenHeartSpawner>();
    heart.heartSprite = Art("heart");
    heart.leftPartSprite = Art("heartLeft");
    heart.rightPartSprite = Art("heartRight");
    ParticleSystem& blur = AddBurstEmitter(scene.CreateObject("Heart Blur Emitter"), "blur", "Vfx");
    blur.startLifetime = ValueRange(0.3f, 0.5f);
    blur.startSpeed = ValueRange(0.5f, 1.5f);
    blur.startSize = ValueRange(0.4f, 0.9f);
    blur.startColor = {1.0f, 0.4f, 0.45f, 0.6f};
    ParticleSystem& bits = AddBurstEmitter(scene.CreateObject("Broken Heart Emitter"), "heart", "Vfx");
    bits.startLifetime = ValueRange(0.4f, 0.7f);
    bits.startSpeed = ValueRange(2.0f, 4.0f);
    bits.startSize = ValueRange(0.1f, 0.25f);
    bits.startColor = {1.0f, 0.35f, 0.4f, 1.0f};
    bits.gravity = {0.0f, -6.0f, 0.0f};
    heart.blurEmitter = &blur;
    heart.brokenHeartEmitter = &bits;
    return heart;
}

ParticleSystem& BuildDropEmitter(Scene& scene, const Tuning& tuning) {
    ParticleSystem& drops = AddBurstEmitter(scene.CreateObject("Drop Emitter"), "circle", "Splatter");
    drops.startLifetime = tuning.drops.lifetime;
    drops.startSpeed = tuning.drops.speed;
    drops.startSize = ValueRange(tuning.drops.minSize, tuning.drops.maxSize);
    drops.gravity = {0.0f, -9.0f, 0.0f};
    // Runs from 1 down to 0 over a drop's life, so a drop shrinks away instead of vanishing at
    // full size.
    drops.sizeOverLifetime = KeyCurve({{0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -1.0f, -1.0f}});
    return drops;
}

// The floating "3x" label: a world text whose particle burst sets how long it drifts.
SceneObject& BuildComboLabel(Scene& scene) {
    SceneObject& label = scene.CreateObject("Combo Text");
    auto& text = label.AddComponent<TextRenderer>();
    text.size = kComboLabelSize;
    // Set up by hand because AddBurstEmitter would switch playOnStart off, while this label leaves
    // it at its default. The 8 particles of the burst stay well below the cap of 16.
    auto& burst = label.AddComponent<ParticleSystem>();
    burst.duration = kComboLabelSeconds;
    burst.looping = false;
    burst.rateOverTime = 0.0f;
    burst.bursts = {{0.0f, 8}};
    burst.startLifetime = ValueRange(0.3f, kComboLabelSeconds);
    burst.startSpeed = ValueRange(1.0f, 2.5f);
    burst.startSize = ValueRange(0.06f, 0.16f);
    burst.sprite = Art("circle");
    burst.SetSortingLayer("Combo");
    burst.SetMaxParticles(16);
    label.AddComponent<TextMeshAnimator>();
    return label;
}

// The platform manager stands the hand's holder on the platform ahead, near the top of the view where
// the score is; the hand itself hangs below it, over the middle of the field. Before the run the holder
// stands that far above the centre, so that the hand invites a tap at the centre of the menu.
SceneObject& BuildTutorialHand(Scene& scene) {
    SceneObject& holder = scene.CreateObject("Tutorial Hand");
    holder.transform.SetLocalPosition({0.0f, kHandDropBelowTarget, 0.0f});
    SceneObject& hand = scene.CreateObject("Hand", &holder.transform);
    hand.transform.SetLocalPosition({0.0f, -kHandDropBelowTarget, 0.0f});
    auto& sprite = hand.AddComponent<SpriteRenderer>();
    sprite.sprite = Art("tutorialHand");
    sprite.SetSortingLayer("Vfx");
    hand.transform.SetLocalScale(glm::vec3(1.2f));
    // The shadow is 1 + 0.05 = 1.05 times the size of the hand.
    AddSpriteShadow(hand, kHandShadowScale, kHandShadowColor);
    // Switching off the holder hides the hand and its shadow with it. The holder is also what the
    // caller gets, so activating that one object shows everything again.
    holder.SetActive(false);
    return holder;
}

// The background: a full-screen image behind the world, in the background material.
UiImage& BuildBackground(Scene& scene) {
    SceneObject& root = scene.CreateObject("Background Canvas");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().behindWorld = true;
    SceneObject& panel = scene.CreateObject("Background", &root.transform);
    auto& rect = panel.AddComponent<RectTransform>();
    // Anchors in opposite corners with zero offsets stretch the panel over the whole canvas,
    // whatever the shape of the window.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
    auto& image = panel.AddComponent<UiImage>();
    // A full-screen image that took part in pointer tests could catch taps meant for something
    // else.
    image.raycastTarget = false;
    return image;
}

// The burst of 40 fits under the cap of 64 set by AddBurstEmitter. As that helper also turns
// playOnStart off, the confetti waits for the difficulty manager, which receives it through
// WorldParts.
ParticleSystem& BuildLevelUpParticles(Scene& scene) {
    ParticleSystem& confetti = AddBurstEmitter(scene.CreateObject("Level Up Particles"), "circle", "Vfx");
    confetti.duration = 1.0f;
    confetti.bursts = {{0.0f, 40}};
    confetti.shape = EmitterShape::Circle;
    confetti.shapeRadius = 3.0f;
    confetti.startLifetime = ValueRange(0.6f, 1.2f);
    confetti.startSpeed = ValueRange(1.0f, 3.0f);
    confetti.startSize = ValueRange(0.08f, 0.2f);
    return confetti;
}

// Goes out through WorldParts to the UI manager; nothing in the play field's own wiring refers to
// it.
ParticleSystem& BuildLostHeartParticles(Scene& scene) {
    ParticleSystem& bits = AddBurstEmitter(scene.CreateObject("Lost Heart Particles"), "heart", "Vfx");
    bits.startLifetime = ValueRange(0.3f, 0.6f);
    bits.startSpeed = ValueRange(1.0f, 2.0f);
    bits.startSize = ValueRange(0.1f, 0.2f);
    return bits;
}

// Needs the spawner, the materials and the player to exist already, and creates the rest itself:
// the background, the ring, combo and heart spawners, the drops and the tutorial hand.
void WirePlatformManager(PlatformManager& manager, PlatformSpawner& spawner, MaterialManager& materials,
                         Player& player, Scene& scene, const Tuning& tuning) {
    manager.spawner = &spawner;
    manager.materialManager = &materials;
    manager.backgroundPanel = &BuildBackground(scene);
    // Limits the manager's ray tests to platforms; objects on other layers, such as "Horizontal
    // Line", are not in the mask.
    manager.raycastLayer = LayerMask::FromNames({"Platform"});
    manager.ringSpawner = &BuildRingSpawner(scene, materials, tuning);
    manager.comboSpawner = &BuildComboSpawner(scene, materials, tuning);
    manager.dropEmitter = &BuildDropEmitter(scene, tuning);
    manager.brokenHeartSpawner = &BuildBrokenHeartSpawner(scene);
    manager.tipSprite = Art("circle");
    manager.player = &player;
    // A factory, not an object: each call builds a new label in the scene it is given.
    manager.comboTextPrefab = [](Scene& s) -> SceneObject& { return BuildComboLabel(s); };
    manager.tutorialGameobject = &BuildTutorialHand(scene);
}

} // namespace

// Adds every animation once per set. Two sets give 2 * 5 = 10 entries, from "1 idle" to "2 death";
// with a count of 0 the loop does not run and the data has no animations.
std::shared_ptr<SkeletonData> CharacterData(const char* name, const SkeletonLook& look, int colorSets) {
    auto data = std::make_shared<SkeletonData>(name, look);
    for (int set = 1; set <= colorSets; ++set) {
        for (const AnimationLength& animation : kCharacterAnimations) {
            data->AddAnimation(std::to_string(set) + animation.suffix, animation.seconds);
        }
    }
    return data;
}

// The position in the list is the drawing order, so a new layer goes where it should appear. The
// builders name layers by these strings, so a renamed layer must be renamed there too.
void SetGameSortingLayers() {
    SortingLayers::Set({"Background", "Level Environment", "Shadow", "Lower Blur", "Platform", "SubPlatform",
                        "Upper Blur", "Specular Reflection", "Default", "Wire", "Horizontal Line",
                        "Character", "Splatter", "Combo", "Vfx"});
}

WorldParts BuildWorld(Scene& scene, const GameContent& content) {
    const Tuning& tuning = content.tuning;
    MaterialManager& materials = BuildMaterialManager(scene, content);
    // The view anchor: moving it scrolls and shakes the view.
    auto& manager = scene.CreateObject("Platform Manager").AddComponent<PlatformManager>();
    // Needs the platform manager as its parent, and the kill zone in turn needs the camera, so
    // these steps cannot change places.
    Camera& camera = BuildCamera(scene, manager, tuning);
    BuildKillZone(scene, manager, camera, tuning);
    PlatformSpawner& spawner = BuildSpawner(scene, materials, tuning);
    Player& player = BuildCharacter(scene, materials, static_cast<int>(content.colorSets.size()));
    WirePlatformManager(manager, spawner, materials, player, scene, tuning);
    BuildGrassSpawner(scene, materials);

    // The skin manager is left unset here, since it does not exist yet; BuildManagers fills it in
    // on its own copy.
    WorldParts parts;
    parts.platformManager = &manager;
    parts.materialManager = &materials;
    parts.spawner = &spawner;
    parts.player = &player;
    parts.camera = &camera;
    parts.levelUpParticles = &BuildLevelUpParticles(scene);
    parts.lostHeartParticles = &BuildLostHeartParticles(scene);
    return parts;
}

} // namespace rimshot
