#pragma once

#include "platform/app/Replay.h"
#include "platform/core/Scene.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace rimshot {

// Keeps what a run starts from and the input of each frame that is not empty, and writes it as a replay.
class ReplayRecorder {
public:
    // Reads the named files of the scene's data folder as they are now (before the scene is built) and
    // the screen the scene is built for.
    ReplayRecorder(const Scene& scene, uint64_t seed, const std::vector<std::string>& fileNames);

    // Takes the frame's input (and the screen's size, when it changed) once it is complete.
    void Snapshot(long frame, const Scene& scene);
    // The stand-in SDKs' settings the run goes with, so that its replay goes with them too.
    void KeepStandIns(const RecordedStandIns& standIns) { replay.standIns = standIns; }
    const Replay& Recording() const { return replay; }
    // False (and an error logged) when the file cannot be written.
    bool Write(const std::filesystem::path& path) const;

private:
    Replay replay;
    glm::ivec2 lastSize{};
};

// Plays a replay's input back: each frame's input becomes the recorded one (nothing on frames without
// a record), and the screen takes the recorded sizes.
class ReplayPlayer {
public:
    explicit ReplayPlayer(const Replay& replay) : replay(replay) {}

    void Apply(long frame, Scene& scene);

private:
    const Replay& replay;
    size_t next = 0;
};

// The fresh data folder a replay plays in, laid out with the recorded files: a new temporary folder
// (removed with this object), or a given folder that holds none of those files yet.
class ReplayFolder {
public:
    ReplayFolder() = default;
    ~ReplayFolder();
    ReplayFolder(const ReplayFolder&) = delete;
    ReplayFolder& operator=(const ReplayFolder&) = delete;

    // False, with the reason in `error`, when the folder cannot be made or already holds a game file.
    bool LayOut(const Replay& replay, const std::string& requestedFolder,
                const std::vector<std::string>& fileNames, std::string& error);
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
    bool temporary = false;
};

} // namespace rimshot
