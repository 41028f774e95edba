#include "platform/prefs_quarantine.h"

#include <array>
#include <chrono>
#include <ctime>

namespace pf::prefs_detail {
namespace fs = std::filesystem;
namespace {

// SQLite keeps a store's unfinished writes in these; they belong with the file they came from.
constexpr std::array<const char*, 2> kCompanions{"-wal", "-shm"};
constexpr int kMaxNameTries = 1000;

std::string LocalTimestamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

fs::path WithSuffix(const fs::path& p, const std::string& suffix) {
  return fs::path(p.string() + suffix);
}

bool NameTaken(const fs::path& target) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(target, ec))) return true;
  for (const char* companion : kCompanions) {
    if (fs::exists(fs::symlink_status(WithSuffix(target, companion), ec))) return true;
  }
  return false;
}

// rename() replaces an existing target, so the name must be free first.
std::optional<fs::path> FreeName(const fs::path& file) {
  const fs::path base = WithSuffix(file, std::string(".corrupt-").append(LocalTimestamp()));
  if (!NameTaken(base)) return base;
  for (int n = 2; n <= kMaxNameTries; ++n) {
    fs::path candidate = WithSuffix(base, std::string("-").append(std::to_string(n)));
    if (!NameTaken(candidate)) return candidate;
  }
  return std::nullopt;
}

bool Move(const fs::path& from, const fs::path& to, MoveError* error) {
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) {
    error->text = "cannot rename " + from.string() + " to " + to.string() + ": " + ec.message();
    error->code = ec;
  }
  return !ec;
}

}  // namespace

std::optional<fs::path> MoveAside(const fs::path& file, MoveError* error) {
  std::optional<fs::path> target = FreeName(file);
  if (!target) {
    error->text = "no free name to move " + file.string() + " aside";
    return std::nullopt;
  }
  if (!Move(file, *target, error)) return std::nullopt;
  for (const char* companion : kCompanions) {
    fs::path from = WithSuffix(file, companion);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(from, ec))) continue;
    // A stale log left beside a fresh store would be replayed into it.
    if (!Move(from, WithSuffix(*target, companion), error)) return std::nullopt;
  }
  return target;
}

}  // namespace pf::prefs_detail
