#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/tween/Tween.h"
#include "progress/PrefsKeys.h"
#include "skins/SkinScriptableObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rimshot {

class MaterialManager;
class Player;
class RectTransform;
class Scene;
class SceneObject;
class SkeletonData;
class SkeletonGraphic;
class UIManager;

// The scene's skin catalogue: builds the skins screen's grid, keeps the locked skins, unlocks them when
// their condition comes true, and dresses the character in the selected one.
class SkinManager : public Component {
public:
    static constexpr std::string_view SelectedSkinIndexPrefsKey = PrefsKeys::SelectedSkinIndex;

    std::vector<SkinScriptableObject> skinAssets;
    Ref<RectTransform> skinGrid;
    std::function<SceneObject&(Scene&)> skinUnlockedPrefab, skinLockedPrefab;
    std::shared_ptr<SkeletonData> shadowAsset;
    Ref<RectTransform> selectionHighlightRect;
    Ref<Player> player;
    Ref<UIManager> uiManager;
    Ref<MaterialManager> materialManager;

    int selectedSkinIndex = 0;
    // Entry 2i is the picture of skin i, entry 2i + 1 its shadow; both empty while skin i is locked.
    std::vector<Ref<SkeletonGraphic>> skinGraphics;
    // The skins still locked, by skin index, with their cells.
    std::map<int, Ref<SceneObject>> lockedSkins;

    // Links itself to the progress store, which asks it to re-check the challenges.
    void OnCreate() override;
    void OnDestroy() override;
    void OnStart() override;

    // Unlocks the first locked skin whose condition is met; true when one was unlocked.
    bool CheckForChallengeComplete(bool showEndPopup);
    // Counts a paid-out rewarded video for the skin and may unlock and select it.
    void RecordVideoAdWatched(const SkinScriptableObject& skinAsset);
    // Turns the skin's locked cell into an unlocked one.
    void UnlockSkin(const SkinScriptableObject& skinAsset);
    // Grows (show) or shrinks the selection highlight on the skins screen.
    void ToggleSelection(bool show);
    // Selects an unlocked skin and dresses the character in it.
    void ChangeSkin(int index);

    // Whether the skin at this index is unlocked (outside the catalogue: false).
    bool IsUnlocked(int index) const;

private:
    void BuildGrid();
    void BuildCell(int index);
    void BuildPictures(int index, SceneObject& cell);
    SkeletonGraphic& AddPicture(SceneObject& cell, std::shared_ptr<SkeletonData> data, const char* name);
    void GiveSpawnAnimation(SceneObject& cell) const;
    void SizeHighlightToCells();
    void ShowRatingDialogOnce();
    std::string CurrentIdleAnimation() const;
    // The picture (part 0) or the shadow (part 1) of a skin; null while it is locked.
    SkeletonGraphic* Graphic(int index, int part) const;
    SkeletonGraphic* Picture(int index) const { return Graphic(index, 0); }
    SkeletonGraphic* Shadow(int index) const { return Graphic(index, 1); }
    void PlaceHighlightAtSelection();
    int IndexOf(const SkinScriptableObject& skinAsset) const;
    Routine SelectNextFrame(int index);

    Tween highlightScale;
    Tween highlightMove;
};

} // namespace rimshot
