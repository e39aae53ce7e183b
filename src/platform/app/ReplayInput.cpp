/*
 * Captures what a run starts from and its input, then feeds both into a later run. The recorder
 * copies the seed, screen size and named files once, then appends records under their frame
 * numbers. The player moves one cursor forward through those records, so its frames must be
 * numbered as in the recording and arrive in order without gaps. The folder object puts the
 * captured files on disk for the replayed run.
 */
#include "platform/app/ReplayInput.h"

#include "platform/core/Log.h"
#include "platform/core/Storage.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace rimshot {

namespace {

glm::ivec2 ScreenSize(const Scene& scene) {
    return {scene.screen.width, scene.screen.height};
}

// A new, empty folder under the system's temporary folder.
std::optional<std::filesystem::path> MakeTemporaryFolder() {
    std::error_code failure;
    const std::filesystem::path base = std::filesystem::temp_directory_path(failure);
    if (failure) {
        return std::nullopt;
    }
    // mkdtemp replaces the X characters in place, so it needs a writable string, which afterwards
    // holds the real folder name.
    std::string pattern = (base / "rimshot-replay-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        return std::nullopt;
    }
    return std::filesystem::path(pattern);
}

} // namespace

ReplayRecorder::ReplayRecorder(const Scene& scene, uint64_t seed, const std::vector<std::string>& fileNames)
    : lastSize(ScreenSize(scene)) {
    replay.seed = seed;
    replay.width = scene.screen.width;
    replay.height = scene.screen.height;
    for (const std::string& name : fileNames) {
        // A file that yields no bytes gets no entry, so LayOut later writes nothing for it.
        if (std::optional<std::string> bytes = scene.storage.Read(name)) {
            replay.files[name] = std::move(*bytes);
        }
    }
}

void ReplayRecorder::Snapshot(long frame, const Scene& scene) {
    // Updated even when no record is stored, so that idle frames at the end still count in the
    // replay's length.
    replay.frames = frame;
    RecordedFrame recorded = RecordFrame(frame, scene.input);
    // Compared with the last recorded size and added before the emptiness test, so that the test
    // sees the change.
    if (const glm::ivec2 size = ScreenSize(scene); size != lastSize) {
        recorded.screenSize = size;
        lastSize = size;
    }
    if (!IsEmpty(recorded)) {
        replay.inputs.push_back(std::move(recorded));
    }
}

bool ReplayRecorder::Write(const std::filesystem::path& path) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << WriteReplay(replay);
    // Closing flushes what is still buffered, so the check below also catches a write that fails
    // late, as well as a failed open.
    file.close();
    if (!file) {
        Log::Error("Cannot write the replay to " + path.string());
        return false;
    }
    return true;
}

void ReplayPlayer::Apply(long frame, Scene& scene) {
    Input& input = scene.input;
    // With records for frames 3 and 7, frame 3 uses the first, frames 4 to 6 get empty input and
    // frame 7 uses the second. If frame 3 were skipped, the cursor would stay on it and no later
    // record would match.
    if (next < replay.inputs.size() && replay.inputs[next].frame == frame) {
        const RecordedFrame& recorded = replay.inputs[next++];
        ApplyRecordedFrame(recorded, input);
        if (recorded.screenSize) {
            scene.screen.width = recorded.screenSize->x;
            scene.screen.height = recorded.screenSize->y;
        }
        return;
    }
    RecordedFrame nothing;
    nothing.touchPosition = input.touchPosition; // where touch 0 was last stays where it was
    ApplyRecordedFrame(nothing, input);
}

ReplayFolder::~ReplayFolder() {
    // Only a folder made by LayOut is removed; a requested one stays. The error code overload
    // reports a failed removal without throwing from the destructor.
    if (temporary) {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
}

bool ReplayFolder::LayOut(const Replay& replay, const std::string& requestedFolder,
                          const std::vector<std::string>& fileNames, std::string& error) {
    if (requestedFolder.empty()) {
        std::optional<std::filesystem::path> made = MakeTemporaryFolder();
        if (!made) {
            error = "cannot make a temporary data folder";
            return false;
        }
        path = *made;
        // Set before the steps that can still fail, so that the destructor also removes the folder
        // after a failed layout.
        temporary = true;
    } else {
        path = requestedFolder;
        std::error_code failure;
        // An existing folder is no error here; the check for held files below decides whether it
        // can be used.
        std::filesystem::create_directories(path, failure);
        if (failure) {
            error = "cannot make the data folder " + path.string() + " (" + failure.message() + ")";
            return false;
        }
    }
    Storage storage;
    storage.SetDataFolder(path);
    // All the names are checked before the first write, so a refused folder gets none of the
    // recorded files.
    for (const std::string& name : fileNames) {
        if (storage.Exists(name)) {
            error = "the data folder " + path.string() + " already holds " + name +
                    "; a replay needs a fresh one";
            return false;
        }
    }
    for (const auto& [name, bytes] : replay.files) {
        if (!storage.WriteAtomically(name, bytes)) {
            error = "cannot write " + name + " in " + path.string();
            return false;
        }
    }
    return true;
}

} // namespace rimshot
