#pragma once
// A one-line text entry. Pressing it selects it and starts editing; while
// editing, typed text (TypedText) is appended, Backspace removes the last
// character and Enter ends the editing (as does selecting anything else).
// The text shows in textComponent, the placeholder while it is empty.
#include <string>

#include "platform/ui/button.h"
#include "platform/ui/callbacks.h"
#include "platform/ui/graphic.h"

namespace pf {

// IntegerNumber accepts digits and a leading minus sign only.
enum class InputContentType { Standard, IntegerNumber };

class InputField : public ComponentOf<InputField, Selectable> {
 public:
  Text* textComponent = nullptr;
  Graphic* placeholder = nullptr;
  InputContentType contentType = InputContentType::Standard;
  int characterLimit = 0;  // characters (not bytes); 0: no limit

  // Each change of the text, with the new text.
  Callbacks<const std::string&> onValueChanged;
  // When the editing ends (Enter, or selecting something else).
  Callbacks<const std::string&> onEndEdit;

  template <class F>
  static void Fields(F& f) {
    Selectable::Fields(f);
    f.Field("text", &InputField::text_);
    f.Field("textComponent", &InputField::textComponent);
    f.Field("placeholder", &InputField::placeholder);
    f.Field("contentType", &InputField::contentType);
    f.Field("characterLimit", &InputField::characterLimit);
  }

  const std::string& text() const { return text_; }
  // Keeps what the content type and limit allow; onValueChanged when it changed.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnPointerDown(const PointerEvent& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnUpdateSelected() override;
  void Awake() override;
  void OnDisable() override;

 private:
  std::string Accepted(std::string_view typed, std::string current) const;
  void Change(std::string text, bool notify);
  void ShowText();

  std::string text_;
  bool focused_ = false;
};

}  // namespace pf
