// Input scripts (JSON Lines): any text parses without a crash into steps and
// error lines, and every step carries the line it came from.
#include "fuzz_check.h"
#include "platform/automation/script_step.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const pf::ParsedScript script = pf::ParseScript(FuzzText(data, size), "fuzz.jsonl");
  for (const pf::ScriptStep& step : script.steps) FUZZ_CHECK(step.line >= 1);
  return 0;
}
