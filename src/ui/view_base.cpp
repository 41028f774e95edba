/*
 * Gives screens their shared wiring. LoadButton and Listen route clicks into the virtual OnClick;
 * loadTxt and loadImg attach markers to widgets named for localisation and collect them, and
 * LoadLocal then calls Local on the collected ones. The wiring lambdas hold the screen's address,
 * so the screen must live as long as those widgets can be clicked.
 */
#include "ui/view_base.h"

#include <algorithm>
#include <cctype>

#include "core/log_texts.h"
#include "platform/ui.h"
#include "sound/controller_sound.h"
#include "ui/event_listener.h"
#include "ui/local_image.h"
#include "ui/local_text.h"

namespace {

bool EndsInLocal(std::string_view name) {
  constexpr std::string_view kSuffix = "local";
  if (name.size() < kSuffix.size()) return false;
  std::string_view tail = name.substr(name.size() - kSuffix.size());
  // tolower needs a non-negative value, hence the cast; only the name is lowered, so the suffix
  // must stay lower-case.
  return std::equal(tail.begin(), tail.end(), kSuffix.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

// Earlier marks are not looked for: a second call on the same root adds and collects markers
// again.
template <class Marker, class Widget>
void MarkLocalised(pf::GameObject& root, std::vector<Marker*>& markers) {
  for (Widget* widget : root.GetComponentsInChildren<Widget>(true))
    if (EndsInLocal(widget->gameObject().name()))
      markers.push_back(widget->gameObject().template AddComponent<Marker>());
}

}  // namespace

// An override has to call this one to keep the click sound.
void ViewBase::OnClick(pf::GameObject*) {
  if (auto* sound = ControllerSound::Instance()) sound->PlayButtonDown();
}

void ViewBase::Show() {
  gameObject().SetActive(true);
  RefreshUI();
}

void ViewBase::Hide() { gameObject().SetActive(false); }

void ViewBase::ShowHide(bool show) {
  if (show)
    Show();
  else
    Hide();
}

bool ViewBase::Active() const { return gameObject().activeSelf(); }

void ViewBase::LoadButton() {
  for (pf::Button* button : gameObject().GetComponentsInChildren<pf::Button>(true)) {
    pf::GameObject* object = &button->gameObject();
    button->onClick.AddListener([this, object] { OnClick(object); });
    // Buttons sharing a name all stay wired, but dicBtn keeps the last one found.
    dicBtn[object->name()] = button;
  }
}

void ViewBase::loadTxt() { MarkLocalised<LocalText, pf::Text>(gameObject(), ltxt); }

void ViewBase::loadImg() { MarkLocalised<LocalImage, pf::Image>(gameObject(), lImage); }

void ViewBase::LoadLocal() {
  for (LocalText* text : ltxt) text->Local();
  for (LocalImage* image : lImage) image->Local();
}

void ViewBase::LoadBase() {
  // The lists must be filled before LoadLocal walks them.
  loadTxt();
  loadImg();
  LoadLocal();
}

EventListener* ViewBase::Listen(std::string_view path) {
  EventListener* listener = EventListener::Get(gameObject(), path);
  if (listener) listener->onClick = [this](pf::GameObject* go) { OnClick(go); };
  return listener;
}

void ViewBase::Press(std::string_view path) {
  if (pf::GameObject* button = Child(path)) OnClick(button);
}

pf::GameObject* ViewBase::Child(std::string_view path) const {
  pf::GameObject* child = gameObject().Find(path);
  if (!child) MissingWidget(path);
  return child;
}

void ViewBase::MissingWidget(std::string_view path) const {
  pf::LogError(log_text::kUiObjectMissingPrefix + std::string(path) + " in " + gameObject().name());
}
