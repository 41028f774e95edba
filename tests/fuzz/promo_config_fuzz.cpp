// The promotion server's configuration: any answer normalises, splits and
// reads without a crash; normalising twice changes nothing.
#include "fuzz_check.h"
#include "promo/push_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string config = NormalizePushConfig(FuzzText(data, size));
  FUZZ_CHECK(NormalizePushConfig(config) == config);
  const std::vector<std::string> columns = SplitPushConfig(config);
  FUZZ_CHECK(!columns.empty());
  GetVersion(config);
  IsPushOn(columns);
  PushConfig read;
  if (columns.size() < 6) FUZZ_CHECK(!ReadPushConfig(columns, read));
  return 0;
}
