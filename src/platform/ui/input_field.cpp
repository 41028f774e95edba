/*
 * Edits one line of UTF-8 text. Text set by code or typed passes through Accepted, which drops
 * what the content type or limit refuses; ShowText then copies the result to the widgets, and
 * callbacks come last. Focus decides whether typed input is read, and ending it reports the final
 * text.
 */
#include "platform/ui/input_field.h"

#include <algorithm>

#include "platform/component_registry.h"
#include "platform/input.h"

namespace pf {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int CodePoints(std::string_view s) {
  int n = 0;
  for (char c : s)
    if (!IsContinuationByte(c)) ++n;
  return n;
}

// The length of the UTF-8 sequence that starts with this byte.
std::size_t SequenceLength(char lead) {
  auto b = static_cast<unsigned char>(lead);
  if (b >= 0xF0) return 4;
  if (b >= 0xE0) return 3;
  if (b >= 0xC0) return 2;
  return 1;
}

// Strips trailing continuation bytes, then the lead byte, so a two-byte character goes whole.
void RemoveLastCharacter(std::string& s) {
  while (!s.empty() && IsContinuationByte(s.back())) s.pop_back();
  if (!s.empty()) s.pop_back();
}

}  // namespace

// Appends what may be appended of typed to current, character by character.
std::string InputField::Accepted(std::string_view typed, std::string current) const {
  for (std::size_t i = 0; i < typed.size();) {
    // Cut to the bytes left, for a sequence broken off at the end.
    std::size_t len = std::min(SequenceLength(typed[i]), typed.size() - i);
    std::string_view ch = typed.substr(i, len);
    i += len;
    if (characterLimit > 0 && CodePoints(current) >= characterLimit) break;
    // For "1a-2" typed into an empty field, the a is skipped and so is the minus, as it no longer
    // comes first: "12" remains.
    if (contentType == InputContentType::IntegerNumber) {
      bool digit = ch.size() == 1 && ch[0] >= '0' && ch[0] <= '9';
      bool leadingMinus = ch == "-" && current.empty();
      if (!digit && !leadingMinus) continue;
    }
    current += ch;
  }
  return current;
}

void InputField::Change(std::string text, bool notify) {
  std::string accepted = Accepted(text, "");
  bool changed = accepted != text_;
  text_ = std::move(accepted);
  ShowText();
  if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string text) { Change(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Change(std::move(text), false); }

void InputField::ShowText() {
  if (textComponent) {
    textComponent->text = text_;
    textComponent->SetCaretVisible(focused_);
  }
  if (placeholder) placeholder->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  focused_ = true;
  ShowText();
}

void InputField::DeactivateInputField() {
  // Enter ends the editing but leaves the field selected; this check keeps the later deselect from
  // firing onEndEdit again.
  if (!focused_) return;
  focused_ = false;
  ShowText();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  // Pressing a field that is still selected sends no OnSelect, so after Enter this call resumes
  // the editing.
  ActivateInputField();
}

void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnUpdateSelected() {
  if (!focused_) return;
  // Starts from text_ so that the limit counts the existing characters. Backspace comes after: x
  // with ab typed leaves xa.
  std::string edited = Accepted(TypedText(), text_);
  if (KeyWentDown(Key::Backspace)) RemoveLastCharacter(edited);
  if (edited != text_) {
    text_ = std::move(edited);
    ShowText();
    onValueChanged.Invoke(text_);
  }
  if (KeyWentDown(Key::Enter)) DeactivateInputField();
}

void InputField::Awake() { Change(text_, false); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

PF_REGISTER_COMPONENT(InputField)

}  // namespace pf
