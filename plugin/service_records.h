#pragma once
// The plug-in's files under <data-dir>/services/: JSON lines appended one
// record at a time, stamped with the wall clock in epoch milliseconds.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace zanth {

// <data-dir>/services, read from the data folder in use at each call.
std::filesystem::path ServicesDir();

// Milliseconds since 1970-01-01 UTC.
std::int64_t EpochMillis();

// The compact JSON text with UTF-8 kept as is; bytes that are not UTF-8
// become U+FFFD, since JSON cannot carry them.
std::string JsonText(const nlohmann::ordered_json& value, int indent = -1);

// Appends the value as one line, creating the file and its folder. A line
// left unfinished by an earlier crash is closed first, so that it cannot
// swallow this one. False with an error line on failure.
bool AppendJsonLine(const std::filesystem::path& file, const nlohmann::ordered_json& value);

}  // namespace zanth
