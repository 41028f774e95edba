#pragma once
// The base of every screen and pop-up. A screen's creation step (its Awake,
// run once when the view manager first shows it) wires its buttons, looks up
// the widgets it updates and marks its texts and pictures for localisation:
//
//   void ViewStart::Awake() {
//     Listen("BG/ButtonStar");          // clicks reach OnClick
//     txtBest = Widget<pf::Text>("BG/best");
//     loadTxt(); loadImg(); LoadLocal();
//   }
//
// Screens subscribe to the event hub in OnEnable and unsubscribe in
// OnDisable, so only a visible screen hears about the game.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace pf {
class Button;
}
class EventListener;
class LocalImage;
class LocalText;

class ViewBase : public pf::Component {
 public:
  ViewBase() = default;
  // Wiring belongs to the object it was made on: a copy starts unwired.
  ViewBase(const ViewBase& other) : Component(other) {}

  template <class F>
  static void Fields(F&) {}

  std::map<std::string, pf::Button*> dicBtn;
  std::vector<LocalText*> ltxt;
  std::vector<LocalImage*> lImage;

  // Brings the widgets up to date with the game. The base has nothing to show.
  virtual void RefreshUI() {}
  // A wired button was clicked. The base plays the click sound.
  virtual void OnClick(pf::GameObject* go);
  // The back key (Escape on the desktop, the phone's back button) while this
  // is the front-most screen: what its own close or back button does. The
  // base does nothing, as on the start screen.
  virtual void OnBack() {}
  // Makes the screen visible, then refreshes it (again when already visible).
  virtual void Show();
  void Hide();
  void ShowHide(bool show);
  // Whether the screen object itself is set visible.
  bool Active() const;

  // Every button below, hidden ones too, calls OnClick; entered in dicBtn.
  void LoadButton();
  // Every text (image) below whose name ends in "local", in any case, gets
  // a LocalText (LocalImage).
  void loadTxt();
  void loadImg();
  void LoadLocal();
  void LoadBase();

 protected:
  // Wires the widget at path so that its clicks reach OnClick.
  EventListener* Listen(std::string_view path);
  // The component T of the child at path; nullptr and an error line naming
  // the path when the child or its component is missing.
  template <class T>
  T* Widget(std::string_view path) const {
    pf::GameObject* child = gameObject().Find(path);
    T* widget = child ? child->template GetComponent<T>() : nullptr;
    if (!widget) MissingWidget(path);
    return widget;
  }
  // The child at path, with the same error when it is missing.
  pf::GameObject* Child(std::string_view path) const;
  // OnClick as if the wired button at path had been clicked.
  void Press(std::string_view path);

 private:
  void MissingWidget(std::string_view path) const;
};
