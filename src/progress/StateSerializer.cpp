#include "progress/StateSerializer.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Storage.h"
#include "platform/core/Threads.h"
#include "progress/SaveRecords.h"
#include "progress/nrbf/NrbfError.h"

#include <atomic>
#include <condition_variable>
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
constexpr std::string_view kRemovedMessage = "Saved files removed.";
// Without threads (a web page) every save is written at once, as headless.
constexpr bool kHasWriterThread = kHasThreads;
// Save files are a few kilobytes; a file this large is not one, and is not read into memory.
constexpr size_t kMaxFileSize = size_t{16} << 20;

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

// What stops a save file from being written over for the rest of the run.
enum class Guard {
    None,
    // Damaged and could not be moved aside.
    DamagedKept,
    // Could not be read for a reason other than its contents (no permission, a folder in its place): it
    // may hold the player's progress, so it is neither written over nor removed.
    Unread,
};

// The work waiting for one save file. Any sequence of saves and removals comes down to an optional removal
// followed by an optional write of the newest bytes, which is what a slot holds.
struct FileSlot {
    // Copies, so the folder stays known after the scene that named it is gone. The writer uses them without
    // the lock; the storage is renewed only at a load, while the slot is idle.
    Storage storage;
    std::string fileName;
    // The paths of the file's writes in that folder, made with the copy so that a save allocates nothing.
    Storage::WriteTarget target;

    std::string bytes;
    bool removeQueued = false;
    bool writeQueued = false;
    bool removing = false;
    bool writing = false;
    bool loading = false;
    Guard guard = Guard::None;
    bool refusalLogged = false;
    // Why the file was last left unread; said once, not again at every load for the same reason.
    std::string unreadReason;
    // Only the thread carrying out the slot's write touches it: a failing save is logged once until one
    // succeeds again.
    bool writeFailureLogged = false;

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
    Guard guard = Guard::None;
    // Why an unread file was not read.
    std::string reason;
};

// An unfinished save leaves only its temporary file behind; the save file itself is still the old one.
void RemoveLeftoverTemporary(const Storage& storage, const std::string& fileName) {
    if (storage.RemoveLeftoverTemporary(fileName)) {
        Log::Debug("Removed " + fileName + std::string(Storage::kTemporarySuffix) +
                   ", left by a save that did not finish.");
    }
}

// The file is kept, under another name where possible, so no progress is lost with it.
LoadOutcome SetAside(const Storage& storage, const std::string& fileName, std::string_view reason) {
    if (const std::optional<std::string> aside = storage.MoveAside(fileName, kCorruptSuffix)) {
        Log::Error(fileName + " could not be loaded (" + std::string(reason) + "); it was kept as " + *aside +
                   " and a new record starts.");
        return {};
    }
    Log::Error(fileName + " could not be loaded (" + std::string(reason) +
               ") nor moved aside; it is left as it is and will not be overwritten.");
    return {std::nullopt, Guard::DamagedKept, {}};
}

LoadOutcome LoadFile(const Storage& storage, const std::string& fileName) {
    RemoveLeftoverTemporary(storage, fileName);
    const Storage::FileContents contents = storage.ReadPlainFile(fileName, kMaxFileSize);
    using Outcome = Storage::FileContents::Outcome;
    switch (contents.outcome) {
    case Outcome::Missing:
        return {};
    case Outcome::TooLarge:
        return SetAside(storage, fileName, "it is far larger than a save file");
    case Outcome::NotAPlainFile:
    case Outcome::Unreadable:
        return {std::nullopt, Guard::Unread, contents.reason};
    case Outcome::Read:
        break;
    }
    try {
        return {SaveRecords::Decode(contents.bytes), Guard::None, {}};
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
        synchronous = value || !kHasWriterThread;
    }

    // Takes the bytes and leaves a spare buffer in their place.
    void Save(const Storage& storage, std::string_view name, std::string& bytes) {
        std::unique_lock lock(mutex);
        FileSlot& slot = SlotFor(storage, name);
        if (slot.guard != Guard::None) {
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
        if (slot.guard == Guard::Unread || !slot.WillExist()) {
            return;
        }
        // The player asked for the record to go, damaged or not.
        slot.guard = Guard::None;
        slot.removeQueued = true;
        slot.writeQueued = false;
        Dispatch(lock, slot);
    }

    LoadOutcome Load(const Storage& storage, std::string_view name) {
        std::unique_lock lock(mutex);
        FileSlot& slot = SlotFor(storage, name);
        workDone.wait(lock, [&] { return slot.IsIdle(); });
        // Idle, so no one else uses the copy: a load sees the storage as it is set now.
        AdoptStorage(slot, storage);
        slot.loading = true;
        lock.unlock();
        LoadOutcome outcome = LoadFile(slot.storage, slot.fileName);
        lock.lock();
        slot.loading = false;
        slot.guard = outcome.guard;
        slot.refusalLogged = false;
        NoteUnread(slot, outcome);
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
        slot->fileName = StateSerializer::FileNameOf(name);
        AdoptStorage(*slot, storage);
        slots.push_back(std::move(slot));
        return *slots.back();
    }

    // The slot keeps its own copy of the storage, and the paths of its file in that folder.
    static void AdoptStorage(FileSlot& slot, const Storage& storage) {
        slot.storage = storage;
        slot.target = slot.storage.WriteTargetOf(slot.fileName);
    }

    // The warning at the load is all that is said: the saves it stops are skipped quietly.
    static void NoteUnread(FileSlot& slot, const LoadOutcome& outcome) {
        if (outcome.guard != Guard::Unread) {
            slot.unreadReason.clear();
            return;
        }
        slot.refusalLogged = true;
        if (slot.unreadReason != outcome.reason) {
            slot.unreadReason = outcome.reason;
            Log::Warning(
                "The save file \"" + slot.storage.PathOf(slot.fileName).string() + "\" cannot be read (" +
                outcome.reason +
                "); it is left as it is and not written over in this run, which plays on a new record.");
        }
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
            Write(slot, buffer);
        }
        lock.lock();
        slot.removing = false;
        slot.writing = false;
        workDone.notify_all();
    }

    // A read-only folder or a full disk fails every save: said once, and again only after one succeeded.
    static void Write(FileSlot& slot, const std::string& bytes) {
        const std::string failure = Storage::TryWriteAtomically(slot.target, bytes);
        if (failure.empty()) {
            if (std::exchange(slot.writeFailureLogged, false)) {
                Log::Debug("Saved " + slot.fileName + " again.");
            }
            return;
        }
        if (!std::exchange(slot.writeFailureLogged, true)) {
            Log::Error(failure + " Later failed saves of " + slot.fileName +
                       " are not reported until one succeeds.");
        }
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
    bool synchronous = !kHasWriterThread;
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
