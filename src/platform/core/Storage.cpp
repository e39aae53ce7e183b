#include "platform/core/Storage.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace rimshot {

namespace fs = std::filesystem;

namespace {

std::atomic<Storage::ChangeListener> changeListener{nullptr};

void ReportChange() {
    if (const Storage::ChangeListener listener = changeListener.load()) {
        listener();
    }
}

std::string Quoted(const fs::path& path) {
    std::string quoted = "\"";
    quoted += path.string();
    quoted += '"';
    return quoted;
}

// "<what> "<path>": <reason>" for the error a system call just left in errno. Reads errno first, before
// building strings can disturb it.
std::string SystemFailure(std::string_view what, const fs::path& path) {
    const int error = errno;
    return std::string(what) + " " + Quoted(path) + ": " + std::generic_category().message(error);
}

// Names come from code, but a bad one may hold control bytes; keep the log line readable.
std::string PrintableName(std::string_view name) {
    std::string printable = "\"";
    for (char c : name) {
        printable.push_back(static_cast<unsigned char>(c) < 0x20 ? '?' : c);
    }
    return printable + "\"";
}

// Why the operation cannot go ahead; empty when it can.
std::string ObstacleTo(const fs::path& folder, std::string_view name, std::string_view action) {
    if (!Storage::IsValidName(name)) {
        return "Refusing to " + std::string(action) + " " + PrintableName(name) +
               ": not a plain file name inside the data folder.";
    }
    if (folder.empty()) {
        return "Cannot " + std::string(action) + " " + PrintableName(name) + ": no data folder is set.";
    }
    return {};
}

// Logs why the operation cannot go ahead; true when it can.
bool CanUse(const fs::path& folder, std::string_view name, std::string_view action) {
    if (const std::string obstacle = ObstacleTo(folder, name, action); !obstacle.empty()) {
        Log::Error(obstacle);
        return false;
    }
    return true;
}

// Closes the descriptor when it goes out of scope, so every early return releases it.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd; }
    bool IsOpen() const { return fd >= 0; }
    // Closes now and reports the result: on some file systems close is where a failed write shows up.
    bool Close() { return ::close(std::exchange(fd, -1)) == 0; }

private:
    int fd;
};

using FileContents = Storage::FileContents;
using Outcome = Storage::FileContents::Outcome;

FileContents Unreadable(int error) {
    return {Outcome::Unreadable, {}, std::generic_category().message(error)};
}

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "it is a folder";
    }
    if (S_ISFIFO(mode)) {
        return "it is a named pipe";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "it is a device";
    }
    if (S_ISSOCK(mode)) {
        return "it is a socket";
    }
    return "it is not a regular file";
}

FileContents TooLarge(size_t maxBytes) {
    return {Outcome::TooLarge, {}, "it is larger than " + std::to_string(maxBytes) + " bytes"};
}

// Reads to the end, or until there is more than maxBytes: a file may grow after its size was seen.
FileContents ReadOpenFile(int fd, size_t maxBytes) {
    FileContents contents{Outcome::Read, {}, {}};
    char buffer[16384];
    while (true) {
        const size_t room = maxBytes - std::min(maxBytes, contents.bytes.size());
        // One byte past the room is asked for, to tell a file of exactly maxBytes from a larger one.
        const size_t wanted = room < sizeof buffer ? room + 1 : sizeof buffer;
        const ssize_t count = ::read(fd, buffer, wanted);
        if (count == 0) {
            return contents;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return Unreadable(errno);
        }
        if (static_cast<size_t>(count) > room) {
            return TooLarge(maxBytes);
        }
        contents.bytes.append(buffer, static_cast<size_t>(count));
    }
}

// Renames without replacing what is already at the target. False with errno EEXIST when the name is taken.
bool RenameWithoutReplacing(const fs::path& from, const fs::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
#endif
    // A file system or C library without the flag (the web's): look first. Only another program renaming at
    // the same moment could slip in between.
    std::error_code error;
    if (fs::exists(fs::symlink_status(to, error))) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

std::string AsideName(std::string_view name, std::string_view suffix, int copy) {
    std::string aside = std::string(name) + std::string(suffix);
    if (copy > 0) {
        aside += "." + std::to_string(copy);
    }
    return aside;
}

// Writes every byte, going on after short writes and interruptions.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Creates (or truncates) the file and puts the bytes on disk. Returns what failed, empty on success.
std::string WriteSynced(const fs::path& path, std::string_view bytes) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!file.IsOpen()) {
        return SystemFailure("cannot create", path);
    }
    if (!WriteAll(file.Get(), bytes)) {
        return SystemFailure("cannot write", path);
    }
    if (::fsync(file.Get()) != 0) {
        return SystemFailure("cannot flush", path);
    }
    if (!file.Close()) {
        return SystemFailure("cannot close", path);
    }
    return {};
}

// A rename is only durable once the folder entry itself is on disk. Returns what failed, empty on success.
std::string SyncFolder(const fs::path& folder) {
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!directory.IsOpen()) {
        return SystemFailure("cannot open the folder", folder);
    }
    if (::fsync(directory.Get()) != 0) {
        return SystemFailure("cannot flush the folder", folder);
    }
    return {};
}

} // namespace

fs::path Storage::DefaultDataFolder() {
    // A relative XDG_DATA_HOME is ignored, as the XDG convention asks: it would depend on the working
    // folder. A relative HOME would too, and is ignored the same way.
    const auto absoluteVariable = [](const char* name) -> std::optional<fs::path> {
        const char* value = std::getenv(name);
        return value != nullptr && fs::path(value).is_absolute() ? std::optional<fs::path>(value)
                                                                 : std::nullopt;
    };
    if (const std::optional<fs::path> dataHome = absoluteVariable("XDG_DATA_HOME")) {
        return *dataHome / "rimshot";
    }
    if (const std::optional<fs::path> home = absoluteVariable("HOME")) {
        return *home / ".local" / "share" / "rimshot";
    }
    return "rimshot-data";
}

void Storage::SetDataFolder(fs::path newFolder) {
    folder = std::move(newFolder);
    if (folder.empty()) {
        Log::Error("The data folder was set to an empty path; nothing can be stored.");
        return;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        Log::Error("Cannot create the data folder " + Quoted(folder) + ": " + error.message() + ".");
    }
}

// An empty path for a refused name, so it can never point outside the folder.
fs::path Storage::PathOf(std::string_view name) const {
    if (!IsValidName(name)) {
        return {};
    }
    return folder / fs::path(std::string(name));
}

bool Storage::IsValidName(std::string_view name) {
    constexpr std::string_view kForbidden("/\\\0", 3);
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(kForbidden) == std::string_view::npos;
}

bool Storage::Exists(std::string_view name) const {
    if (!CanUse(folder, name, "look for")) {
        return false;
    }
    std::error_code error;
    const bool exists = fs::exists(PathOf(name), error);
    if (error) {
        Log::Error("Cannot look for " + Quoted(PathOf(name)) + ": " + error.message() + ".");
    }
    return exists;
}

// A missing file is the normal first-run case and is not logged; any other failure is.
std::optional<std::string> Storage::Read(std::string_view name) const {
    if (!CanUse(folder, name, "read")) {
        return std::nullopt;
    }
    FileContents contents = ReadPlainFile(name, std::numeric_limits<size_t>::max());
    if (contents.outcome == Outcome::Read) {
        return std::move(contents.bytes);
    }
    if (contents.outcome != Outcome::Missing) {
        Log::Error("Cannot read " + Quoted(PathOf(name)) + ": " + contents.reason + ".");
    }
    return std::nullopt;
}

FileContents Storage::ReadPlainFile(std::string_view name, size_t maxBytes) const {
    if (!CanUse(folder, name, "read")) {
        return {Outcome::Unreadable, {}, "it is not a plain file name inside the data folder"};
    }
    if (const int error = InjectedReadError(name); error != 0) {
        return Unreadable(error);
    }
    // Without O_NONBLOCK opening a pipe would wait for a writer; what is opened is checked before reading.
    const fs::path path = PathOf(name);
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.IsOpen()) {
        // With a file where a folder of the path should be, there is no file either.
        if (errno == ENOENT || errno == ENOTDIR) {
            return {};
        }
        return Unreadable(errno);
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0) {
        return Unreadable(errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return {Outcome::NotAPlainFile, {}, KindOf(info.st_mode)};
    }
    if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
        return TooLarge(maxBytes);
    }
    return ReadOpenFile(file.Get(), maxBytes);
}

void Storage::SetChangeListener(ChangeListener listener) {
    changeListener.store(listener);
}

void Storage::FailReadsOf(std::string name, int error) {
    failingReads.emplace_back(std::move(name), error);
}

int Storage::InjectedReadError(std::string_view name) const {
    for (const auto& [failingName, error] : failingReads) {
        if (failingName == name) {
            return error;
        }
    }
    return 0;
}

bool Storage::WriteAtomically(std::string_view name, std::string_view bytes) const {
    if (const std::string failure = TryWriteAtomically(name, bytes); !failure.empty()) {
        Log::Error(failure);
        return false;
    }
    return true;
}

std::string Storage::TryWriteAtomically(std::string_view name, std::string_view bytes) const {
    return TryWriteAtomically(WriteTargetOf(name), bytes);
}

// A refused name gets empty paths, so they can never point outside the folder; writing to it is refused.
Storage::WriteTarget Storage::WriteTargetOf(std::string_view name) const {
    if (!IsValidName(name)) {
        return {std::string(name), folder, {}, {}};
    }
    return {std::string(name), folder, PathOf(name),
            PathOf(std::string(name) + std::string(kTemporarySuffix))};
}

std::string Storage::TryWriteAtomically(const WriteTarget& target, std::string_view bytes) {
    if (std::string obstacle = ObstacleTo(target.folder, target.name, "write"); !obstacle.empty()) {
        return obstacle;
    }
    const fs::path& path = target.path;
    const fs::path& temporary = target.temporary;
    if (const std::string failure = WriteSynced(temporary, bytes); !failure.empty()) {
        ::unlink(temporary.c_str());
        return "Could not write " + Quoted(path) + " (" + failure + "); the old file is unchanged.";
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string failure = SystemFailure("Could not replace", path);
        ::unlink(temporary.c_str());
        return failure + "; the old file is unchanged.";
    }
    ReportChange();
    if (const std::string failure = SyncFolder(target.folder); !failure.empty()) {
        return "Wrote " + Quoted(path) + " but " + failure + "; a power cut may still lose the change.";
    }
    return {};
}

// True when the file is gone afterwards, also when there was none.
bool Storage::Remove(std::string_view name) const {
    if (!CanUse(folder, name, "remove")) {
        return false;
    }
    const fs::path path = PathOf(name);
    if (::unlink(path.c_str()) == 0) {
        ReportChange();
    } else if (errno != ENOENT) {
        Log::Error(SystemFailure("Cannot remove", path) + ".");
        return false;
    }
    return true;
}

bool Storage::RemoveLeftoverTemporary(std::string_view name) const {
    const std::string temporary = std::string(name) + std::string(kTemporarySuffix);
    if (!CanUse(folder, temporary, "remove")) {
        return false;
    }
    std::error_code error;
    return fs::exists(fs::symlink_status(PathOf(temporary), error)) && Remove(temporary);
}

std::optional<std::string> Storage::MoveAside(std::string_view name, std::string_view suffix) const {
    const std::string firstAside = AsideName(name, suffix, 0);
    const std::string lastAside = AsideName(name, suffix, kMaxAsideCopies - 1);
    if (!CanUse(folder, name, "move aside") || !CanUse(folder, firstAside, "move a file to") ||
        !CanUse(folder, lastAside, "move a file to")) {
        return std::nullopt;
    }
    if (suffix.empty()) {
        Log::Error("Refusing to move " + PrintableName(name) + " aside onto itself: the suffix is empty.");
        return std::nullopt;
    }
    const fs::path from = PathOf(name);
    for (int copy = 0; copy < kMaxAsideCopies; ++copy) {
        const std::string aside = AsideName(name, suffix, copy);
        if (RenameWithoutReplacing(from, PathOf(aside))) {
            ReportChange();
            return aside;
        }
        if (const int error = errno; error != EEXIST) {
            Log::Error("Cannot move " + Quoted(from) + " to " + Quoted(PathOf(aside)) + ": " +
                       std::generic_category().message(error) + ".");
            return std::nullopt;
        }
    }
    Log::Error("Cannot move " + Quoted(from) + " aside: " + Quoted(PathOf(firstAside)) + " up to " +
               Quoted(PathOf(lastAside)) + " are all taken.");
    return std::nullopt;
}

} // namespace rimshot
