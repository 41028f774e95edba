// The one store the game reads and writes, installed by the engine at start-up.
#include <cstdlib>

#include "platform/log.h"
#include "platform/prefs.h"

namespace pf {
namespace {
PrefStore* installed = nullptr;
}

PrefStore& Prefs() {
  if (!installed) {
    LogError("the preference store was used before one was installed (InstallPrefs)");
    std::abort();
  }
  return *installed;
}

void InstallPrefs(PrefStore* store) { installed = store; }

bool HasPrefs() { return installed != nullptr; }

}  // namespace pf
