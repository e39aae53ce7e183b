#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rimshot {

// The game's data folder and safe file replacement. Names are plain file names inside the folder; a name
// with a folder separator or "." / ".." is refused.
class Storage {
public:
    // What WriteAtomically names the file it writes before renaming it over the target.
    static constexpr std::string_view kTemporarySuffix = ".tmp";
    // The most set-aside copies of one file: "<name><suffix>", then "<name><suffix>.1" up to ".99".
    static constexpr int kMaxAsideCopies = 100;

    // What reading a file found. The reason says why nothing was read, in words for the log.
    struct FileContents {
        enum class Outcome { Read, Missing, NotAPlainFile, TooLarge, Unreadable };
        Outcome outcome = Outcome::Missing;
        std::string bytes;
        std::string reason;
    };

    // $XDG_DATA_HOME/rimshot, else ~/.local/share/rimshot (each only from an absolute path), else
    // rimshot-data in the working folder (a relative path).
    static std::filesystem::path DefaultDataFolder();

    void SetDataFolder(std::filesystem::path folder);
    const std::filesystem::path& DataFolder() const { return folder; }
    std::filesystem::path PathOf(std::string_view name) const;
    static bool IsValidName(std::string_view name);

    bool Exists(std::string_view name) const;
    std::optional<std::string> Read(std::string_view name) const;
    // Reads a regular file (links followed) of at most maxBytes, logging nothing: a pipe, a device or a
    // folder in its place is never read from, so it cannot block or fill memory.
    FileContents ReadPlainFile(std::string_view name, size_t maxBytes) const;
    // Writes a temporary file beside the target, flushes it to disk, renames it over the target and
    // flushes the folder, so a crash leaves the old or the new file, never neither. False on failure.
    bool WriteAtomically(std::string_view name, std::string_view bytes) const;
    // The same without logging: what failed, empty on success.
    std::string TryWriteAtomically(std::string_view name, std::string_view bytes) const;

    // The paths of one file's atomic writes in this folder, made once by a writer that saves the same file
    // again and again, so that a successful write allocates nothing.
    struct WriteTarget {
        std::string name;
        std::filesystem::path folder;
        std::filesystem::path path;
        std::filesystem::path temporary;
    };
    WriteTarget WriteTargetOf(std::string_view name) const;
    // TryWriteAtomically of the target's file, in the folder it was made for; the same failures, in the
    // same words.
    static std::string TryWriteAtomically(const WriteTarget& target, std::string_view bytes);
    bool Remove(std::string_view name) const;
    // Removes the temporary file a write of the named file left when it was stopped before its rename;
    // true when there was one and it is gone.
    bool RemoveLeftoverTemporary(std::string_view name) const;
    // Moves the file aside as "<name><suffix>", or the first of "<name><suffix>.1", ".2", ... not yet
    // taken, so an earlier copy is never replaced. The name it now has; nothing when it could not be moved.
    std::optional<std::string> MoveAside(std::string_view name, std::string_view suffix) const;

    // Called after every write, removal or move that changed a data folder, on the thread that made it
    // (the web build persists the browser's file system there). Null: none.
    using ChangeListener = void (*)();
    static void SetChangeListener(ChangeListener listener);

    // Every later read of the named file fails as if the system gave this error: how tests make a file
    // the game may not read when they run as root, who may read any file.
    void FailReadsOf(std::string name, int error);

private:
    int InjectedReadError(std::string_view name) const;

    std::filesystem::path folder;
    std::vector<std::pair<std::string, int>> failingReads;
};

} // namespace rimshot
