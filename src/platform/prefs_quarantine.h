#pragma once
// Moves an unusable store file aside so that nothing the player had is ever overwritten.
#include <filesystem>
#include <optional>
#include <string>

namespace pf::prefs_detail {

// Renames file to <file>.corrupt-<YYYYmmdd-HHMMSS> (a numbered variant when that name is taken)
// together with its -wal and -shm companions. Returns the new name of file, or nullopt with
// *error set when something could not be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string* error);

}  // namespace pf::prefs_detail
