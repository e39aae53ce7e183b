#include "platform/core/Storage.h"

#include "platform/core/Log.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace rimshot {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporarySuffix = ".tmp";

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

// Logs why the operation cannot go ahead; true when it can.
bool CanUse(const fs::path& folder, std::string_view name, std::string_view action) {
    if (!Storage::IsValidName(name)) {
        Log::Error("Refusing to " + std::string(action) + " " + PrintableName(name) +
                   ": not a plain file name inside the data folder.");
        return false;
    }
    if (folder.empty()) {
        Log::Error("Cannot " + std::string(action) + " " + PrintableName(name) + ": no data folder is set.");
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
    const fs::path path = PathOf(name);
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.IsOpen()) {
        if (errno != ENOENT) {
            Log::Error(SystemFailure("Cannot open", path) + ".");
        }
        return std::nullopt;
    }
    std::string bytes;
    char buffer[16384];
    while (true) {
        const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count == 0) {
            return bytes;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            Log::Error(SystemFailure("Cannot read", path) + ".");
            return std::nullopt;
        }
        bytes.append(buffer, static_cast<size_t>(count));
    }
}

bool Storage::WriteAtomically(std::string_view name, std::string_view bytes) const {
    if (!CanUse(folder, name, "write")) {
        return false;
    }
    const fs::path target = PathOf(name);
    const fs::path temporary = PathOf(std::string(name) + std::string(kTemporarySuffix));
    if (const std::string failure = WriteSynced(temporary, bytes); !failure.empty()) {
        ::unlink(temporary.c_str());
        Log::Error("Could not write " + Quoted(target) + " (" + failure + "); the old file is unchanged.");
        return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        const std::string failure = SystemFailure("Could not replace", target);
        ::unlink(temporary.c_str());
        Log::Error(failure + "; the old file is unchanged.");
        return false;
    }
    if (const std::string failure = SyncFolder(folder); !failure.empty()) {
        Log::Error("Wrote " + Quoted(target) + " but " + failure +
                   "; a power cut may still lose the change.");
        return false;
    }
    return true;
}

// True when the file is gone afterwards, also when there was none.
bool Storage::Remove(std::string_view name) const {
    if (!CanUse(folder, name, "remove")) {
        return false;
    }
    const fs::path path = PathOf(name);
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        Log::Error(SystemFailure("Cannot remove", path) + ".");
        return false;
    }
    return true;
}

bool Storage::MoveAside(std::string_view name, std::string_view suffix) const {
    const std::string asideName = std::string(name) + std::string(suffix);
    if (!CanUse(folder, name, "move aside") || !CanUse(folder, asideName, "move a file to")) {
        return false;
    }
    if (suffix.empty()) {
        Log::Error("Refusing to move " + PrintableName(name) + " aside onto itself: the suffix is empty.");
        return false;
    }
    const fs::path from = PathOf(name);
    const fs::path to = PathOf(asideName);
    if (::rename(from.c_str(), to.c_str()) != 0) {
        const int error = errno;
        Log::Error("Cannot move " + Quoted(from) + " to " + Quoted(to) + ": " +
                   std::generic_category().message(error) + ".");
        return false;
    }
    return true;
}

} // namespace rimshot
