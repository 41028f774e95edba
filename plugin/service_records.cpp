/*
 * Places, stamps and writes the plug-in's records: values become JSON text through JsonText, and
 * AppendJsonLine adds them to a file one line at a time, mending an unfinished last line first.
 */
#include "plugin/service_records.h"

#include <fstream>
#include <system_error>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/log.h"

namespace zanth {
namespace fs = std::filesystem;
namespace {

bool EndsWithoutNewline(const fs::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  // A missing or empty file has no line to close; tellg gives 0 for an empty one and -1 on
  // failure.
  if (!in || in.tellg() <= 0) return false;
  in.seekg(-1, std::ios::end);
  char last = '\n';
  in.get(last);
  return last != '\n';
}

}  // namespace

fs::path ServicesDir() { return pf::DataDir() / "services"; }

std::int64_t EpochMillis() { return pf::UtcEpochMillis(); }

std::string JsonText(const nlohmann::ordered_json& value, int indent) {
  return value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool AppendJsonLine(const fs::path& file, const nlohmann::ordered_json& value) {
  // The error is not looked at here: without the folder the file cannot open, and the check below
  // reports it.
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  std::string line = JsonText(value) + "\n";
  if (EndsWithoutNewline(file)) line.insert(line.begin(), '\n');
  std::ofstream out(file, std::ios::binary | std::ios::app);
  out << line;
  // Pushes the buffered text out, so that a failed write shows in the stream's state before it is
  // checked.
  out.flush();
  if (!out) {
    pf::LogError("ZanthPlugin: cannot append to " + file.string());
    return false;
  }
  return true;
}

}  // namespace zanth
