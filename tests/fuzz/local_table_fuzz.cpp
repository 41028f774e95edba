// The localisation table: any text reads without a crash, and every key read
// is in the form lookups use.
#include "fuzz_check.h"
#include "platform/log.h"
#include "ui/local_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pf::LogCapture quiet;  // a damaged table logs a line per fault
  const LocalDictionary dictionary = ReadLocalTable(FuzzText(data, size));
  for (const auto& [language, texts] : dictionary)
    for (const auto& [key, text] : texts) FUZZ_CHECK(NormaliseLocalKey(key) == key);
  return 0;
}
