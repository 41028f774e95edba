#pragma once
// Puts the translation of its key into the text widget of its object. The
// key is set in the scene or, when it is not, is the widget's authored text
// (a widget named "...local" is authored with its key as its text).
#include <string>

#include "platform/component.h"

namespace pf {
class Text;
}

class LocalText : public pf::ComponentOf<LocalText> {
 public:
  LocalText() = default;
  // A copy finds its own widget on its first frame.
  LocalText(const LocalText& other) : ComponentOf(other), key(other.key) {}

  std::string key;

  template <class F>
  static void Fields(F& f) {
    f.Field("key", &LocalText::key);
  }

  // Takes the widget and, without a key, the widget's text as the key.
  void Start() override;
  void OnEnable() override;

  // The widget's text becomes GetText(key) ("" for an empty key); nothing
  // happens before the first frame or without a localisation controller.
  void Local();

 private:
  pf::Text* text_ = nullptr;
};
