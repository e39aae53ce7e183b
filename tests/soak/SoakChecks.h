#pragma once

#include "flow/GameMode.h"
#include "platform/core/Ref.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace rimshot {

class PlatformManager;
class Player;
class Scene;
struct ProgressData;

namespace soak {

// The all-time figures of the progress record, in the record's order.
using Figures = std::array<int32_t, 6>;
Figures FiguresOf(const ProgressData& record);
std::string FiguresText(const Figures& figures);

// Whether the game flow lets one write of the mode change it from `from` to `to` (a scene load, which
// sets Menu from any mode, aside).
bool IsModeStep(GameMode from, GameMode to);
// Whether the mode may go from `from` to `to` within one frame, without a scene load.
bool IsAllowedModeChange(GameMode from, GameMode to);

// Checks, after every frame of the game scene, what must hold at any moment of play. One checker follows
// one soak run: its scenes one after another on the same data folder, so the progress record's all-time
// figures are followed across them too. The first broken rule is kept; later frames add nothing.
class SoakChecks {
public:
    // A new scene has just been loaded (a new program start on the same folder).
    void BeginScene(const Scene& scene);
    void AfterFrame(Scene& scene);

    bool Failed() const { return !failure.empty(); }
    const std::string& Failure() const { return failure; }
    // Figures of the record as the last frame left them (or the highest seen, before any manager).
    const Figures& LastFigures() const { return highest; }
    // Records a failure found outside the frame checks (save files, logs).
    void Fail(const std::string& what);

private:
    void CheckLoad(const Scene& scene);
    void CheckMode();
    void CheckField(Scene& scene);
    void CheckHealth(Scene& scene);
    void CheckFigures();
    PlatformManager* Field(Scene& scene);
    Player* Character(Scene& scene);

    int loadCount = -1;
    GameMode mode = GameMode::Menu;
    // Health is followed from when a run leaves the menu until the next scene load.
    bool runStarted = false;
    int health = 0;
    bool figuresSeen = false;
    Figures highest{};
    Ref<PlatformManager> field;
    Ref<Player> character;
    std::string failure;
};

// Why the save file cannot be read as the given record ("PlayerData", "ProgressData"), or "" when it
// decodes as one; `figures` receives a progress record's figures.
std::string DecodeSaveFile(const std::filesystem::path& file, const std::string& record, Figures& figures);

} // namespace soak
} // namespace rimshot
