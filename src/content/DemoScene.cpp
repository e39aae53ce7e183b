/*
 * Builds a demonstration scene: a camera with post effects, a world of sprites, a wire, particles
 * and an animated character, and a panel with a slider and buttons. BuildDemoScene sets up the
 * sorting layers and the art, then creates the director, and the world and interface builders
 * store in it the objects it has to move. Once started, the director runs two endless routines,
 * one for the spreading colors and one for the character's animations, while its update sweeps the
 * slider. The spread materials are shared between the director and the sprites, so a color changed
 * in a routine shows on the sprites.
 */
#include "content/DemoScene.h"

#include "content/art/ArtLibrary.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/SkeletonLooks.h"
#include "platform/anim/SkeletonView.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostEffects.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <array>
#include <cmath>

namespace rimshot {

namespace {

constexpr glm::vec4 kInk{0.16f, 0.18f, 0.26f, 1.0f};
constexpr glm::vec4 kCream{0.98f, 0.95f, 0.88f, 1.0f};
constexpr glm::vec4 kCoral{0.96f, 0.45f, 0.42f, 1.0f};
constexpr glm::vec4 kTeal{0.22f, 0.72f, 0.70f, 1.0f};
constexpr glm::vec4 kGold{0.98f, 0.78f, 0.30f, 1.0f};
constexpr glm::vec4 kPlum{0.45f, 0.32f, 0.62f, 1.0f};

std::shared_ptr<Sprite> Art(std::string_view name) {
    return ArtLibrary::Get().Sprite(name);
}

// "_Color" holds the settled color and "_ColorExpand" the one that spreads over it. SpreadLoop
// exchanges the two after each change, so a material alternates between the colors given here.
std::shared_ptr<Material> SpreadMaterial(glm::vec4 color, glm::vec4 incoming) {
    auto material = std::make_shared<Material>("Spread");
    material->SetColor("_Color", color);
    material->SetColor("_ColorExpand", incoming);
    return material;
}

// Runs the demo's loops: the spreading change every three seconds from a new point, the character's
// animations one after another, the slider sweeping.
class DemoDirector final : public Component {
public:
    // The same material objects the field and the platform are drawn with, not copies.
    std::vector<std::shared_ptr<Material>> spreadMaterials;
    Ref<SkeletonView> character;
    Ref<Slider> slider;
    Ref<UiText> caption;

    void OnStart() override {
        StartRoutine(SpreadLoop());
        StartRoutine(AnimationLoop());
    }

    void OnUpdate() override {
        if (Slider* s = slider.Get()) {
            // Maps the sine's −1 to 1 onto the slider's 0 to 1. It starts at 0.5 for time 0 and a
            // full sweep takes 2π / 1.3, about 4.8 seconds.
            s->SetValue(0.5f + 0.5f * std::sin(static_cast<float>(GetScene().time.time) * 1.3f));
        }
    }

    // Anything below full speed goes back to 1, so presses alternate between 1 and 0.3.
    void ToggleSpeed() { GetScene().time.timeScale = GetScene().time.timeScale < 1.0f ? 1.0f : 0.3f; }

private:
    // One round is 1 second of spreading, 0.5 of rest, the exchange of colors and 1.5 more of
    // rest: the three seconds of the loop. The values set through ShaderGlobals name no material,
    // so both materials spread from the same point at the same time.
    Routine SpreadLoop() {
        const std::array<glm::vec2, 3> origins{glm::vec2(-1.5f, 2.5f), glm::vec2(1.8f, -1.0f),
                                               glm::vec2(0.0f, -3.5f)};
        for (int change = 0;; ++change) {
            ShaderGlobals::SetVector("_ExpandFromPos",
                                     glm::vec4(origins[change % origins.size()], 0.0f, 0.0f));
            // The step is added before the value is published, so the last value written is at
            // least 1 and the spread is complete before the loop ends. With frames of 0.3 seconds
            // the values are 0.3, 0.6, 0.9 and 1.2.
            for (float t = 0.0f; t < 1.0f;) {
                t += GetScene().time.deltaTime;
                ShaderGlobals::SetFloat("_StartTime", t);
                co_await NextFrame();
            }
            co_await Seconds(0.5);
            // The color that has just spread becomes the settled one, and the old one waits to
            // spread next. No co_await stands between this exchange and the reset of "_StartTime"
            // below, so no frame is drawn with only one of them done.
            for (const auto& material : spreadMaterials) {
                // Kept aside because the next line overwrites "_Color".
                const glm::vec4 settled = material->GetColor("_Color");
                material->SetColor("_Color", material->GetColor("_ColorExpand"));
                material->SetColor("_ColorExpand", settled);
            }
            ShaderGlobals::SetFloat("_StartTime", -1.0f);
            co_await Seconds(1.5);
        }
    }

    // Five names at 1.4 seconds each make a round of about 7 seconds, independent of the spread's
    // three. The names must match those BuildWorld adds to the skeleton data.
    Routine AnimationLoop() {
        static constexpr std::array<const char*, 5> kNames{"1 idle", "1 move start", "1 right", "1 wrong",
                                                           "1 death"};
        for (int i = 0;; ++i) {
            const char* name = kNames[i % kNames.size()];
            // The character and the caption are tested separately, so the loop goes on with
            // whichever of them is there.
            if (SkeletonView* view = character.Get()) {
                view->state.SetAnimation(0, name, false);
            }
            if (UiText* text = caption.Get()) {
                text->text = std::string("animation: ") + name;
            }
            co_await Seconds(1.4);
        }
    }
};

// Creates an unparented sprite object with a uniform scale. It returns the object so that callers
// can go on to give it a parent, a shared material or a mask mode.
SceneObject& MakeSprite(Scene& scene, const char* name, std::string_view art, glm::vec3 position, float scale,
                        glm::vec4 color, const char* layer, int order) {
    SceneObject& object = scene.CreateObject(name);
    object.transform.SetLocalPosition(position);
    object.transform.SetLocalScale(glm::vec3(scale));
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.sprite = Art(art);
    sprite.color = color;
    sprite.SetSortingLayer(layer);
    sprite.sortingOrder = order;
    return object;
}

void BuildCamera(Scene& scene) {
    SceneObject& camera = scene.CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<Camera>().backgroundColor = kInk;
    camera.AddComponent<PostProcessLayer>();
    // The strengths of the effects sit on an object of their own, apart from the layer component
    // on the camera.
    auto& volume = scene.CreateObject("Post Volume").AddComponent<PostProcessVolume>();
    volume.bloomIntensity = 0.35f;
    volume.chromaticAberrationIntensity = 0.4f;
}

void BuildWorld(Scene& scene, DemoDirector& director) {
    auto backdrop = SpreadMaterial({0.20f, 0.22f, 0.33f, 1}, {0.30f, 0.18f, 0.30f, 1});
    auto platform = SpreadMaterial(kTeal, kCoral);
    // The director must hold the very materials handed to the sprites below, or its exchange of
    // colors would not show on them.
    director.spreadMaterials = {backdrop, platform};

    SceneObject& field = MakeSprite(scene, "Field", "circle", {0, 0, 0}, 9.0f, glm::vec4(1), "Background", 0);
    field.GetComponent<SpriteRenderer>()->SetSharedMaterial(backdrop);

    // Three discs on three sorting layers: drawn back to front whatever their creation order.
    MakeSprite(scene, "Front", "circle", {-0.6f, 2.2f, 0}, 1.3f, kGold, "Front", 0);
    // The order 5 counts only within the Background layer, where it lifts this disc above the
    // field at 0. The Middle and Front discs still cover it, although their order is 0.
    MakeSprite(scene, "Back", "circle", {-1.4f, 2.6f, 0}, 1.3f, kPlum, "Background", 5);
    MakeSprite(scene, "Middle", "circle", {-1.0f, 1.8f, 0}, 1.3f, kCoral, "Middle", 0);

    // A platform: a disc in the spreading material with spikes, and a square clipped by a circular mask.
    SceneObject& disc =
        MakeSprite(scene, "Platform", "circle", {1.4f, 2.1f, 0}, 1.6f, glm::vec4(1), "Middle", 1);
    disc.GetComponent<SpriteRenderer>()->SetSharedMaterial(platform);
    // Eight spikes stand 45 degrees apart on the rim. Their order 0 puts them behind the disc,
    // which has order 1 in the same layer.
    for (int i = 0; i < 8; ++i) {
        SceneObject& spike = MakeSprite(scene, "Spike", "spike", {}, 0.25f, kCream, "Middle", 0);
        // The parent comes first, because the placement below is in the disc's own units: the
        // disc's scale of 1.6 makes the radius 0.5 come out as 0.8 in the world, and the scale
        // 0.16, which replaces the 0.25 given above, as 0.256.
        spike.transform.SetParent(&disc.transform, false);
        const float angle = glm::radians(45.0f * i);
        spike.transform.SetLocalPosition({0.5f * std::cos(angle), 0.5f * std::sin(angle), 0});
        // The −90 turns each spike's up direction away from the centre. For i = 0 the spike sits
        // at (0.5, 0) turned by −90 degrees, so up points right; for i = 2 it sits at (0, 0.5) and
        // needs no turn.
        spike.transform.SetLocalEulerAngles({0, 0, 45.0f * i - 90.0f});
        spike.transform.SetLocalScale(glm::vec3(0.16f));
    }
    SceneObject& mask = scene.CreateObject("Mask");
    mask.transform.SetLocalPosition({1.4f, -0.6f, 0});
    mask.transform.SetLocalScale(glm::vec3(1.4f));
    auto& maskRenderer = mask.AddComponent<SpriteMask>();
    maskRenderer.sprite = Art("circle");
    maskRenderer.SetSortingLayer("Front");
    // The bar's centre lies 0.5 to the right of the mask's and 0.4 above it, so the circle cuts
    // the bar off-centre. Both are on the Front layer.
    SceneObject& masked =
        MakeSprite(scene, "Masked", "roundedBar", {1.9f, -0.2f, 0}, 0.6f, kGold, "Front", 2);
    masked.GetComponent<SpriteRenderer>()->maskInteraction = MaskMode::InsideMask;

    // A wire: a line whose width tapers from 0.3 to 0.05.
    SceneObject& wire = scene.CreateObject("Wire");
    auto& line = wire.AddComponent<LineRenderer>();
    const std::array<glm::vec3, 4> points{glm::vec3(-2.2f, -1.0f, 0), glm::vec3(-1.2f, -0.2f, 0),
                                          glm::vec3(-0.2f, -1.2f, 0), glm::vec3(0.6f, -0.4f, 0)};
    line.SetPositions(points);
    line.widthCurve = KeyCurve({{0.0f, 0.3f, 0.0f, 0.0f}, {1.0f, 0.05f, 0.0f, 0.0f}});
    line.SetColor(kCream);
    line.capVertices = 6;
    line.SetSortingLayer("Middle");

    // Particles rising from a point.
    SceneObject& sparks = scene.CreateObject("Sparks");
    sparks.transform.SetLocalPosition({-1.0f, -3.0f, 0});
    auto& particles = sparks.AddComponent<ParticleSystem>();
    // Leaves room to spare: 60 particles a second living at most 2.5 seconds are about 150 alive
    // at once, so the limit does not interrupt the stream.
    particles.SetMaxParticles(200);
    particles.rateOverTime = 60.0f;
    particles.startLifetime = ValueRange(1.5f, 2.5f);
    particles.startSpeed = ValueRange(0.6f, 1.4f);
    particles.startSize = ValueRange(0.08f, 0.2f);
    particles.startColor = kGold;
    particles.shape = EmitterShape::Circle;
    particles.shapeRadius = 0.3f;
    particles.sprite = Art("blur");
    particles.SetSortingLayer("Front");

    SceneObject& label = scene.CreateObject("Label");
    label.transform.SetLocalPosition({0.0f, 3.9f, 0});
    auto& text = label.AddComponent<TextRenderer>();
    text.text = "Rimshot";
    text.size = 0.8f;
    text.color = kCream;
    text.SetSortingLayer("Front");

    // The character, playing its animations in turn.
    auto data = std::make_shared<SkeletonData>(
        "demo character", SkeletonLooks::Character({0.98f, 0.82f, 0.36f}, Accessory::Crown));
    // The same five names as in AnimationLoop; a change to one list has to be made in the other.
    for (const char* name : {"1 idle", "1 move start", "1 right", "1 wrong", "1 death"}) {
        data->AddAnimation(name, 1.0f);
    }
    SceneObject& hero = scene.CreateObject("Character");
    // Comes to y = −2.1, in the same column as the platform and the mask (x = 1.4) and below both.
    hero.transform.SetLocalPosition({1.4f, 0.9f - 3.0f, 0});
    hero.transform.SetLocalScale(glm::vec3(1.2f));
    auto& view = hero.AddComponent<SkeletonView>(data);
    view.SetSortingLayer("Front");
    director.character = &view;
}

// One anchor serves as both corners, so the element is a box of fixed size tied to a point of its
// parent, with the position counted from there. An element that stretches has to set its anchors
// afterwards, as the slider's fill does.
RectTransform& MakeElement(Scene& scene, const char* name, Transform& parent, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size) {
    SceneObject& object = scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetPlacement(anchor, anchor, position, size);
    return rect;
}

void BuildInterface(Scene& scene, DemoDirector& director) {
    EventSystem::Ensure(scene);
    SceneObject& root = scene.CreateObject("Interface");
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>().sortOrder = 1;

    RectTransform& panel = MakeElement(scene, "Panel", root.transform, {0.5f, 0.0f}, {0, 260}, {900, 420});
    auto& panelImage = panel.Owner().AddComponent<UiImage>();
    panelImage.sprite = Art("roundedBar");
    panelImage.type = UiImage::Type::Sliced;
    panelImage.color = {kCream.r, kCream.g, kCream.b, 0.92f};

    RectTransform& title =
        MakeElement(scene, "Caption", panel.GetTransform(), {0.5f, 1.0f}, {0, -60}, {800, 80});
    auto& caption = title.Owner().AddComponent<UiText>();
    caption.fontSize = 52;
    caption.color = kInk;
    // The caption gets no text here; AnimationLoop writes it with each animation it starts.
    director.caption = &caption;

    RectTransform& sliderRect =
        MakeElement(scene, "Slider", panel.GetTransform(), {0.5f, 0.5f}, {0, 10}, {760, 44});
    auto& track = sliderRect.Owner().AddComponent<UiImage>();
    track.sprite = Art("roundedBar");
    track.type = UiImage::Type::Sliced;
    track.color = {kInk.r, kInk.g, kInk.b, 0.25f};
    RectTransform& fill = MakeElement(scene, "Fill", sliderRect.GetTransform(), {0, 0}, {0, 0}, {0, 0});
    // Replaces the placeholder zeros above: the fill now spans the track's full height at its left
    // edge and has no width of its own. It is handed to the slider below as its fillRect.
    fill.SetAnchors({0, 0}, {0, 1});
    fill.SetOffsets({0, 0}, {0, 0});
    auto& fillImage = fill.Owner().AddComponent<UiImage>();
    fillImage.sprite = Art("roundedBar");
    fillImage.type = UiImage::Type::Sliced;
    fillImage.color = kTeal;
    auto& slider = sliderRect.Owner().AddComponent<Slider>();
    slider.fillRect = &fill;
    director.slider = &slider;

    // The first pair is spelled out so that the array's single outer brace works. If the list
    // began with a bare {, the compiler would take that for the array's inner brace.
    const std::array<std::pair<const char*, std::string_view>, 3> buttons{
        std::pair{"Play", std::string_view("iconPlay")},
        {"Sound", "iconSoundOn"},
        {"Settings", "iconSettings"}};
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Gives x = −220, 0 and 220, a row centred on the panel with gaps of 70 between buttons
        // 150 wide. The cast comes before the subtraction because i is unsigned, and 0 − 1 would
        // wrap to a huge number.
        RectTransform& rect = MakeElement(scene, buttons[i].first, panel.GetTransform(), {0.5f, 0.0f},
                                          {(static_cast<float>(i) - 1.0f) * 220.0f, 90}, {150, 150});
        auto& back = rect.Owner().AddComponent<UiImage>();
        back.sprite = Art("circle");
        back.color = i == 0 ? kCoral : kPlum;
        auto& button = rect.Owner().AddComponent<Button>();
        button.targetGraphic = &back;
        RectTransform& icon = MakeElement(scene, "Icon", rect.GetTransform(), {0.5f, 0.5f}, {0, 0}, {90, 90});
        auto& iconImage = icon.Owner().AddComponent<UiImage>();
        iconImage.sprite = Art(buttons[i].second);
        // The icon lies over the middle of the disc, 90 of its 150 units. Leaving it out of the
        // raycast lets a press there reach the disc, which carries the button.
        iconImage.raycastTarget = false;
        if (i == 0) {
            // The handler holds a Ref instead of a plain pointer or reference, so it can test
            // whether the director is still there when the press comes.
            Ref<DemoDirector> target = &director;
            button.OnClick.Add([target] {
                if (DemoDirector* d = target.Get()) {
                    d->ToggleSpeed();
                }
            });
        }
    }
}

} // namespace

// The layers are listed from back to front, and their names must match the strings the builders
// pass to SetSortingLayer. The director is created before the world and the interface because both
// builders write into it.
void BuildDemoScene(Scene& scene) {
    SortingLayers::Set({"Background", "Default", "Middle", "Front"});
    ArtLibrary::Get().DrawAll();
    BuildCamera(scene);
    auto& director = scene.CreateObject("Demo Director").AddComponent<DemoDirector>();
    BuildWorld(scene, director);
    BuildInterface(scene, director);
}

} // namespace rimshot
