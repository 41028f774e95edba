/*
 * Hooks a click listener onto the object's button in Awake; each click raises the count and
 * rewrites the label.
 */
#include "diag/tap_counter.h"

#include <string>

#include "platform/component_registry.h"

void TapCounter::Awake() {
  auto* button = gameObject().GetComponent<pf::Button>();
  if (!button) return;
  button->onClick.AddListener([this] {
    ++taps_;
    // Clicks are counted even when no label is set.
    if (label) label->text = "taps: " + std::to_string(taps_);
  });
}

PF_REGISTER_COMPONENT(TapCounter)
