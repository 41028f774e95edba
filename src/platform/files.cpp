/*
 * Finds the data folder and moves whole files between memory and disk. Both public readers go
 * through ReadFile, and the text, binary and copy writers all end in WriteFile, which prepares the
 * folder and hands over to WriteThroughTemp. The low-level helpers report failure as an errno
 * value, and the callers above them turn it into a log line and an empty or false result. The
 * chosen data folder is the state that lasts between calls, along with a counter for temporary
 * names.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "platform/log.h"
#include "platform/product.h"

namespace pf {
namespace fs = std::filesystem;
namespace {

// Empty until SetDataDir or the first DataDir call fills it.
std::optional<fs::path>& ChosenDataDir() {
  static std::optional<fs::path> dir;
  return dir;
}

// An unset or empty HOME falls back to the user's passwd entry, then to the current folder.
fs::path HomeDir() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
    return user->pw_dir;
  }
  std::error_code ec;
  return fs::current_path(ec);
}

std::string Reason(int error) { return std::generic_category().message(error); }

void LogWriteFailure(const fs::path& file, const std::string& reason) {
  LogError("cannot write " + file.string() + ": " + reason);
}

// ENOTDIR means that a parent in the path is not a folder, so the file cannot exist either.
bool IsMissing(int error) { return error == ENOENT || error == ENOTDIR; }

// Reads the whole file into bytes; returns 0 or the errno of the failing step.
template <typename Bytes>
int ReadWhole(const fs::path& file, Bytes& bytes) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  char buffer[16 * 1024];
  int error = 0;
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // A signal can interrupt read before any data arrives; that is no failure, so the read is
    // tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) error = errno;
    if (got <= 0) break;
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  ::close(fd);
  return error;
}

template <typename Bytes>
std::optional<Bytes> ReadFile(const fs::path& file) {
  Bytes bytes;
  const int error = ReadWhole(file, bytes);
  if (error == 0) return bytes;
  if (!IsMissing(error)) LogError("cannot read " + file.string() + ": " + Reason(error));
  return std::nullopt;
}

// write may take fewer bytes than asked. If it takes 4 of 10, data moves on by 4 and the loop
// writes the remaining 6.
int WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    data += written;
    size -= static_cast<size_t>(written);
  }
  return 0;
}

// Creates a new file beside the target that no other writer uses: the name
// carries the process and a per-process count, and O_EXCL refuses leftovers.
int OpenTempBeside(const fs::path& folder, const fs::path& name, fs::path& temp) {
  static std::atomic<unsigned> count{0};
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    temp = folder / ("." + name.string() + "." + std::to_string(getpid()) + "." +
                     std::to_string(count++) + ".tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a name already in use is worth another try. Other errors return -1 at once, with errno
    // still set for the caller.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// Makes the rename itself survive a power loss; a failure here leaves the new
// content in place, so it is not reported.
void SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Returns 0 or the errno of the failing step; on failure no temporary is left.
int WriteThroughTemp(const fs::path& folder, const fs::path& file, const char* data, size_t size) {
  fs::path temp;
  const int fd = OpenTempBeside(folder, file.filename(), temp);
  if (fd < 0) return errno;
  int error = WriteAll(fd, data, size);
  // The content must reach the disk before the rename; otherwise a power loss could leave the
  // target name on incomplete data.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  // close runs even after an error, to free the descriptor, but its own error counts only when no
  // earlier step failed.
  if (::close(fd) != 0 && error == 0) error = errno;
  // The temporary lies in the target's folder, so the rename stays within one file system and
  // replaces an old file in a single step.
  if (error == 0 && ::rename(temp.c_str(), file.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    return error;
  }
  SyncFolder(folder);
  return 0;
}

bool WriteFile(const fs::path& file, const char* data, size_t size) {
  // A path such as "saves/" has an empty filename and names a folder, so there is nothing to
  // rename onto.
  if (file.filename().empty() || file.filename() == "." || file.filename() == "..") {
    LogWriteFailure(file, "not a file path");
    return false;
  }
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    LogWriteFailure(file, "cannot create its folder: " + ec.message());
    return false;
  }
  if (const int error = WriteThroughTemp(folder, file, data, size); error != 0) {
    LogWriteFailure(file, Reason(error));
    return false;
  }
  return true;
}

}  // namespace

fs::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME");
      xdg != nullptr && fs::path(xdg).is_absolute()) {
    return fs::path(xdg) / CurrentProduct().id;
  }
  return HomeDir() / ".local" / "share" / CurrentProduct().id;
}

void SetDataDir(const fs::path& dir) { ChosenDataDir() = dir; }

// The default is worked out once and then kept, so later changes to the environment do not move
// the folder.
const fs::path& DataDir() {
  auto& dir = ChosenDataDir();
  if (!dir) dir = DefaultDataDir();
  return *dir;
}

bool FileExists(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

std::optional<std::string> ReadTextFile(const fs::path& file) {
  return ReadFile<std::string>(file);
}

std::optional<std::vector<uint8_t>> ReadBinaryFile(const fs::path& file) {
  return ReadFile<std::vector<uint8_t>>(file);
}

bool WriteTextFile(const fs::path& file, std::string_view text) {
  return WriteFile(file, text.data(), text.size());
}

bool WriteBinaryFile(const fs::path& file, std::span<const uint8_t> bytes) {
  return WriteFile(file, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The source is read completely before the target is touched. Unlike in ReadFile, a missing source
// is logged, since a copy needs one.
bool CopyFile(const fs::path& from, const fs::path& to) {
  std::string bytes;
  if (const int error = ReadWhole(from, bytes); error != 0) {
    LogError("cannot copy " + from.string() + " to " + to.string() + ": " + Reason(error));
    return false;
  }
  return WriteFile(to, bytes.data(), bytes.size());
}

bool IsSafeFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.size() > kMaxFileNameBytes) return false;
  // Blanks alone name nothing a person could find again.
  if (name.find_first_not_of(" \t\n\r\v\f") == std::string_view::npos) return false;
  if (name.find("..") != std::string_view::npos) return false;
  // The explicit length 3 keeps the NUL in the search set; a plain string literal would end before
  // it.
  return name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

}  // namespace pf
