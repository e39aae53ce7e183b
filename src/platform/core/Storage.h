#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rimshot {

// The game's data folder and safe file replacement. Names are plain file names inside the folder; a name
// with a folder separator or "." / ".." is refused.
class Storage {
public:
    // $XDG_DATA_HOME/rimshot, else ~/.local/share/rimshot (each only from an absolute path), else
    // rimshot-data in the working folder (a relative path).
    static std::filesystem::path DefaultDataFolder();

    void SetDataFolder(std::filesystem::path folder);
    const std::filesystem::path& DataFolder() const { return folder; }
    std::filesystem::path PathOf(std::string_view name) const;
    static bool IsValidName(std::string_view name);

    bool Exists(std::string_view name) const;
    std::optional<std::string> Read(std::string_view name) const;
    // Writes a temporary file beside the target, flushes it to disk, renames it over the target and
    // flushes the folder, so a crash leaves the old or the new file, never neither. False on failure.
    bool WriteAtomically(std::string_view name, std::string_view bytes) const;
    bool Remove(std::string_view name) const;
    // Moves the file aside as "<name><suffix>" (replacing an older copy); false when it fails.
    bool MoveAside(std::string_view name, std::string_view suffix) const;

private:
    std::filesystem::path folder;
};

} // namespace rimshot
