/*
 * Builds a JSON picture of the running game and writes it to a file. The installed provider, kept
 * in a function-local static, supplies the base object, and DumpState adds the engine's keys to
 * it. WriteStateDump turns an exception raised on the way into a log line and false.
 */
#include <stdexcept>

#include "platform/audio.h"
#include "platform/automation.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/time.h"

namespace pf {
namespace {

std::function<nlohmann::json()>& Provider() {
  static std::function<nlohmann::json()> provider;
  return provider;
}

}  // namespace

void SetStateDumpProvider(std::function<nlohmann::json()> provider) {
  Provider() = std::move(provider);
}

nlohmann::json DumpState() {
  nlohmann::json state = nlohmann::json::object();
  if (Provider()) {
    state = Provider()();
    if (!state.is_object())
      throw std::runtime_error("the game's state is not a JSON object: " + state.dump());
  }
  // Replaces a "frame" key set by the provider, unlike the two keys below, which leave the
  // provider's value alone.
  state["frame"] = FrameCount();
  if (!state.contains("timeScale")) state["timeScale"] = TimeScale();
  if (AudioSystem* audio = AudioSystem::Current(); audio && !state.contains("playingSounds"))
    state["playingSounds"] = audio->PlayingClipNames();
  return state;
}

bool WriteStateDump(const std::filesystem::path& file) {
  std::string text;
  try {
    // Texts the game put in are not checked for UTF-8; a bad byte must not lose the dump.
    text = DumpState().dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  } catch (const std::exception& e) {
    LogError("the state dump " + file.string() + " was not written: " + e.what());
    return false;
  }
  return WriteTextFile(file, text);
}

}  // namespace pf
