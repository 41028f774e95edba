/*
 * Drives a text field through queued keys, text and taps, and checks its content, its focus and
 * the calls it makes to listeners. The constructor wires up a field with text and placeholder and
 * records change and end-of-edit calls in two vectors. Typing counts only while the field has
 * focus, so most tests call Focus() first, and Type() and Key() each run a step to deliver what
 * they queued.
 */
#include "unit/platform/ui_test_fixture.h"

using namespace pf;
using ::testing::ElementsAre;
using ui_test::UiTest;

namespace {

// A 600 x 100 field at the canvas centre, with its text and placeholder.
class UiInputFieldTest : public UiTest {
 protected:
  UiInputFieldTest() {
    GameObject* o = &Panel("field", canvas, {600, 100})->gameObject();
    field = o->AddComponent<InputField>();
    field->textComponent = Rect("text", o, {580, 90})->gameObject().AddComponent<Text>();
    field->placeholder = Rect("hint", o, {580, 90})->gameObject().AddComponent<Text>();
    field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
    Panel("elsewhere", canvas, {100, 100}, {0, 500});
  }
  // The engine outlives these members and ends an edit when it tears the
  // scene down; the listeners must not write into vectors already gone.
  ~UiInputFieldTest() override {
    field->onValueChanged.RemoveAllListeners();
    field->onEndEdit.RemoveAllListeners();
  }

  // The whole string arrives in one frame and is reported as one change, so Type("ab") adds a
  // single entry to changes.
  void Type(const std::string& text) {
    input->QueueText(text);
    Step();
  }
  void Key(Key key) {
    input->QueueKey(key);
    Step();
  }
  void Focus() { Tap({540, 960}); }

  InputField* field = nullptr;
  std::vector<std::string> changes, ended;
};

TEST_F(UiInputFieldTest, TypingAppendsAndBackspaceRemovesTheLastCharacter) {
  Focus();
  ASSERT_TRUE(field->isFocused());
  Type("ab");
  Type("c");
  EXPECT_EQ(field->text(), "abc");
  EXPECT_EQ(field->textComponent->text, "abc");
  Key(Key::Backspace);
  EXPECT_EQ(field->text(), "ab");
  EXPECT_THAT(changes, ElementsAre("ab", "abc", "ab"));
}

TEST_F(UiInputFieldTest, BackspaceRemovesAWholeCharacterOfAnyLength) {
  Focus();
  // In UTF-8 these characters take 2, 3 and 4 bytes. Cutting off single bytes would leave broken
  // text behind.
  Type("é中😀");
  Key(Key::Backspace);
  EXPECT_EQ(field->text(), "é中");
  Key(Key::Backspace);
  Key(Key::Backspace);
  EXPECT_EQ(field->text(), "");
  Key(Key::Backspace);  // nothing left: no change, no call
  // One call for the typing and one for each of the three backspaces that removed something.
  EXPECT_EQ(changes.size(), 4u);
}

TEST_F(UiInputFieldTest, AnIntegerFieldKeepsDigitsAndALeadingMinusOnly) {
  field->contentType = InputContentType::IntegerNumber;
  Focus();
  // The letter, the second minus and the space are dropped. SetText goes through the same filter.
  Type("-1a2-3 ");
  EXPECT_EQ(field->text(), "-123");
  field->SetText("4x5");
  EXPECT_EQ(field->text(), "45");
}

TEST_F(UiInputFieldTest, TheCharacterLimitCountsCharactersNotBytes) {
  field->characterLimit = 3;
  Focus();
  Type("中文字幕");
  // Three characters are nine bytes here; a limit counted in bytes would have kept only the first.
  EXPECT_EQ(field->text(), "中文字");
}

TEST_F(UiInputFieldTest, EnterOrSelectingSomethingElseEndsTheEditing) {
  Focus();
  Type("7");
  Key(Key::Enter);
  EXPECT_FALSE(field->isFocused());
  Type("8");
  EXPECT_EQ(field->text(), "7");

  Focus();
  Type("9");
  Tap({540, 1460});  // the other panel
  EXPECT_FALSE(field->isFocused());
  Type("0");
  // Focusing again continues the existing text, so the second edit ends with "79". The "8" and "0"
  // were typed without focus and are lost.
  EXPECT_THAT(ended, ElementsAre("7", "79"));
  EXPECT_EQ(field->text(), "79");
}

TEST_F(UiInputFieldTest, ThePlaceholderShowsWhileTheTextIsEmpty) {
  EXPECT_TRUE(field->placeholder->enabled());
  field->SetText("1");
  EXPECT_FALSE(field->placeholder->enabled());
  EXPECT_EQ(field->textComponent->text, "1");
  // Skips the listeners but must still refresh the placeholder, hence the single entry in changes.
  field->SetTextWithoutNotify("");
  EXPECT_TRUE(field->placeholder->enabled());
  EXPECT_THAT(changes, ElementsAre("1"));
}

TEST_F(UiInputFieldTest, AFieldThatIsNotInteractableTakesNoText) {
  field->interactable = false;
  Focus();
  Type("1");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(field->text(), "");
}

}  // namespace
