/*
 * Sends each line to one spdlog logger and then to the live LogCapture objects; the three Log
 * functions all pass through Write. The logger is made on first use with stderr as its first sink,
 * and both OpenLogFile and SetStderrLevel rely on that position. Captures enter and leave a shared
 * list under the mutex that delivery also takes.
 */
#include "platform/log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <mutex>

namespace pf {

// Declared outside the unnamed namespace so that Write calls the same function that LogCapture
// names as its friend.
void DeliverToCaptures(LogLevel level, std::string_view line);

namespace {

constexpr std::size_t kLogFileBytes = 1024 * 1024;
// Besides the current file, so the log takes up to three files of 1 MiB each.
constexpr std::size_t kLogFileBackups = 2;

std::mutex& CaptureMutex() {
  static std::mutex m;
  return m;
}

std::vector<LogCapture*>& Captures() {
  static std::vector<LogCapture*> captures;
  return captures;
}

spdlog::logger& Logger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto err = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    auto l = std::make_shared<spdlog::logger>("game", err);
    l->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    l->set_level(spdlog::level::info);
    // Info is the lowest level used here, so each line is flushed at once and survives a crash
    // right after it.
    l->flush_on(spdlog::level::info);
    return l;
  }();
  return *logger;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

void Write(LogLevel level, std::string_view line) {
  // The line is passed as an argument, not as the format, so braces in it are printed as they are.
  Logger().log(ToSpd(level), "{}", line);
  DeliverToCaptures(level, line);
}

}  // namespace

void DeliverToCaptures(LogLevel level, std::string_view line) {
  std::lock_guard lock(CaptureMutex());
  for (LogCapture* c : Captures()) c->lines_.push_back({level, std::string(line)});
}

void LogInfo(std::string_view line) { Write(LogLevel::Info, line); }
void LogWarning(std::string_view line) { Write(LogLevel::Warning, line); }
void LogError(std::string_view line) { Write(LogLevel::Error, line); }

void OpenLogFile(const std::filesystem::path& dir) {
  // With an error code the call does not throw; a folder that could not be made shows up below,
  // when the file fails to open.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  auto& sinks = Logger().sinks();
  sinks.resize(1);  // keep stderr, drop an earlier file sink
  try {
    auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
        (dir / "game.log").string(), kLogFileBytes, kLogFileBackups);
    file->set_level(spdlog::level::info);
    sinks.push_back(file);
  } catch (const spdlog::spdlog_ex& e) {
    // The earlier file sink is already gone, so logging goes on without a file.
    LogWarning(std::string("cannot open the log file in ") + dir.string() + ": " + e.what());
  }
}

// Set on the sink, not on the logger, whose level would hold back lines from the file as well.
void SetStderrLevel(LogLevel level) { Logger().sinks().front()->set_level(ToSpd(level)); }

LogCapture::LogCapture() {
  std::lock_guard lock(CaptureMutex());
  // The list holds plain pointers, so a capture must keep its address; that is why it cannot be
  // copied.
  Captures().push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(CaptureMutex());
  auto& c = Captures();
  c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

bool LogCapture::Contains(std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(text) != std::string::npos;
  });
}

// Counts lines, not occurrences: a line with the text twice adds one.
int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.text.find(text) != std::string::npos;
  }));
}

}  // namespace pf
