#pragma once
// Information, warning and error lines: to stderr, to <data-dir>/logs/game.log
// once OpenLogFile has run, and to any live LogCapture (tests read those).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pf {

enum class LogLevel { Info, Warning, Error };

void LogInfo(std::string_view line);
void LogWarning(std::string_view line);
void LogError(std::string_view line);

// Adds the size-capped file sink under dir (created when missing). Safe to
// call again with another folder; the previous file sink is replaced.
void OpenLogFile(const std::filesystem::path& dir);
// Lines below this level do not reach stderr (the file and captures keep all).
void SetStderrLevel(LogLevel level);

struct LogLine {
  LogLevel level;
  std::string text;
};

// Collects every line logged while it lives. Main thread only.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  // True when some line of the given level (any level when omitted) contains text.
  bool Contains(std::string_view text) const;
  bool Contains(LogLevel level, std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  friend void DeliverToCaptures(LogLevel, std::string_view);
  std::vector<LogLine> lines_;
};

}  // namespace pf
