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
  // A copy finds its own widget when it first localises.
  LocalText(const LocalText& other) : ComponentOf(other), key(other.key) {}

  std::string key;

  template <class F>
  static void Fields(F& f) {
    f.Field("key", &LocalText::key);
  }

  void Start() override;
  void OnEnable() override;

  // The widget's text becomes GetText(key) ("" for an empty key); nothing
  // happens without a localisation controller. The first call takes the
  // widget and, without a key, the widget's text as the key: at once, not
  // on the first frame, so that a text shown in the middle of a frame (a
  // button that appears as a volley starts) is never drawn with its key.
  void Local();

 private:
  void TakeWidget();

  pf::Text* text_ = nullptr;
};
