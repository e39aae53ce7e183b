/*
 * Builds the skin grid, tracks which skins are locked and applies the chosen one to the player.
 * OnStart restores the saved choice and builds a cell per skin; a skin whose challenge is unmet
 * goes into lockedSkins, the others get a picture and a shadow in skinGraphics. Progress checks
 * and watched videos lead to UnlockSkin, which swaps a locked cell for an unlocked one, and
 * ChangeSkin then moves the highlight, animation, preference and player together. The catalogue
 * index ties all these tables together, while the progress record is keyed by skin id.
 */
#include "skins/SkinManager.h"

#include "field/Player.h"
#include "look/AnimationCurves.h"
#include "look/MaterialManager.h"
#include "look/SpawnAnimation.h"
#include "platform/anim/SkeletonGraphic.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/InterfaceTweens.h"
#include "platform/ui/RectTransform.h"
#include "progress/ProgressManager.h"
#include "screens/ReferenceManager.h"
#include "screens/UIManager.h"

#include <algorithm>

namespace rimshot {

namespace {

constexpr int kTrack = 0;
constexpr float kPictureScale = 0.8f;
constexpr float kCellSpawnSeconds = 0.5f;
constexpr float kHighlightMoveSeconds = 0.3f;
constexpr float kHighlightToggleSeconds = 0.5f;
constexpr float kHighlightShownScale = 1.5f;
// More announced unlocks than this bring the one-time rating dialog.
constexpr int kUnlocksBeforeRating = 2;
constexpr const char* kNotificationName = "Notification";

// Moves an element to a world position; the layout keeps it there through its anchored position.
void PlaceAt(RectTransform& rect, glm::vec3 position) {
    // The world move is measured as a change in local position and added to the anchored one. If
    // the local x goes from 10 to 40, an anchored x of 5 becomes 35.
    Transform& transform = rect.GetTransform();
    const glm::vec3 before = transform.LocalPosition();
    transform.SetPosition(position);
    rect.SetAnchoredPosition(rect.AnchoredPosition() + glm::vec2(transform.LocalPosition() - before));
}

SceneObject* NotificationOf(const SceneObject& cell) {
    // Looks at direct children only and returns the first match, or null when the cell has none.
    for (Transform* child : cell.transform.Children()) {
        if (child->Owner().name == kNotificationName) {
            return &child->Owner();
        }
    }
    return nullptr;
}

void StopLooping(SkeletonGraphic* picture) {
    if (picture == nullptr) {
        return;
    }
    // Only the loop flag is cleared; the entry stays on its track. A null picture, as for a locked
    // skin, or an empty track is accepted.
    if (AnimationEntry* current = picture->state.GetCurrent(kTrack)) {
        current->loop = false;
    }
}

} // namespace

int SkinScriptableObject::GetChallengeCurrentProgress() const {
    const ProgressData& record = ProgressManager::ProgressData();
    // Each challenge type reads one figure of the progress record. None counts as 0, so such a
    // challenge is met only by a count of 0 or less.
    switch (challenge.challengeType) {
    case Challenges::None:
        return 0;
    case Challenges::ScoreInOneGame:
        return record.MaxScore;
    case Challenges::GameStartCount:
        return record.AccumulativeGameStarts;
    case Challenges::Wires:
        return record.AccumulativeWires;
    case Challenges::Level:
        return record.MaxLevel;
    case Challenges::ConsecutivePlayDays:
        return record.MaxConsecutivePlayDays;
    case Challenges::ResetCount:
        return record.ResetCount;
    }
    return 0;
}

bool SkinScriptableObject::IsChallengeCompleted() const {
    // Either route is enough: the challenge figure or the watched videos. With a count of 50 and 3
    // required videos, a figure of 20 and 2 videos leave the skin locked, and the third video
    // completes it.
    if (GetChallengeCurrentProgress() >= challenge.count) {
        return true;
    }
    const auto& watched = ProgressManager::ProgressData().skinVideosWatched;
    const auto found = watched.find(id);
    // An id without a record counts as 0 videos; the lookup uses find so that asking adds no
    // entry.
    return (found == watched.end() ? 0 : found->second) >= requiredRewardedVideoCount;
}

void SkinManager::OnCreate() {
    ProgressManager::skinManager = this;
}

void SkinManager::OnDestroy() {
    // Another manager may have registered itself since, and its registration must survive this
    // one's destruction.
    if (ProgressManager::skinManager.Get() == this) {
        ProgressManager::skinManager = nullptr;
    }
}

void SkinManager::OnStart() {
    // Two entries for each skin, sized before BuildGrid because BuildPictures writes to them by
    // index. Entries of locked skins stay null.
    skinGraphics.assign(2 * skinAssets.size(), Ref<SkeletonGraphic>());
    selectedSkinIndex = GetScene().prefs.GetInt(SelectedSkinIndexPrefsKey, 0);
    // An edited or outdated value that names no skin falls back to the default skin.
    if (selectedSkinIndex < 0 || selectedSkinIndex >= static_cast<int>(skinAssets.size())) {
        selectedSkinIndex = 0;
    }
    BuildGrid();
    ShowRatingDialogOnce();
}

void SkinManager::BuildGrid() {
    ProgressData& record = ProgressManager::ProgressData();
    SizeHighlightToCells();
    for (int i = 0; i < static_cast<int>(skinAssets.size()); ++i) {
        const int id = skinAssets[i].id;
        // Existing records are kept; a skin new to the record starts with no videos and its
        // notification on. This comes before BuildCell, which reads the notification flag.
        record.skinVideosWatched.try_emplace(id, 0);
        record.skinNotifications.try_emplace(id, true);
        BuildCell(i);
        // Runs after BuildCell, since IsUnlocked relies on the cell having been entered in
        // lockedSkins. If saved skin 3 is still locked, skin 0 is selected instead; its cell was
        // built earlier in the loop, and no later index matches again.
        if (i == selectedSkinIndex) {
            ChangeSkin(IsUnlocked(i) ? i : 0);
        }
    }
}

void SkinManager::BuildCell(int index) {
    const bool unlocked = skinAssets[index].IsChallengeCompleted();
    const auto& prefab = unlocked ? skinUnlockedPrefab : skinLockedPrefab;
    RectTransform* grid = skinGrid.Get();
    SceneObject* cell = nullptr;
    if (grid != nullptr && prefab) {
        cell = &GetScene().Instantiate(prefab);
        cell->transform.SetParent(&grid->GetTransform(), false);
    }
    if (unlocked) {
        if (cell == nullptr) {
            return;
        }
        BuildPictures(index, *cell);
        if (ProgressManager::ProgressData().skinNotifications[skinAssets[index].id]) {
            if (SceneObject* notification = NotificationOf(*cell)) {
                notification->SetActive(true);
                // The pictures were just added behind it in the child list, so the notification is
                // moved to the end again.
                notification->transform.SetAsLastSibling();
            }
        }
    } else {
        // Without a grid the skin is still tracked, so it unlocks all the same.
        lockedSkins[index] = cell;
        if (cell != nullptr) {
            if (Button* button = cell->GetComponentInChildren<Button>(true)) {
                const Ref<SkinManager> self(this);
                // The handler keeps a Ref and the index, and looks up the manager, its UI and the
                // skin at the click, so it does nothing once either object is gone.
                button->OnClick.Add([self, index] {
                    SkinManager* skins = self.Get();
                    UIManager* ui = skins != nullptr ? skins->uiManager.Get() : nullptr;
                    if (ui != nullptr) {
                        ui->TurnOnChallengePanel(skins->skinAssets[index]);
                    }
                });
            }
        }
    }
    if (cell != nullptr) {
        // The cell starts invisible and gets its animation here, but nothing in BuildGrid plays
        // it; UnlockSkin starts its own cell's.
        cell->transform.SetLocalScale(glm::vec3(0.0f));
        GiveSpawnAnimation(*cell);
    }
}

void SkinManager::GiveSpawnAnimation(SceneObject& cell) const {
    auto& spawn = cell.AddComponent<SpawnAnimation>();
    spawn.duration = kCellSpawnSeconds;
    spawn.animationCurve = AnimationCurves::GetSpawnAnimationCurve();
    spawn.reverseAnimationCurve = AnimationCurves::GetDespawnAnimationCurve();
}

SkeletonGraphic& SkinManager::AddPicture(SceneObject& cell, std::shared_ptr<SkeletonData> data,
                                         const char* name) {
    SceneObject& object = GetScene().CreateObject(name, &cell.transform);
    auto& rect = object.AddComponent<RectTransform>();
    const GridLayout* layout = skinGrid ? skinGrid->GetComponent<GridLayout>() : nullptr;
    // Without a grid layout the picture falls back to 100 by 100 units.
    const glm::vec2 cellSize = layout != nullptr ? layout->cellSize : glm::vec2(100.0f);
    rect.SetPlacement(glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.0f), cellSize);
    object.transform.SetLocalPosition(glm::vec3(0.0f));
    object.transform.SetLocalScale(glm::vec3(kPictureScale));
    // No material of its own: the skeleton data's first one is drawn.
    auto& picture = object.AddComponent<SkeletonGraphic>(std::move(data));
    picture.size = cellSize;
    // Starts the idle once without looping; ChangeSkin is what makes the selected skin's picture
    // and shadow loop.
    picture.state.SetAnimation(kTrack, CurrentIdleAnimation(), false);
    return picture;
}

void SkinManager::BuildPictures(int index, SceneObject& cell) {
    // The shadow is created first so that it precedes the picture among the cell's children.
    SkeletonGraphic& shadow = AddPicture(cell, shadowAsset, "Shadow");
    SkeletonGraphic& picture = AddPicture(cell, skinAssets[index].skeletonAsset, "UnlockedSkin");
    // The picture takes the even entry and the shadow the odd one: skin 3 uses entries 6 and 7.
    // Graphic reads them back by the same rule, with part 0 or 1.
    skinGraphics[2 * index + 1] = &shadow;
    skinGraphics[2 * index] = &picture;
    picture.raycastTarget = true;
    const Ref<SkinManager> self(this);
    picture.Owner().AddComponent<Button>().OnClick.Add([self, index] {
        if (SkinManager* skins = self.Get()) {
            skins->ChangeSkin(index);
        }
    });
}

void SkinManager::SizeHighlightToCells() {
    RectTransform* highlight = selectionHighlightRect.Get();
    const GridLayout* layout = skinGrid ? skinGrid->GetComponent<GridLayout>() : nullptr;
    if (highlight == nullptr || layout == nullptr) {
        return;
    }
    std::vector<RectTransform*> rects;
    highlight->Owner().GetComponentsInChildren(rects, true);
    for (RectTransform* rect : rects) {
        // The highlight's rects take the same cell size that AddPicture gives the pictures.
        rect->SetSizeDelta(layout->cellSize);
    }
}

void SkinManager::ShowRatingDialogOnce() {
    Prefs& prefs = GetScene().prefs;
    const bool due = prefs.GetInt(PrefsKeys::RateUsShouldBeShown, PrefsKeys::RateUsShouldBeShownDefault) == 1;
    // The count must exceed the limit: with 2 unlocks nothing happens, with 3 the dialog is due.
    // CheckForChallengeComplete raises this count only for unlocks announced with the end popup.
    if (!due || prefs.GetInt(PrefsKeys::IngameOpenedSkinsCount, 0) <= kUnlocksBeforeRating) {
        return;
    }
    if (ReferenceManager* references = ReferenceManager::instance.Get()) {
        references->RateUsDialog().Show(GetScene());
    }
    prefs.SetInt(PrefsKeys::RateUsShouldBeShown, 0);
}

std::string SkinManager::CurrentIdleAnimation() const {
    const MaterialManager* materials = materialManager.Get();
    const int set = materials != nullptr ? materials->ColorSetIndex() : 0;
    // Color sets count from 0 but animation names from 1, so set 2 gives "3" followed by
    // Player::kIdle. Without a material manager the first set is used.
    return std::to_string(set + 1).append(Player::kIdle);
}

SkeletonGraphic* SkinManager::Graphic(int index, int part) const {
    const size_t entry = 2 * static_cast<size_t>(index) + static_cast<size_t>(part);
    // A negative index is rejected before the entry is used, since the cast would have wrapped it
    // to a huge value. The result is also null for a skin without pictures.
    return index >= 0 && entry < skinGraphics.size() ? skinGraphics[entry].Get() : nullptr;
}

bool SkinManager::IsUnlocked(int index) const {
    // Whatever is not in lockedSkins counts as unlocked, so the answer holds only for skins
    // BuildCell has already handled.
    return index >= 0 && index < static_cast<int>(skinAssets.size()) && !lockedSkins.contains(index);
}

int SkinManager::IndexOf(const SkinScriptableObject& skinAsset) const {
    for (size_t i = 0; i < skinAssets.size(); ++i) {
        // Skins are matched by id, not by address, because callers may pass a copy, as AdsManager
        // keeps for a pending video.
        if (skinAssets[i].id == skinAsset.id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SkinManager::ChangeSkin(int index) {
    if (index < 0 || index >= static_cast<int>(skinAssets.size())) {
        return;
    }
    // The old skin's loops must be stopped before selectedSkinIndex changes, or they could no
    // longer be found. Choosing the same skin again stops its loops and starts them anew below.
    StopLooping(Picture(selectedSkinIndex));
    StopLooping(Shadow(selectedSkinIndex));
    selectedSkinIndex = index;
    SkeletonGraphic* picture = Picture(index);
    RectTransform* highlight = selectionHighlightRect.Get();
    if (picture != nullptr && highlight != nullptr) {
        // Ends a move still under way, so that two tweens do not pull the highlight to different
        // cells.
        highlightMove.Kill();
        highlightMove = PositionTo(*highlight, picture->GetTransform().Position(), kHighlightMoveSeconds);
    }
    const std::string idle = CurrentIdleAnimation();
    if (picture != nullptr) {
        picture->state.SetAnimation(kTrack, idle, true);
        if (SkeletonGraphic* shadow = Shadow(index)) {
            shadow->state.SetAnimation(kTrack, idle, true);
        }
    }
    GetScene().prefs.SetInt(SelectedSkinIndexPrefsKey, index);
    if (Player* character = player.Get()) {
        character->ChangeSkin(skinAssets[index].skeletonAsset);
    }
    // Selecting a skin marks it as seen, so later grids leave its notification as the prefab has
    // it. This happens even when the skin has no picture.
    ProgressManager::ProgressData().skinNotifications[skinAssets[index].id] = false;
    if (picture != nullptr) {
        // The picture's parent is the grid cell, which also holds the notification.
        if (SceneObject* notification = NotificationOf(picture->Owner().transform.Parent()->Owner())) {
            notification->SetActive(false);
        }
    }
}

bool SkinManager::CheckForChallengeComplete(bool showEndPopup) {
    for (const auto& [index, cell] : lockedSkins) {
        SkinScriptableObject& skin = skinAssets[index];
        if (!skin.IsChallengeCompleted()) {
            continue;
        }
        UnlockSkin(skin);
        if (showEndPopup) {
            if (UIManager* ui = uiManager.Get()) {
                ui->SetupEndPopup(skin);
            }
            Prefs& prefs = GetScene().prefs;
            prefs.SetInt(PrefsKeys::IngameOpenedSkinsCount,
                         prefs.GetInt(PrefsKeys::IngameOpenedSkinsCount, 0) + 1);
        }
        // At most one skin is unlocked per call. UnlockSkin has erased the entry this loop stands
        // on, so the loop must not go on; a second completed skin waits for the next call.
        return true;
    }
    return false;
}

void SkinManager::UnlockSkin(const SkinScriptableObject& skinAsset) {
    // The skin's place in the catalogue is its place in the grid once destroyed cells are gone; a cell
    // destroyed this frame still stands among the grid's children, so its place there would mislead.
    const int index = IndexOf(skinAsset);
    const auto locked = lockedSkins.find(index);
    if (locked == lockedSkins.end()) {
        return;
    }
    SceneObject* oldCell = locked->second.Get();
    // The cell is read before the entry goes, and the entry goes before the checks below, so the
    // skin counts as unlocked even when there is no cell or grid to update.
    lockedSkins.erase(locked);
    RectTransform* grid = skinGrid.Get();
    if (oldCell == nullptr || grid == nullptr || !skinUnlockedPrefab) {
        return;
    }
    SceneObject& cell = GetScene().Instantiate(skinUnlockedPrefab);
    cell.transform.SetParent(&grid->GetTransform(), false);
    BuildPictures(index, cell);
    cell.transform.SetLocalScale(glm::vec3(0.0f));
    GiveSpawnAnimation(cell);
    // Straight before the cell it replaces, which goes at the end of the frame.
    const auto& children = grid->GetTransform().Children();
    const auto oldPlace = std::find(children.begin(), children.end(), &oldCell->transform);
    // The new cell was appended last. If the old one stands at place 2 of 5, the new cell moves
    // from 5 to 2 and pushes the old one to 3 until it is destroyed.
    cell.transform.SetSiblingIndex(static_cast<int>(oldPlace - children.begin()));
    GetScene().Destroy(*oldCell);
    cell.GetComponent<SpawnAnimation>()->Animate();
}

void SkinManager::RecordVideoAdWatched(const SkinScriptableObject& skinAsset) {
    const int index = IndexOf(skinAsset);
    if (index < 0) {
        return;
    }
    int& watched = ProgressManager::ProgressData().skinVideosWatched[skinAsset.id];
    ++watched;
    // The count is saved before the unlock check, so a video that does not yet complete the skin
    // is kept too.
    ProgressManager::Save();
    // Passing false leaves out the end popup and the count towards the rating dialog.
    if (!CheckForChallengeComplete(false)) {
        return;
    }
    if (UIManager* ui = uiManager.Get()) {
        ui->TurnOffChallengePanel();
    }
    StartRoutine(SelectNextFrame(index));
}

Routine SkinManager::SelectNextFrame(int index) {
    // The new cell and its pictures exist by then, and the challenge panel has begun to close.
    co_await NextFrame();
    // Another skin may have been the one unlocked; the watched one is selected only once it is unlocked.
    if (IsUnlocked(index)) {
        ChangeSkin(index);
    }
}

void SkinManager::PlaceHighlightAtSelection() {
    SkeletonGraphic* picture = Picture(selectedSkinIndex);
    if (RectTransform* highlight = selectionHighlightRect.Get(); highlight != nullptr && picture != nullptr) {
        PlaceAt(*highlight, picture->GetTransform().Position());
    }
}

void SkinManager::ToggleSelection(bool show) {
    RectTransform* highlight = selectionHighlightRect.Get();
    if (highlight == nullptr) {
        return;
    }
    // Puts the highlight on the selected picture before it scales, so that it does not grow at an
    // old position.
    PlaceHighlightAtSelection();
    highlightScale.Kill();
    const glm::vec3 scale(show ? kHighlightShownScale : 0.0f);
    highlightScale = LocalScaleTo(*highlight, scale, kHighlightToggleSeconds);
    highlightScale.SetEase(show ? AnimationCurves::GetSpawnAnimationCurve()
                                : AnimationCurves::GetDespawnAnimationCurve());
    // The tween's update handler holds a Ref, so updates after the manager is gone do nothing.
    const Ref<SkinManager> self(this);
    // The grid may still be moving while the highlight grows.
    highlightScale.OnUpdate([self] {
        if (SkinManager* skins = self.Get()) {
            skins->PlaceHighlightAtSelection();
        }
    });
}

} // namespace rimshot
