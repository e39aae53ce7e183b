/*
 * Keeps the state of one heart in the halves it points to, and builds the object that carries
 * them. The heart stores no count of its own: each question or change walks the slots and looks at
 * whether a half is active and whether it is empty. Halves are built hidden, so SetLivesActive has
 * to run before damage or healing can have an effect.
 */
#include "field/Heart.h"

#include "field/Life.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"

#include <algorithm>

namespace rimshot {

namespace {

// A half counts only while its own object is active: the row may sit under a hidden canvas.
bool IsShown(const Life& life) {
    return life.Owner().ActiveSelf();
}

bool IsShownAndFull(const Ref<Life>& slot) {
    const Life* life = slot.Get();
    return life != nullptr && IsShown(*life) && !life->IsEmpty();
}

} // namespace

void Heart::SetLivesActive(int count) {
    // A negative count shows nothing new, and a count of 5 shows both halves.
    const int shown = std::clamp(count, 0, MaxLivesInHeart);
    for (int i = 0; i < shown; ++i) {
        if (Life* life = lives[static_cast<size_t>(i)].Get()) {
            life->Owner().SetActive(true);
        }
    }
}

void Heart::TakeDamage() {
    for (auto slot = lives.rbegin(); slot != lives.rend(); ++slot) {
        if (IsShownAndFull(*slot)) {
            (*slot)->SetEmpty();
            return;
        }
    }
}

bool Heart::HasLife() const {
    return std::any_of(lives.begin(), lives.end(), IsShownAndFull);
}

// Unlike HasLife, this ignores whether a half is active: a hidden empty half makes the heart not
// full, while a heart with two unset slots counts as full.
bool Heart::IsFull() const {
    return std::none_of(lives.begin(), lives.end(), [](const Ref<Life>& slot) {
        const Life* life = slot.Get();
        return life != nullptr && life->IsEmpty();
    });
}

void Heart::RestoreLife() {
    for (const Ref<Life>& slot : lives) {
        Life* life = slot.Get();
        if (life == nullptr) {
            continue;
        }
        // Halves are shown from the first slot on, so a hidden one ends the search; skipping it
        // instead would let healing reach past the shown halves.
        if (!IsShown(*life)) {
            return;
        }
        if (life->IsEmpty()) {
            life->SetFull();
            return;
        }
    }
}

namespace {

// One half: an image stretched over the heart's rect, inactive and full.
Life& BuildHalf(Scene& scene, Transform& heart, const char* name, std::shared_ptr<Sprite> sprite) {
    SceneObject& half = scene.CreateObject(name, &heart);
    half.AddComponent<RectTransform>().SetPlacement({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    UiImage& image = half.AddComponent<UiImage>();
    image.sprite = std::move(sprite);
    image.preserveAspect = true;
    image.raycastTarget = false;
    Life& life = half.AddComponent<Life>();
    life.image = &image;
    half.SetActive(false);
    return life;
}

} // namespace

SceneObject& HeartTemplate::Build(Scene& scene) const {
    SceneObject& root = scene.CreateObject("Heart");
    root.AddComponent<RectTransform>().SetSizeDelta({size, size});
    Heart& heart = root.AddComponent<Heart>();
    // Slot order decides the order of loss: TakeDamage walks from the back, so the right half
    // empties before the left.
    heart.lives[0] = &BuildHalf(scene, root.transform, "Left Life", leftHalfSprite);
    heart.lives[1] = &BuildHalf(scene, root.transform, "Right Life", rightHalfSprite);
    return root;
}

} // namespace rimshot
