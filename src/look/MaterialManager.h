#pragma once

#include "look/ColorSetScriptableObject.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/render/Material.h"
#include "progress/PrefsKeys.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string_view>
#include <vector>

namespace rimshot {

class PostProcessLayer;
class UiImage;
class UiText;

// Owns the color sets, the index of the current one and the shared materials the world is drawn with;
// moves the world to the next set, spreading from where a level line broke.
class MaterialManager : public Component {
public:
    static constexpr std::string_view ColorSetIndexPlayerPrefsKey = PrefsKeys::ColorSetIndex;
    // Game seconds the new colors take to spread, and how long they are held before they settle.
    static constexpr float kSpreadSeconds = 1.0f;
    static constexpr float kSettleSeconds = 1.0f;
    // Game seconds after creation before the post effects are switched off.
    static constexpr float kPostProcessOffDelay = 2.0f;

    std::vector<ColorSetScriptableObject> colorSetScriptableObjects; // used in a cycle
    int nextLineIndex = 1; // the set whose player color the next level line takes

    std::shared_ptr<Material> ringEmitterMat = MakeSpread("Ring Emitter");
    std::shared_ptr<Material> ringMat = MakeSpread("Ring");
    std::shared_ptr<Material> comboEmitterMat = MakeSpread("Combo Emitter");
    std::shared_ptr<Material> dropEmitterMat = MakeSpread("Drop Emitter");
    std::shared_ptr<Material> lineEmitterMat = MakeSpread("Line Emitter");
    std::shared_ptr<Material> backgroundMat = MakeSpread("Background");
    std::shared_ptr<Material> playerMat = MakeSpread("Player");
    std::shared_ptr<Material> circleMat = MakeSpread("Circle");
    std::shared_ptr<Material> subCircleMat = MakeSpread("Sub Circle");
    std::shared_ptr<Material> nextMat = std::make_shared<Material>("Sprite", "Next");
    std::shared_ptr<Material> wireMat = MakeSpread("Wire");
    std::shared_ptr<Material> shadowMat = MakeSpread("Shadow");
    std::shared_ptr<Material> lowerBlurMat = MakeSpread("Lower Blur");
    std::shared_ptr<Material> upperBlurMat = MakeSpread("Upper Blur");
    std::shared_ptr<Material> dangerousLowerBlurMat = MakeSpread("Dangerous Lower Blur");
    std::shared_ptr<Material> dangerousUpperBlurMat = MakeSpread("Dangerous Upper Blur");
    std::shared_ptr<Material> diagonalOverlayMat = MakeSpread("Diagonal Overlay");
    std::vector<std::shared_ptr<Material>> grassMats;

    Ref<UiText> scoreShadowText;
    Ref<UiImage> levelBarImage;
    Ref<UiText> currentLevelText;
    Ref<UiText> nextLevelText;
    Ref<UiText> endCurrentLevelText;
    Ref<UiText> endNextLevelText;
    Ref<UiImage> endLevelBarImage;
    Ref<PostProcessLayer> postProcessLayer; // found at creation

    // Raised when the current set changes.
    Event<> OnMaterialChange;
    // World point (x, y, 0, 0) from which the next change spreads; set by the level line that breaks.
    static inline glm::vec4 expandFromPos{0.0f};

    // Index of the current color set.
    int ColorSetIndex() const { return colorSetIndex; }

    void OnCreate() override;

    // Moves to the next set and spreads it; a finish line also stores the new index.
    void ChangeMaterial(bool isFinish);
    // A new material for a level line in the player color of the set at nextLineIndex, then advances it.
    std::shared_ptr<Material> GetNextMat();

private:
    static std::shared_ptr<Material> MakeSpread(const char* name) {
        return std::make_shared<Material>("Spread", name);
    }

    void LoadColorSetIndex();
    void ColorEverything();
    void ColorInterface(const ColorSetScriptableObject& set);
    // Every material with the color it takes from a set, as (material, color) pairs.
    template <class Visit>
    void ForEachSpreadMaterial(const ColorSetScriptableObject& set, Visit&& visit) const;
    Routine SpreadChange(ColorSetScriptableObject set);
    Routine SwitchOffPostProcessing();
    int SetCount() const { return static_cast<int>(colorSetScriptableObjects.size()); }

    int colorSetIndex = 0;
};

} // namespace rimshot
