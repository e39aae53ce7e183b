/*
 * Follows a running game from outside, frame by frame, and keeps the text of the first rule it
 * finds broken. BeginScene takes the loaded scene as the starting point; after that AfterFrame
 * compares each frame with the mode, health and figures stored from the one before. The stored
 * mode is brought up to date first, because the field and health checks read it instead of
 * GameState. A scene load forgets health and the found objects, but not the highest figures.
 * DecodeSaveFile is separate from the frame checks and turns a file at rest into the same figures.
 */
#include "soak/SoakChecks.h"

#include "field/Platform.h"
#include "field/PlatformManager.h"
#include "field/Player.h"
#include "field/Wire.h"
#include "flow/GameState.h"
#include "platform/core/Scene.h"
#include "progress/ProgressManager.h"
#include "progress/SaveRecords.h"

#include <glm/geometric.hpp>

#include <exception>
#include <fstream>
#include <iterator>
#include <variant>

namespace rimshot::soak {

namespace {

// Paired by index with the values FiguresOf returns, so both lists and the size of Figures must
// change together.
constexpr const char* kFigureNames[] = {
    "MaxScore",  "MaxLevel", "AccumulativeWires", "AccumulativeGameStarts", "MaxConsecutivePlayDays",
    "ResetCount"};

std::string ModeName(GameMode mode) {
    return std::string(GameModeName(mode));
}

// Modes of a run under way: the start sequence has ended (Start) and the run has not (End).
bool IsRunUnderWay(GameMode mode) {
    return mode == GameMode::Start || mode == GameMode::Playing || mode == GameMode::Drawing ||
           mode == GameMode::LevelUp;
}

} // namespace

// The order here gives each figure its name in every message. A value left off the end would still
// compile and read as zero.
Figures FiguresOf(const ProgressData& record) {
    return {record.MaxScore,
            record.MaxLevel,
            record.AccumulativeWires,
            record.AccumulativeGameStarts,
            record.MaxConsecutivePlayDays,
            record.ResetCount};
}

std::string FiguresText(const Figures& figures) {
    std::string text;
    for (size_t i = 0; i < figures.size(); ++i) {
        text += (i == 0 ? "" : " ") + std::string(kFigureNames[i]) + "=" + std::to_string(figures[i]);
    }
    return text;
}

// Answers for one write only. Equal modes are mostly refused (Drawing to Drawing is false), so
// CheckMode asks only when the mode has changed.
bool IsModeStep(GameMode from, GameMode to) {
    using enum GameMode;
    switch (to) {
    case Start:
        // The stub of the start sequence's second wire.
        return from == Menu;
    case Drawing:
        // A tap (or a booster chain's next link); resuming from the level-up screen while a chain's wire
        // is still on its way also gives Drawing.
        return from == Start || from == Playing || from == LevelUp;
    case Playing:
        // A stub formed, or the level-up screen left.
        return from != Menu;
    case End:
        return from == Playing || from == Drawing;
    case LevelUp:
        return from == Drawing;
    case Menu:
        // Only a scene load sets the menu.
        return false;
    }
    return false;
}

// Start to End, for example, is no single step, but Start to Drawing and Drawing to End both are,
// so it passes. Menu to Playing fails, as Menu leads only to Start. Without the last condition
// LevelUp to LevelUp would pass by way of Drawing.
bool IsAllowedModeChange(GameMode from, GameMode to) {
    // A wire may be shot and land (or fail) within one frame, when its target is close: the frame then
    // shows both steps at once.
    return IsModeStep(from, to) ||
           (IsModeStep(from, GameMode::Drawing) && IsModeStep(GameMode::Drawing, to) && from != to);
}

// Also called from the log sink while a frame is being played, so a logged error takes precedence
// over anything that frame's own checks would find.
void SoakChecks::Fail(const std::string& what) {
    if (failure.empty()) {
        failure = what;
    }
}

// Call it after the load: the count taken here keeps the first AfterFrame from seeing a reload.
// The highest figures stay, since a new start on the same folder must not fall below them.
void SoakChecks::BeginScene(const Scene& scene) {
    loadCount = scene.LoadCount();
    mode = GameState::Mode;
    runStarted = false;
    field.Reset();
    character.Reset();
    if (mode != GameMode::Menu) {
        Fail("a new scene starts in mode " + ModeName(mode) + ", not Menu");
    }
}

void SoakChecks::AfterFrame(Scene& scene) {
    if (Failed()) {
        return;
    }
    // A reload puts the mode back to Menu, which IsModeStep refuses from every mode, so such a
    // frame must not reach CheckMode.
    if (scene.LoadCount() != loadCount) {
        CheckLoad(scene);
    } else {
        CheckMode();
    }
    CheckField(scene);
    CheckHealth(scene);
    CheckFigures();
}

void SoakChecks::CheckLoad(const Scene& scene) {
    loadCount = scene.LoadCount();
    // The next run may begin with more health than the last one ended with, so its first reading
    // has to become a new baseline.
    runStarted = false;
    field.Reset();
    character.Reset();
    if (GameState::Mode != GameMode::Menu) {
        Fail("after a scene reload the mode is " + ModeName(GameState::Mode) + ", not Menu");
    }
    mode = GameState::Mode;
}

void SoakChecks::CheckMode() {
    const GameMode now = GameState::Mode;
    if (now != mode && !IsAllowedModeChange(mode, now)) {
        Fail("the mode went from " + ModeName(mode) + " to " + ModeName(now));
    }
    mode = now;
}

PlatformManager* SoakChecks::Field(Scene& scene) {
    // Searches the scene only while the reference is empty, so most frames of a run avoid the
    // lookup.
    if (!field) {
        field = scene.FindObjectOfType<PlatformManager>(true);
    }
    return field.Get();
}

Player* SoakChecks::Character(Scene& scene) {
    if (!character) {
        character = scene.FindObjectOfType<Player>(true);
    }
    return character.Get();
}

void SoakChecks::CheckField(Scene& scene) {
    // Menu and End are left out: the queue, platform and wire are required only during a run. Each
    // test below guards the ones after it, which use what it has checked.
    if (!IsRunUnderWay(mode)) {
        return;
    }
    const PlatformManager* platforms = Field(scene);
    if (platforms == nullptr) {
        Fail("mode " + ModeName(mode) + " with no platform manager in the scene");
        return;
    }
    if (platforms->platforms.empty()) {
        Fail("the platform queue is empty in mode " + ModeName(mode));
        return;
    }
    if (!platforms->platforms.front()) {
        Fail("the front of the platform queue is gone in mode " + ModeName(mode));
        return;
    }
    const Platform* current = platforms->currentPlatform.Get();
    const Wire* wire = platforms->currentWire.Get();
    if (current == nullptr || wire == nullptr) {
        Fail(std::string("no current ") + (current == nullptr ? "platform" : "wire") + " in mode " +
             ModeName(mode));
        return;
    }
    if (!(wire->startPlatform == platforms->currentPlatform)) {
        Fail("the current wire starts at another platform than the current one (mode " + ModeName(mode) +
             ")");
        return;
    }
    // While a wire is drawn the field stands still (only a failure's shake moves it, by less than a
    // radius), so the path's first point lies on the platform it was shot from.
    if (mode == GameMode::Drawing && !wire->lrPoints.empty()) {
        const glm::vec3 centre = current->GetTransform().Position();
        // Measured in x and y only, so a difference in depth does not count. With a width of 2, a
        // point 0.9 from the centre passes and one at 1.1 fails.
        const float distance = glm::distance(glm::vec2(wire->lrPoints.front()), glm::vec2(centre));
        if (distance > current->Width() * 0.5f) {
            Fail("the drawn wire's first point lies " + std::to_string(distance) +
                 " from the current platform's centre, outside its radius " +
                 std::to_string(current->Width() * 0.5f));
        }
    }
}

// A missing player is passed over without a failure, unlike a missing platform manager. End is
// still checked, so health may not rise on the frame that finishes the run either.
void SoakChecks::CheckHealth(Scene& scene) {
    const Player* player = Character(scene);
    if (player == nullptr || mode == GameMode::Menu) {
        return;
    }
    // The first frame seen outside Menu only sets the baseline, as there is no earlier reading to
    // compare.
    if (!runStarted) {
        runStarted = true;
        health = player->Health();
        return;
    }
    if (player->Health() > health) {
        Fail("health rose during a run, from " + std::to_string(health) + " to " +
             std::to_string(player->Health()));
    }
    // Stored every frame, so the comparison is with the previous frame and not with the run's
    // start: 3, 2, 3 fails at the last step.
    health = player->Health();
}

void SoakChecks::CheckFigures() {
    // Between scenes, or before a scene's manager exists, the record holds its defaults.
    if (!ProgressManager::instance) {
        return;
    }
    const Figures now = FiguresOf(ProgressManager::ProgressData());
    // The first record seen may come from any earlier state of the folder, so it is accepted as it
    // is.
    if (figuresSeen) {
        for (size_t i = 0; i < now.size(); ++i) {
            if (now[i] < highest[i]) {
                Fail(std::string("the progress record's ") + kFigureNames[i] + " fell from " +
                     std::to_string(highest[i]) + " to " + std::to_string(now[i]));
                // Leaves before the assignment below, so LastFigures still gives the values from
                // before the fall.
                return;
            }
        }
    }
    figuresSeen = true;
    // Every figure has been found at or above its old value here, so a plain copy is also the
    // maximum of each.
    highest = now;
}

// Problems come back as text, decoding errors included, so the caller can pass them straight to
// Fail. The figures are written only when a progress record was decoded; otherwise the caller's
// values stay.
std::string DecodeSaveFile(const std::filesystem::path& file, const std::string& record, Figures& figures) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return file.filename().string() + " is missing or cannot be read";
    }
    // Reads the whole file in binary mode, so no line-end conversion alters the bytes before
    // decoding.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        const SaveRecords::Record decoded = SaveRecords::Decode(bytes);
        if (const auto* progress = std::get_if<ProgressData>(&decoded)) {
            figures = FiguresOf(*progress);
            return record == "ProgressData" ? "" : file.filename().string() + " holds a ProgressData record";
        }
        // Whatever is not a ProgressData is taken for player data, so a further kind of record
        // would need its own branch here.
        return record == "PlayerData" ? "" : file.filename().string() + " holds a PlayerData record";
    } catch (const std::exception& error) {
        return file.filename().string() + " does not decode: " + error.what();
    }
}

} // namespace rimshot::soak
