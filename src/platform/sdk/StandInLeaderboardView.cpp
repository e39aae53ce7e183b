/*
 * Turns one snapshot of scores into a tree of UI objects, then lets that tree close itself. Build
 * makes the root with its canvas and view component, lays the title, notes and rows on bands
 * measured from the top edge, and hooks the close button to Close. The small Make helpers place
 * and fill the elements and keep no state. The back key reaches the same Close through a
 * subscription held while the view is enabled.
 */
#include "platform/sdk/StandInLeaderboardView.h"

#include "platform/core/Scene.h"
#include "platform/sdk/StandInSdks.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiElement.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

#include <algorithm>
#include <string>
#include <utility>

namespace rimshot {

namespace {

constexpr glm::vec4 kBackdropColor{0.07f, 0.08f, 0.11f, 1.0f};
constexpr glm::vec4 kInkColor{0.95f, 0.95f, 0.97f, 1.0f};
constexpr glm::vec4 kNoteColor{0.62f, 0.65f, 0.72f, 1.0f};
constexpr glm::vec4 kOwnRowColor{0.2f, 0.48f, 0.95f, 0.35f};
constexpr glm::vec4 kCloseColor{0.2f, 0.48f, 0.95f, 1.0f};
// Offsets count upwards, so lower rows are more negative: the row at index 2 starts at -460 - 2 *
// 110 = -680, and the tenth ends at -1560.
constexpr float kFirstRowTop = -460.0f;
constexpr float kRowHeight = 110.0f;
constexpr float kSideInset = 90.0f;

RectTransform& RectOf(SceneObject& object) {
    return *object.GetComponent<RectTransform>();
}

// A line across the parent, its top `top` below the parent's top.
SceneObject& MakeBand(Scene& scene, std::string name, Transform& parent, float top, float height) {
    SceneObject& band = MakeUiElement(scene, std::move(name), parent);
    RectTransform& rect = RectOf(band);
    // With the pivot on the top edge, `top` places the band's upper edge whatever its height; the
    // anchors span the parent and the size takes 90 off each side, 180 in all.
    rect.SetPivot({0.5f, 1.0f});
    rect.SetPlacement({0, 1}, {1, 1}, {0, top}, {-2 * kSideInset, height});
    return band;
}

// A text filling the horizontal span [from, to] (fractions) of its parent.
UiText& MakeText(Scene& scene, std::string name, Transform& parent, std::string text, float fontSize,
                 glm::vec4 color, TextAlign align = TextAlign::Center, float from = 0.0f, float to = 1.0f) {
    SceneObject& object = MakeUiElement(scene, std::move(name), parent);
    RectOf(object).SetPlacement({from, 0}, {to, 1}, {0, 0}, {0, 0});
    UiText& shown = object.AddComponent<UiText>();
    shown.text = std::move(text);
    shown.fontSize = fontSize;
    shown.color = color;
    shown.align = align;
    return shown;
}

// The rank is the position in the list, so equal scores still get different ranks.
void MakeRow(Scene& scene, Transform& parent, size_t index, const LeaderboardEntry& entry, bool own) {
    SceneObject& row = MakeBand(scene, "Row " + std::to_string(index + 1), parent,
                                kFirstRowTop - kRowHeight * static_cast<float>(index), kRowHeight);
    if (own) {
        row.AddComponent<UiImage>().color = kOwnRowColor;
    }
    const std::string name = own ? entry.userName + " (you)" : entry.userName;
    MakeText(scene, "Rank", row.transform, std::to_string(index + 1) + ".", 52.0f, kInkColor, TextAlign::Left,
             0.04f, 0.16f);
    MakeText(scene, "Name", row.transform, name, 52.0f, kInkColor, TextAlign::Left, 0.16f, 0.7f);
    MakeText(scene, "Score", row.transform, std::to_string(entry.score), 52.0f, kInkColor, TextAlign::Right,
             0.7f, 0.96f);
}

void MakeEntries(Scene& scene, Transform& root, const LeaderboardViewContent& content) {
    // An unreadable file takes precedence over the entries, so a failed read is not shown as an
    // empty board.
    if (!content.readable || content.entries.empty()) {
        SceneObject& band = MakeBand(scene, "Empty", root, kFirstRowTop, kRowHeight);
        MakeText(scene, "Text", band.transform,
                 content.readable ? "No scores yet" : "The scores could not be read", 52.0f, kNoteColor);
        return;
    }
    // Of 14 entries the first 10 are listed; a local player in twelfth place gets no row.
    const size_t shown = std::min(content.entries.size(), StandInLeaderboardView::kShownEntries);
    for (size_t i = 0; i < shown; ++i) {
        const LeaderboardEntry& entry = content.entries[i];
        // Matched by id, so another player with the same name is not marked.
        MakeRow(scene, root, i, entry, entry.userId == content.localUserId);
    }
}

// The object carries both the name and the Button, because FindStandInLeaderboardClose takes the
// Button from the object it finds by name.
Button& MakeCloseControl(Scene& scene, Transform& root) {
    SceneObject& object = MakeUiElement(scene, std::string(kStandInLeaderboardCloseName), root);
    RectTransform& rect = RectOf(object);
    rect.SetPivot({0.5f, 0.0f});
    rect.SetPlacement({0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 140.0f}, {480.0f, 140.0f});
    object.AddComponent<UiImage>().color = kCloseColor;
    Button& button = object.AddComponent<Button>();
    MakeText(scene, "Label", object.transform, "Close", 56.0f, kInkColor);
    return button;
}

} // namespace

// The content is read while building and not kept: scores that change later need a new view.
StandInLeaderboardView& StandInLeaderboardView::Build(Scene& scene, Transform& parent,
                                                      const LeaderboardViewContent& content) {
    SceneObject& built = scene.Instantiate([&](Scene& s) -> SceneObject& {
        SceneObject& root = s.CreateObject("Stand-in Leaderboard", &parent);
        root.AddComponent<RectTransform>();
        Canvas& canvas = root.AddComponent<Canvas>();
        canvas.sortOrder = kSortOrder;
        canvas.modal = true;
        StandInLeaderboardView& view = root.AddComponent<StandInLeaderboardView>();

        SceneObject& backdrop = MakeUiElement(s, "Backdrop", root.transform);
        RectOf(backdrop).SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
        backdrop.AddComponent<UiImage>().color = kBackdropColor;

        MakeText(s, "Title", MakeBand(s, "Title Band", root.transform, -150.0f, 130.0f).transform,
                 "Leaderboard", 88.0f, kInkColor);
        const std::string id = content.leaderboardId.empty() ? "(no id)" : content.leaderboardId;
        MakeText(s, "Note", MakeBand(s, "Note Band", root.transform, -290.0f, 60.0f).transform,
                 "Local stand-in: the scores are kept on this device", 38.0f, kNoteColor);
        MakeText(s, "Id", MakeBand(s, "Id Band", root.transform, -350.0f, 60.0f).transform,
                 "Leaderboard " + id, 38.0f, kNoteColor);
        MakeEntries(s, root.transform, content);
        MakeCloseControl(s, root.transform).OnClick.Add(&view, &StandInLeaderboardView::Close);
        return root;
    });
    return *built.GetComponent<StandInLeaderboardView>();
}

bool StandInLeaderboardView::IsShown() const {
    return Owner().ActiveSelf() && !IsDestroyRequested() && !Owner().IsDestroyRequested();
}

void StandInLeaderboardView::Close() {
    if (!IsShown()) {
        return;
    }
    // Deactivating first makes IsShown false at once, so a second Close, say from a tap and the
    // back key in one frame, returns early.
    Owner().SetActive(false);
    GetScene().Destroy(Owner());
}

void StandInLeaderboardView::OnEnable() {
    // Build adds the canvas before this component, so it can be found here when the view is
    // enabled.
    if (Canvas* canvas = GetComponent<Canvas>()) {
        canvas->OnBackKey.Add(this, &StandInLeaderboardView::Close);
    }
}

// Undoes OnEnable's subscription; otherwise a hidden view could still answer the back key, and
// enabling it again would add the handler twice.
void StandInLeaderboardView::OnDisable() {
    if (Canvas* canvas = GetComponent<Canvas>()) {
        canvas->OnBackKey.Remove(this, &StandInLeaderboardView::Close);
    }
}

} // namespace rimshot
