#pragma once

#include "platform/core/Input.h"
#include "platform/sdk/StandInSettings.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rimshot {

// One frame's input as the game took it (touch 0 in pixels of the recorded screen), kept for every frame
// whose input was not empty.
struct RecordedFrame {
    long frame = 0; // counted from 1
    bool touchBegan = false;
    bool touchHeld = false;
    bool touchEnded = false;
    int touchCount = 0;
    glm::vec2 touchPosition{};
    bool backReleased = false;
    std::vector<std::string> presses;
    // The screen's size from this frame on, when it changed (a resized window).
    std::optional<glm::ivec2> screenSize;
};

// What the stand-in SDKs ran with where the command line and the kind of run change it: their fill, the
// sign-in's outcome and whether full-screen ads closed themselves (headless) or waited for a touch.
struct RecordedStandIns {
    AdFill fill;
    bool signInSucceeds = true;
    bool adsCloseThemselves = true;
};

// What a run started from and every input it took: enough to play it again.
struct Replay {
    static constexpr std::string_view kFormat = "rimshot-replay";
    static constexpr int kVersion = 1;

    uint64_t seed = 1;
    int width = 0; // the screen the scene was built for
    int height = 0;
    long frames = 0; // frames the run went through
    // The data folder's files at the start (save files, preferences), by name.
    std::map<std::string, std::string> files;
    std::vector<RecordedFrame> inputs; // in frame order
    // Absent in recordings made before the stand-ins: their replay runs with the game's settings.
    std::optional<RecordedStandIns> standIns;
};

// What a replay file may hold: the file names a data folder may be laid out with and the control names
// a press may use.
struct ReplayVocabulary {
    std::vector<std::string> fileNames;
    std::vector<std::string> controls;
};

// The replay as JSON text.
std::string WriteReplay(const Replay& replay);

// Reads a replay; on any fault (not JSON, a foreign tag or version, a missing or ill-typed field, a frame
// out of order, bad base64, an absurd size) it returns nothing and says why in `error`, one line.
std::optional<Replay> ReadReplay(std::string_view text, const ReplayVocabulary& vocabulary,
                                 std::string& error);
std::optional<Replay> ReadReplayFile(const std::filesystem::path& path, const ReplayVocabulary& vocabulary,
                                     std::string& error);

// The input of a recorded frame, and whether a frame's input is worth recording.
void ApplyRecordedFrame(const RecordedFrame& recorded, Input& input);
RecordedFrame RecordFrame(long frame, const Input& input);
bool IsEmpty(const RecordedFrame& recorded);

} // namespace rimshot
