#pragma once
// Moves an unusable store file aside so that nothing the player had is ever overwritten.
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace pf::prefs_detail {

struct MoveError {
  std::string text;
  std::error_code code;  // the system's error; none when no free name was found
};

// Renames file to <file>.corrupt-<YYYYmmdd-HHMMSS> (a numbered variant when that name is taken)
// together with its -wal and -shm companions. Returns the new name of file, or nullopt with
// *error set when something could not be moved.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, MoveError* error);

}  // namespace pf::prefs_detail
