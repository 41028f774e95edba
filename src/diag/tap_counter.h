#pragma once
// A sandbox helper: counts the clicks of the button on its object into a text,
// so that a scripted tap can be seen in a screenshot or a state dump.
#include <cstdint>

#include "platform/component.h"
#include "platform/ui.h"

class TapCounter : public pf::ComponentOf<TapCounter> {
 public:
  pf::Text* label = nullptr;  // shows "taps: N"

  template <class F>
  static void Fields(F& f) {
    f.Field("label", &TapCounter::label);
  }

  void Awake() override;
  std::int32_t taps() const { return taps_; }

 private:
  std::int32_t taps_ = 0;
};
