/*
 * Keeps one process-wide list of reset functions, without duplicates, and runs them in the order
 * they were first remembered, so each Single type is reset once.
 */
#include "core/single.h"

#include <algorithm>

namespace single_detail {
namespace {
// A function-local static is built on the first call, so a registration during static
// initialisation still finds a constructed list.
std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}
}  // namespace

void RememberReset(void (*reset)()) {
  auto& resets = Resets();
  if (std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
}
}  // namespace single_detail

void ResetAllSinglesForTests() {
  for (auto reset : single_detail::Resets()) reset();
}
