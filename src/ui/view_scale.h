#pragma once
// Makes its rectangle fill its parent exactly when it is created.
#include "platform/component.h"

namespace pf {
class RectTransform;
}

class ViewScale : public pf::ComponentOf<ViewScale> {
 public:
  float Scale = 0.9f;

  template <class F>
  static void Fields(F& f) {
    f.Field("Scale", &ViewScale::Scale);
  }

  void Awake() override;

 private:
  pf::RectTransform* rect_ = nullptr;
};
