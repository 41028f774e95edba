#pragma once
// What a test of the game's screens does over any run of the game: looks up
// the screens the view manager holds, asks whether one shows, and taps a
// widget as a finger would, pressed in one frame and released in the next.
// The fixture below sets views once it has the view manager.
#include <gtest/gtest.h>

#include <concepts>
#include <string>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "ui/controller_view.h"
#include "ui/view_base.h"

namespace screen_test {

// Fixture is game_test::GameTest or one built on it.
template <class Fixture>
class ScreenTestBase : public Fixture {
 protected:
  template <class T = ViewBase>
  T* Screen(ViewType type) const {
    return dynamic_cast<T*>(views->Registered(type));
  }
  bool Visible(ViewType type) const {
    ViewBase* screen = views->Registered(type);
    return screen && screen->Active();
  }

  // Taps the front-most visible widget of that name, as scripts find it;
  // fails, pressing nothing, when none is on screen.
  [[nodiscard]] ::testing::AssertionResult Tap(const std::string& name) {
    pf::ScreenRect rect;
    if (!pf::TopmostVisibleWidgetNamed(name, &rect))
      return ::testing::AssertionFailure() << name << " is not visible";
    TapAt(rect);
    return ::testing::AssertionSuccess();
  }
  // Taps the middle of this widget's rectangle, whatever covers it.
  void Tap(const pf::GameObject& widget) {
    TapAt(widget.GetComponent<pf::RectTransform>()->ScreenBounds());
  }
  template <std::derived_from<pf::Component> Widget>
  void Tap(const Widget* widget) {
    ASSERT_NE(widget, nullptr);
    Tap(widget->gameObject());
  }

  ControllerView* views = nullptr;

 private:
  void TapAt(const pf::ScreenRect& rect) {
    const pf::Vec2 centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
    pf::InputSystem* input = this->engine().template system<pf::InputSystem>();
    input->QueuePointerDown(centre);
    this->Frame();
    input->QueuePointerUp(centre);
    this->Frame();
  }
};

}  // namespace screen_test
