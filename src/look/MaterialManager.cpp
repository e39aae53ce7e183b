/*
 * Keeps the shared materials, the interface colors and a few global shader values in step with the
 * current color set. At creation the stored index is loaded and its colors are applied at once.
 * After that, ChangeMaterial steps the index and starts a routine that writes the new colors to
 * _ColorExpand, runs _StartTime up frame by frame and finally copies the colors to _Color.
 * GetNextMat steps through the sets with an index of its own, apart from the current one.
 */
#include "look/MaterialManager.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/PostEffects.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <utility>

namespace rimshot {

namespace {

constexpr const char* kExpandFromPos = "_ExpandFromPos";
constexpr const char* kStartTime = "_StartTime";
constexpr const char* kColor = "_Color";
constexpr const char* kColorExpand = "_ColorExpand";
// "_StartTime" while no change is under way.
constexpr float kNoChange = -1.0f;

void SetColor(const std::shared_ptr<Material>& material, const char* property, glm::vec4 color) {
    if (material != nullptr) {
        material->SetColor(property, color);
    }
}

template <class G>
void SetGraphicColor(const Ref<G>& graphic, glm::vec4 color) {
    if (G* found = graphic.Get()) {
        found->color = color;
    }
}

} // namespace

// The coloring at creation and the spread both go through this list, so a material added here
// takes part in both. lineEmitterMat and nextMat are left out because they show the coming set's
// color and are handled separately.
template <class Visit>
void MaterialManager::ForEachSpreadMaterial(const ColorSetScriptableObject& set, Visit&& visit) const {
    visit(playerMat, set.playerColor);
    visit(lowerBlurMat, set.lowerBlurColor);
    visit(upperBlurMat, set.upperBlurColor);
    visit(circleMat, set.dangerousColor);
    visit(subCircleMat, set.playerColor);
    visit(dangerousLowerBlurMat, set.dangerousLowerBlurColor);
    visit(dangerousUpperBlurMat, set.dangerousUpperBlurColor);
    visit(shadowMat, set.shadowColor);
    visit(wireMat, set.playerColor);
    visit(ringEmitterMat, set.ringColor);
    visit(ringMat, set.ringColor);
    visit(comboEmitterMat, set.playerColor);
    visit(dropEmitterMat, set.playerColor);
    visit(backgroundMat, set.backgroundColor);
    visit(diagonalOverlayMat, set.diagonalOverlayColor);
    for (const std::shared_ptr<Material>& grass : grassMats) {
        visit(grass, set.grassColor);
    }
}

void MaterialManager::OnCreate() {
    // Done before the check for sets, so that no change is marked as under way even when there are
    // none.
    ShaderGlobals::SetFloat(kStartTime, kNoChange);
    if (colorSetScriptableObjects.empty()) {
        Log::Error("MaterialManager: no color sets; the world keeps its materials' own colors");
        return;
    }
    LoadColorSetIndex();
    ColorEverything();
    ColorInterface(colorSetScriptableObjects[static_cast<size_t>(colorSetIndex)]);

    postProcessLayer = GetScene().FindObjectOfType<PostProcessLayer>(true);
    StartRoutine(SwitchOffPostProcessing());
}

void MaterialManager::LoadColorSetIndex() {
    const int stored = GetScene().prefs.GetInt(ColorSetIndexPlayerPrefsKey, 0);
    const bool known = stored >= 0 && stored < SetCount();
    // A list shortened since the index was stored starts over at the first set.
    colorSetIndex = known ? stored : 0;
    // With 3 sets and 2 stored, the next line takes set 0. SetCount() must not be 0 here; OnCreate
    // returns earlier in that case.
    nextLineIndex = (colorSetIndex + 1) % SetCount();
}

void MaterialManager::ColorEverything() {
    const ColorSetScriptableObject& current = colorSetScriptableObjects[static_cast<size_t>(colorSetIndex)];
    const ColorSetScriptableObject& coming =
        colorSetScriptableObjects[static_cast<size_t>((colorSetIndex + 1) % SetCount())];
    ForEachSpreadMaterial(current, [](const std::shared_ptr<Material>& material, glm::vec4 color) {
        SetColor(material, kColor, color);
    });
    // The level lines and their effects show the color of the coming change.
    SetColor(lineEmitterMat, kColor, coming.playerColor);
    SetColor(nextMat, kColor, coming.playerColor);
    ShaderGlobals::SetFloat(kStartTime, kNoChange);
}

void MaterialManager::ColorInterface(const ColorSetScriptableObject& set) {
    SetGraphicColor(scoreShadowText, set.scoreShadowColor);
    SetGraphicColor(levelBarImage, set.playerColor);
    SetGraphicColor(currentLevelText, set.levelTextColor);
    SetGraphicColor(nextLevelText, set.levelTextColor);
    SetGraphicColor(endCurrentLevelText, set.levelTextColor);
    SetGraphicColor(endNextLevelText, set.levelTextColor);
    SetGraphicColor(endLevelBarImage, set.playerColor);
}

void MaterialManager::ChangeMaterial(bool isFinish) {
    if (colorSetScriptableObjects.empty()) {
        return;
    }
    colorSetIndex = (colorSetIndex + 1) % SetCount();
    // Only a finished level is remembered: a lost run returns to the set of the last finish.
    if (isFinish) {
        GetScene().prefs.SetInt(ColorSetIndexPlayerPrefsKey, colorSetIndex);
    }
    // Listeners run when ColorSetIndex() already gives the new set but before its spread begins.
    OnMaterialChange.Invoke();
    // A spread still running is stopped first, since two at once would both write _StartTime and
    // the same materials.
    StopAllRoutines();
    StartRoutine(SpreadChange(colorSetScriptableObjects[static_cast<size_t>(colorSetIndex)]));
}

// The set is taken by value so that the routine keeps its own copy across its waits and does not
// depend on the vector's storage.
Routine MaterialManager::SpreadChange(ColorSetScriptableObject set) {
    ShaderGlobals::SetVector(kExpandFromPos, expandFromPos);
    SetColor(lineEmitterMat, kColorExpand, set.playerColor);
    SetColor(lineEmitterMat, kColor, set.playerColor);
    ForEachSpreadMaterial(set, [](const std::shared_ptr<Material>& material, glm::vec4 color) {
        SetColor(material, kColorExpand, color);
    });

    float t = 0.0f;
    // With frames of 0.3 seconds _StartTime goes 0.3, 0.6, 0.9, 1.2. The last value, at or above
    // kSpreadSeconds, stays in place during the settle wait.
    while (t < kSpreadSeconds) {
        t += GetScene().time.deltaTime;
        ShaderGlobals::SetFloat(kStartTime, t);
        co_await NextFrame();
    }
    co_await Seconds(kSettleSeconds);

    // _Color has to hold the new set before _StartTime goes back to −1, or the end of the change
    // would find the old colors still there.
    ForEachSpreadMaterial(set, [](const std::shared_ptr<Material>& material, glm::vec4 color) {
        SetColor(material, kColor, color);
    });
    ColorInterface(set);
    ShaderGlobals::SetFloat(kStartTime, kNoChange);
}

Routine MaterialManager::SwitchOffPostProcessing() {
    co_await Seconds(kPostProcessOffDelay);
    if (PostProcessLayer* layer = postProcessLayer.Get()) {
        layer->SetEnabled(false);
    }
}

std::shared_ptr<Material> MaterialManager::GetNextMat() {
    if (!colorSetScriptableObjects.empty()) {
        // nextLineIndex is public and may lie outside the list, so it is wrapped first: with 4
        // sets, −1 becomes −1 + 4 = 3.
        const int index = ((nextLineIndex % SetCount()) + SetCount()) % SetCount();
        const glm::vec4 color = colorSetScriptableObjects[static_cast<size_t>(index)].playerColor;
        // nextMat serves as a template: it is recolored, then cloned below, so each line gets a
        // material of its own.
        SetColor(nextMat, kColor, color);
        SetColor(nextMat, kColorExpand, color);
        nextLineIndex = (index + 1) % SetCount();
    }
    // Without nextMat the caller still gets a default material, not null.
    return nextMat == nullptr ? std::make_shared<Material>() : nextMat->Clone();
}

} // namespace rimshot
