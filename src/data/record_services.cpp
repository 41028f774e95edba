/*
 * Keeps one non-owning pointer to the registered bridge; a later Register replaces the earlier
 * one, and no lock guards it.
 */
#include "data/record_services.h"

namespace {
RecordServices* registered = nullptr;
}  // namespace

RecordServices* RecordServices::Current() { return registered; }

void RecordServices::Register(RecordServices* services) { registered = services; }

void RecordServices::Unregister(RecordServices* services) {
  if (registered == services) registered = nullptr;
}
