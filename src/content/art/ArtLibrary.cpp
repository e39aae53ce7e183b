/*
 * Keeps one sprite per name, drawn on demand or ahead of time by several threads. One index ties
 * the table of drawing functions, the list of names and the sprite slots together. Sprite and
 * DrawAll first wait for any background drawing, so the calling thread does not touch a slot while
 * a helper may be writing it.
 */
#include "content/art/ArtLibrary.h"

#include "content/art/ArtSprites.h"
#include "platform/core/Log.h"
#include "platform/core/Threads.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <string>
#include <thread>

namespace rimshot {

namespace {

// A plain function pointer keeps the table constexpr; the combo ring lambdas convert to it because
// they capture nothing.
struct ArtEntry {
    std::string_view name;
    std::shared_ptr<Sprite> (*make)();
};

constexpr std::array<ArtEntry, 37> entries{{
    {"circle", MakeCircleSprite},
    {"blur", MakeBlurSprite},
    {"ring", MakeRingSprite},
    {"spike", MakeSpikeSprite},
    {"heart", MakeHeartSprite},
    {"heartLeft", MakeHeartLeftSprite},
    {"heartRight", MakeHeartRightSprite},
    {"roundedBar", MakeRoundedBarSprite},
    {"selectionFrame", MakeSelectionFrameSprite},
    {"lineFragment", MakeLineFragmentSprite},
    {"grass", MakeGrassSprite},
    {"tutorialHand", MakeTutorialHandSprite},
    {"iconPlay", MakePlayIcon},
    {"iconRestart", MakeRestartIcon},
    {"iconSoundOn", MakeSoundOnIcon},
    {"iconSoundOff", MakeSoundOffIcon},
    {"iconVibrationOn", MakeVibrationOnIcon},
    {"iconVibrationOff", MakeVibrationOffIcon},
    {"iconSettings", MakeSettingsIcon},
    {"iconSocial", MakeSocialIcon},
    {"iconSkins", MakeSkinsIcon},
    {"iconLeaderboard", MakeLeaderboardIcon},
    {"iconRate", MakeRateIcon},
    {"iconLock", MakeLockIcon},
    {"iconReset", MakeResetIcon},
    {"iconBack", MakeBackIcon},
    {"iconVideo", MakeVideoIcon},
    {"iconClose", MakeCloseIcon},
    {"iconStar", MakeStarIcon},
    {"iconHeart", MakeHeartIcon},
    {"iconTwitter", MakeTwitterIcon},
    {"iconFacebook", MakeFacebookIcon},
    {"iconInstagram", MakeInstagramIcon},
    {"comboRing2", [] { return MakeComboRingSprite(2); }},
    {"comboRing3", [] { return MakeComboRingSprite(3); }},
    {"comboRing4", [] { return MakeComboRingSprite(4); }},
    {"comboRing5", [] { return MakeComboRingSprite(5); }},
}};

// Built from the table at compile time, so a position in names is the same position in entries and
// sprites.
constexpr std::array<std::string_view, entries.size()> names = [] {
    std::array<std::string_view, entries.size()> list{};
    for (size_t i = 0; i < entries.size(); ++i) {
        list[i] = entries[i].name;
    }
    return list;
}();

} // namespace

// The slots are sized once and never resized, so threads can write different slots without moving
// the others.
ArtLibrary::ArtLibrary() : sprites(entries.size()) {}

ArtLibrary& ArtLibrary::Get() {
    static ArtLibrary library;
    return library;
}

std::shared_ptr<Sprite> ArtLibrary::Sprite(std::string_view name) {
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) {
        Log::Error("ArtLibrary: no sprite named \"" + std::string(name) + "\"");
        return nullptr;
    }
    const auto index = static_cast<size_t>(it - names.begin());
    // Without this wait, the test below could read a slot while a helper fills it.
    WaitForDrawing();
    if (!sprites[index]) {
        sprites[index] = entries[index].make();
    }
    return sprites[index];
}

void ArtLibrary::DrawAll() {
    WaitForDrawing();
    DrawMissing();
}

void ArtLibrary::StartDrawingAll() {
    // drawing is never reset, so a second call does nothing, even after the first run has ended.
    if (!drawing) {
        drawing.emplace([this] { DrawMissing(); }, ThreadPriority::Low);
    }
}

void ArtLibrary::WaitForDrawing() {
    if (drawing) {
        drawing->Wait();
    }
}

// The sprites are independent, so they are drawn side by side on a few threads; each thread writes only
// the slots it took.
void ArtLibrary::DrawMissing() {
    std::atomic<size_t> next{0};
    auto drawUntilDone = [&] {
        // The atomic increment hands each index to one thread only; a thread stops when its index
        // passes the table's end.
        for (size_t i = next++; i < entries.size(); i = next++) {
            if (!sprites[i]) {
                sprites[i] = entries[i].make();
            }
        }
    };
    const unsigned threadCount = WorkingThreadCount(8);
    std::vector<std::thread> helpers;
    // Counting starts at 1 because the calling thread draws too: a count of 4 starts three
    // helpers.
    for (unsigned i = 1; i < threadCount; ++i) {
        helpers.emplace_back(drawUntilDone);
    }
    drawUntilDone();
    // The helpers use next and the lambda by reference, so they must end before this function
    // returns.
    for (std::thread& helper : helpers) {
        helper.join();
    }
}

std::span<const std::string_view> ArtLibrary::Names() {
    return names;
}

} // namespace rimshot
