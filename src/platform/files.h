#pragma once
// The game's writable data folder and whole-file reads and writes. Writes are
// atomic: the new content appears complete under the target name or not at
// all, and a failed write leaves the old file as it was.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

// $XDG_DATA_HOME/<product id> when that variable holds an absolute path,
// otherwise ~/.local/share/<product id> (product.h).
std::filesystem::path DefaultDataDir();

// The data folder in use: set once at start-up (tests set their own); until
// then the default one.
void SetDataDir(const std::filesystem::path& dir);
const std::filesystem::path& DataDir();

// True for an existing regular file (or a link to one).
bool FileExists(const std::filesystem::path& file);

// The whole file; nullopt when it is missing (silently) or cannot be read
// (logged as an error).
std::optional<std::string> ReadTextFile(const std::filesystem::path& file);
std::optional<std::vector<uint8_t>> ReadBinaryFile(const std::filesystem::path& file);

// Writes through a synced temporary file in the target's folder, renamed into
// place; missing parent folders are created. On failure one error line names
// the path and the reason, and the result is false.
bool WriteTextFile(const std::filesystem::path& file, std::string_view text);
bool WriteBinaryFile(const std::filesystem::path& file, std::span<const uint8_t> bytes);
// Replaces an existing target, by the same atomic rule.
bool CopyFile(const std::filesystem::path& from, const std::filesystem::path& to);

// The longest file name most file systems take (NAME_MAX).
constexpr std::size_t kMaxFileNameBytes = 255;

// A single plain file name, safe to join to a folder when it comes from
// outside: not empty, not blanks alone, at most kMaxFileNameBytes long, not
// "." or "..", no "/", "\\" or NUL, no ".." anywhere.
bool IsSafeFileName(std::string_view name);

}  // namespace pf
