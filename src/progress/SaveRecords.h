#pragma once

#include "progress/PlayerData.h"
#include "progress/ProgressData.h"

#include <string>
#include <string_view>
#include <variant>

namespace rimshot {

// The two saved records in the .NET binary object format, laid out as Mono's BinaryFormatter writes them
// for the game's classes "Assets.Scripts.Managers.PlayerData" and "Assets.Scripts.Managers.ProgressData".
namespace SaveRecords {

using Record = std::variant<PlayerData, ProgressData>;

// Replaces the contents of `out` with the record's file. Allocates nothing once `out` has held a file of
// that size.
void Encode(const Record& record, std::string& out);
void Encode(const PlayerData& record, std::string& out);
void Encode(const ProgressData& record, std::string& out);

// The record a save file holds, members matched by name. Raises NrbfError, saying why, for anything that
// is not one of the two records.
Record Decode(std::string_view bytes);

} // namespace SaveRecords

} // namespace rimshot
