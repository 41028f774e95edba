// The aiming-mode switch on the settings pop-up.
#include "menus/view_control.h"

#include <gtest/gtest.h>

#include "platform/ui.h"
#include "unit/menus/menu_test_env.h"

namespace {

class AimingSwitch : public menu_test::MenuTest {
 protected:
  // Shows the settings pop-up and looks up the switch inside it. Calling it again after the pop-up
  // was hidden brings the pop-up back.
  ViewControl* Control() {
    views->ShowPop(ViewType::v_Set, true);
    Frames(2);  // the switch wires its button on its first frame
    return Screen(ViewType::v_Set)->gameObject().Find("control")->GetComponent<ViewControl>();
  }
};

TEST_F(AimingSwitch, EachPressFlipsTheModeAndStoresIt) {
  ViewControl* control = Control();
  ASSERT_NE(control, nullptr);
  // Fixes the starting mode, since each later expectation is a flip from it.
  ASSERT_TRUE(record->ControlTypeDown());
  EXPECT_EQ(control->txtFashe->text, "Drag down to aim");
  EXPECT_TRUE(control->select->activeSelf());

  ASSERT_TRUE(Tap("btnCont"));
  EXPECT_FALSE(record->ControlTypeDown());
  // The default of -1 tells a key that was never written from a stored 0.
  EXPECT_EQ(prefs().GetInt("controlTypeDown", -1), 0);
  EXPECT_EQ(control->txtFashe->text, "Drag up to aim");
  EXPECT_FALSE(control->select->activeSelf());

  ASSERT_TRUE(Tap("btnCont"));
  EXPECT_TRUE(record->ControlTypeDown());
  EXPECT_EQ(prefs().GetInt("controlTypeDown", -1), 1);
  EXPECT_EQ(control->txtFashe->text, "Drag down to aim");
  EXPECT_TRUE(control->select->activeSelf());
}

TEST_F(AimingSwitch, ShowsAModeChangedElsewhereEachTimeItComesBack) {
  ViewControl* control = Control();
  views->ShowPop(ViewType::v_Set, false);
  // Changed through the record while the pop-up is hidden, not by a press, so the text is right
  // only if the switch reads the mode again when it is shown.
  record->SetControlTypeDown(false);
  Control();
  EXPECT_EQ(control->txtFashe->text, "Drag up to aim");
  EXPECT_FALSE(control->select->activeSelf());
}

TEST_F(AimingSwitch, IsNotOneOfTheSettingsButtonsAndPlaysNoClick) {
  Control();
  SilenceClick();
  ASSERT_TRUE(Tap("btnCont"));
  EXPECT_TRUE(Visible(ViewType::v_Set));
  EXPECT_FALSE(Playing(sound->button));
}

}  // namespace
