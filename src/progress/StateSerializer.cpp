#include "progress/StateSerializer.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Storage.h"
#include "progress/SaveRecords.h"
#include "progress/nrbf/NrbfError.h"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace rimshot {

namespace {

constexpr std::string_view kExtension = ".sav";
constexpr std::string_view kCorruptSuffix = ".corrupt";
// What Storage::WriteAtomically names the file it writes before renaming it over the save file.
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::string_view kRemovedMessage = "Saved files removed.";
// Save files are a few kilobytes; a file this large is not one, and is not read into memory.
constexpr uintmax_t kMaxFileSize = uintmax_t{16} << 20;

std::atomic<const Storage*> storageOverride{nullptr};

const Storage* CurrentStorage() {
    if (const Storage* storage = storageOverride.load()) {
        return storage;
    }
    Scene* scene = Scene::Active();
    return scene != nullptr ? &scene->storage : nullptr;
}

// The storage to use, or null after logging why there is none.
const Storage* StorageFor(std::string_view fileName, std::string_view action) {
    if (!Storage::IsValidName(fileName)) {
        Log::Error("Cannot " + std::string(action) + " a record named \"" + std::string(fileName) +
                   "\": not a plain file name.");
        return nullptr;
    }
    const Storage* storage = CurrentStorage();
    if (storage == nullptr) {
        Log::Error("Cannot " + std::string(action) + " \"" + std::string(fileName) +
                   "\": there is no data folder.");
    }
    return storage;
}

// The work waiting for one save file. Any sequence of saves and removals comes down to an optional removal
// followed by an optional write of the newest bytes, which is what a slot holds.
struct FileSlot {
    // Copies, fixed once the slot exists: the writer uses them without the lock, and the folder stays known
    // after the scene that named it is gone.
    Storage storage;
    std::string fileName;

    std::string bytes;
    bool removeQueued = false;
    bool writeQueued = false;
    bool removing = false;
    bool writing = false;
    bool loading = false;
    // A damaged file that could not be moved aside stays as it is: it is never overwritten.
    bool keepAsItIs = false;
    bool refusalLogged = false;

    bool IsIdle() const { return !removeQueued && !writeQueued && !removing && !writing && !loading; }
    bool HasQueuedWork() const { return removeQueued || writeQueued; }
    // Whether the file will be there once the work asked for is done.
    bool WillExist() const {
        if (writeQueued || removeQueued) {
            return writeQueued;
        }
        if (writing || removing) {
            return writing;
        }
        return storage.Exists(fileName);
    }
};

struct LoadOutcome {
    std::optional<SavedRecord> record;
    bool keepAsItIs = false;
};

// An unfinished save leaves only its temporary file behind; the save file itself is still the old one.
void RemoveLeftoverTemporary(const Storage& storage, const std::string& fileName) {
    const std::string temporary = fileName + std::string(kTemporarySuffix);
    if (storage.Exists(temporary) && storage.Remove(temporary)) {
        Log::Debug("Removed " + temporary + ", left by a save that did not finish.");
    }
}

// The file is kept, under another name where possible, so no progress is lost with it.
LoadOutcome SetAside(const Storage& storage, const std::string& fileName, std::string_view reason) {
    const std::string aside = fileName + std::string(kCorruptSuffix);
    if (storage.MoveAside(fileName, kCorruptSuffix)) {
        Log::Error(fileName + " could not be loaded (" + std::string(reason) + "); it was kept as " + aside +
                   " and a new record starts.");
        return {};
    }
    Log::Error(fileName + " could not be loaded (" + std::string(reason) +
               ") nor moved aside; it is left as it is and will not be overwritten.");
    return {std::nullopt, true};
}

LoadOutcome LoadFile(const Storage& storage, const std::string& fileName) {
    RemoveLeftoverTemporary(storage, fileName);
    if (!storage.Exists(fileName)) {
        return {};
    }
    // Anything but a plain file (a folder, a pipe that would block the read) is no save file.
    std::error_code error;
    if (!std::filesystem::is_regular_file(storage.PathOf(fileName), error)) {
        return SetAside(storage, fileName, "it is not a plain file");
    }
    const uintmax_t size = std::filesystem::file_size(storage.PathOf(fileName), error);
    if (!error && size > kMaxFileSize) {
        return SetAside(storage, fileName, "it is far larger than a save file");
    }
    const std::optional<std::string> bytes = storage.Read(fileName);
    if (!bytes) {
        return SetAside(storage, fileName, "it cannot be read");
    }
    try {
        return {SaveRecords::Decode(*bytes)};
    } catch (const NrbfError& failure) {
        return SetAside(storage, fileName, failure.what());
    }
}

// Carries out saves and removals, on its writer thread or, when synchronous, on the caller's.
class SaveQueue {
public:
    // Never destroyed: its thread may still be waiting when the program's statics go.
    static SaveQueue& Get() {
        static SaveQueue* const queue = new SaveQueue();
        return *queue;
    }

    void SetSynchronous(bool value) {
        std::lock_guard lock(mutex);
        synchronous = value;
    }

    // Takes the bytes and leaves a spare buffer in their place.
    void Save(const Storage& storage, std::string_view name, std::string& bytes) {
        std::unique_lock lock(mutex);
        FileSlot& slot = SlotFor(storage, name);
        if (slot.keepAsItIs) {
            LogRefusal(slot);
            return;
        }
        slot.bytes.swap(bytes);
        slot.writeQueued = true;
        Dispatch(lock, slot);
    }

    void Remove(const Storage& storage, std::string_view name) {
        std::unique_lock lock(mutex);
        FileSlot& slot = SlotFor(storage, name);
        if (!slot.WillExist()) {
            return;
        }
        // The player asked for the record to go, damaged or not.
        slot.keepAsItIs = false;
        slot.removeQueued = true;
        slot.writeQueued = false;
        Dispatch(lock, slot);
    }

    LoadOutcome Load(const Storage& storage, std::string_view name) {
        std::unique_lock lock(mutex);
        FileSlot& slot = SlotFor(storage, name);
        workDone.wait(lock, [&] { return slot.IsIdle(); });
        slot.loading = true;
        lock.unlock();
        LoadOutcome outcome = LoadFile(slot.storage, slot.fileName);
        lock.lock();
        slot.loading = false;
        slot.keepAsItIs = outcome.keepAsItIs;
        slot.refusalLogged = false;
        workDone.notify_all();
        workReady.notify_one();
        return outcome;
    }

    void WaitForAll() {
        std::unique_lock lock(mutex);
        workDone.wait(lock, [&] {
            for (const auto& slot : slots) {
                if (slot->HasQueuedWork() || slot->removing || slot->writing) {
                    return false;
                }
            }
            return true;
        });
    }

private:
    SaveQueue() = default;

    // Found without allocating; made on the first use of a file.
    FileSlot& SlotFor(const Storage& storage, std::string_view name) {
        for (const auto& slot : slots) {
            if (slot->fileName.size() == name.size() + kExtension.size() &&
                slot->fileName.starts_with(name) &&
                slot->storage.DataFolder().native() == storage.DataFolder().native()) {
                return *slot;
            }
        }
        auto slot = std::make_unique<FileSlot>();
        slot->storage = storage;
        slot->fileName = StateSerializer::FileNameOf(name);
        slots.push_back(std::move(slot));
        return *slots.back();
    }

    void LogRefusal(FileSlot& slot) {
        if (!slot.refusalLogged) {
            slot.refusalLogged = true;
            Log::Error("Not saving " + slot.fileName + ": the damaged file there is kept as it is.");
        }
    }

    void Dispatch(std::unique_lock<std::mutex>& lock, FileSlot& slot) {
        if (synchronous) {
            workDone.wait(lock, [&] { return !slot.removing && !slot.writing && !slot.loading; });
            // The bytes are written from a buffer of this call's own, so another caller may queue meanwhile.
            std::string buffer;
            CarryOutQueued(lock, slot, buffer);
            if (!slot.writeQueued) {
                slot.bytes.swap(buffer);
            }
            return;
        }
        if (!writer.joinable()) {
            writer = std::thread([this] { RunWriter(); });
        }
        workReady.notify_one();
    }

    // Takes the slot's queued work and does it with the lock released.
    void CarryOutQueued(std::unique_lock<std::mutex>& lock, FileSlot& slot, std::string& buffer) {
        slot.removing = std::exchange(slot.removeQueued, false);
        slot.writing = std::exchange(slot.writeQueued, false);
        if (slot.writing) {
            buffer.swap(slot.bytes);
        }
        lock.unlock();
        if (slot.removing && slot.storage.Remove(slot.fileName)) {
            Log::Debug(kRemovedMessage);
        }
        if (slot.writing) {
            slot.storage.WriteAtomically(slot.fileName, buffer);
        }
        lock.lock();
        slot.removing = false;
        slot.writing = false;
        workDone.notify_all();
    }

    FileSlot* NextReadySlot() {
        for (const auto& slot : slots) {
            if (slot->HasQueuedWork() && !slot->removing && !slot->writing && !slot->loading) {
                return slot.get();
            }
        }
        return nullptr;
    }

    void RunWriter() {
        std::unique_lock lock(mutex);
        while (true) {
            workReady.wait(lock, [&] { return NextReadySlot() != nullptr; });
            CarryOutQueued(lock, *NextReadySlot(), writerBuffer);
        }
    }

    std::mutex mutex;
    std::condition_variable workReady;
    std::condition_variable workDone;
    std::vector<std::unique_ptr<FileSlot>> slots;
    std::thread writer;
    // The bytes being written; swapped with a slot's so buffers keep their capacity.
    std::string writerBuffer;
    bool synchronous = false;
};

template <class Record>
void SaveEncoded(const Record& data, std::string_view fileName) {
    const Storage* storage = StorageFor(fileName, "save");
    if (storage == nullptr) {
        return;
    }
    // Encoded here, on the caller's thread; the buffer keeps its capacity from save to save.
    thread_local std::string bytes;
    SaveRecords::Encode(data, bytes);
    SaveQueue::Get().Save(*storage, fileName, bytes);
}

} // namespace

void StateSerializer::SaveData(const SavedRecord& data, std::string_view fileName) {
    std::visit([fileName](const auto& record) { SaveData(record, fileName); }, data);
}

void StateSerializer::SaveData(const PlayerData& data, std::string_view fileName) {
    SaveEncoded(data, fileName);
}

void StateSerializer::SaveData(const ProgressData& data, std::string_view fileName) {
    SaveEncoded(data, fileName);
}

std::optional<SavedRecord> StateSerializer::LoadData(std::string_view fileName) {
    const Storage* storage = StorageFor(fileName, "load");
    if (storage == nullptr) {
        return std::nullopt;
    }
    return SaveQueue::Get().Load(*storage, fileName).record;
}

void StateSerializer::RemoveSavedData(std::string_view fileName) {
    if (const Storage* storage = StorageFor(fileName, "remove")) {
        SaveQueue::Get().Remove(*storage, fileName);
    }
}

void StateSerializer::UseStorage(const Storage* storage) {
    storageOverride.store(storage);
}

void StateSerializer::WaitForPendingWrites() {
    SaveQueue::Get().WaitForAll();
}

void StateSerializer::SetSynchronous(bool synchronous) {
    SaveQueue::Get().SetSynchronous(synchronous);
}

std::string StateSerializer::FileNameOf(std::string_view recordName) {
    return std::string(recordName) + std::string(kExtension);
}

} // namespace rimshot
