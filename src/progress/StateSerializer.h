#pragma once

#include "progress/PlayerData.h"
#include "progress/ProgressData.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace rimshot {

class Storage;

// One of the records the game keeps on disk.
using SavedRecord = std::variant<PlayerData, ProgressData>;

// Saves and loads the game's records as "<name>.sav" files in the data folder. A save is encoded on the
// calling thread and written by one writer thread; saves and removals of one file happen in the order
// asked, and a load waits for its file's pending work. Everything returned is a copy owned by the caller.
class StateSerializer {
public:
    // "ProgressData" -> ProgressData.sav in the data folder of Scene::Active()->storage (or of the Storage
    // set with UseStorage). The file is replaced atomically.
    static void SaveData(const SavedRecord& data, std::string_view fileName);
    // The same without first copying the record into a SavedRecord: what the frame's saves use.
    static void SaveData(const PlayerData& data, std::string_view fileName);
    static void SaveData(const ProgressData& data, std::string_view fileName);
    // Nothing when there is no file; an undecodable file is moved aside as "<name>.sav.corrupt" (or
    // ".corrupt.1", ... when that is taken), logged, and nothing is returned. A file that cannot be read for
    // another reason than its contents (no permission, a folder in its place) is left as it is, said once,
    // and neither written over nor removed until a later load reads it.
    static std::optional<SavedRecord> LoadData(std::string_view fileName);
    // Logs "Saved files removed." when it removed a file (or a save still waiting to be written).
    static void RemoveSavedData(std::string_view fileName);
    // "ProgressData" -> "ProgressData.sav": the file a record is kept in.
    static std::string FileNameOf(std::string_view recordName);
    // Null: the active scene's storage.
    static void UseStorage(const Storage* storage);
    // Quitting and scene reloads call it.
    static void WaitForPendingWrites();
    // True: every save and removal is carried out at once on the calling thread (headless runs, and
    // always where there are no threads: the web page).
    static void SetSynchronous(bool synchronous);
};

} // namespace rimshot
