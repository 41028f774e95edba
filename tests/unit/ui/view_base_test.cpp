// The screen base: its creation helpers (buttons, localisation markers),
// showing and hiding, and the pointer-event listener.
#include "ui/view_base.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/text_asset.h"
#include "platform/component_registry.h"
#include "ui/event_listener.h"
#include "ui/local_controller.h"
#include "ui/local_text.h"
#include "ui/system_language.h"
#include "unit/platform/ui_test_fixture.h"

namespace {

// Stands in for a real screen: it counts refreshes, notes the name of each clicked object, and
// opens Listen to the tests.
class CountingView : public pf::ComponentOf<CountingView, ViewBase> {
 public:
  int refreshes = 0;
  std::vector<std::string> clicks;
  void RefreshUI() override { ++refreshes; }
  void OnClick(pf::GameObject* go) override { clicks.push_back(go->name()); }
  using ViewBase::Listen;
};

class ViewBaseTest : public ui_test::UiTest {
 protected:
  ViewBaseTest() {
    screen = Rect("screen", canvas, {1080, 1920})->gameObject().AddComponent<CountingView>();
  }
  // The language override outlives the fixture, so it is cleared after each test, whether or not
  // Localise was called.
  ~ViewBaseTest() override { ClearLanguageOverride(); }

  pf::Text* TextNamed(const std::string& name, pf::GameObject* parent, bool hidden = false) {
    pf::GameObject* o = &Rect(name, parent, {200, 60})->gameObject();
    auto* text = o->AddComponent<pf::Text>();
    text->text = "start";
    o->SetActive(!hidden);
    return text;
  }
  // The object is inactive while the component gets its table, so the controller does not wake
  // without one. A failed ASSERT here leaves only this helper; the test itself goes on. The row's
  // key is start, the text TextNamed puts in its widgets, and the chinese column holds the
  // translation expected later.
  void Localise() {
    ASSERT_TRUE(SetLanguageOverride("chinese", nullptr));
    pf::GameObject* o = engine.scene().CreateObject("LocalController");
    o->SetActive(false);
    o->AddComponent<LocalController>()->localtext = std::make_shared<TextAsset>(
        "t\nf\nwhere,key,english,chinese,chinesetraditional\nf\nmenu,start,Play,开始,開始\n");
    o->SetActive(true);
  }

  CountingView* screen = nullptr;
};

// The name must end in the five letters, whatever their case: locale holds them but not at its
// end, and lo is shorter than the ending, so a comparison counted back from the end needs the
// length checked first. Three of the six names qualify, which is the count checked last.
TEST_F(ViewBaseTest, OnlyNamesEndingInLocalInAnyCaseAreLocalisedHiddenOnesToo) {
  struct Case {
    const char* name;
    bool hidden;
    bool marked;
  };
  const Case cases[] = {
      {"LOCAL", false, true},       {"titlelocal", false, true}, {"TitleLocal", true, true},
      {"localtitle", false, false}, {"locale", false, false},    {"lo", false, false},
  };
  for (const Case& c : cases) TextNamed(c.name, &screen->gameObject(), c.hidden);

  screen->loadTxt();

  for (const Case& c : cases) {
    pf::GameObject* o = screen->gameObject().Find(c.name);
    EXPECT_EQ(o->GetComponent<LocalText>() != nullptr, c.marked) << c.name;
  }
  EXPECT_EQ(screen->ltxt.size(), 3u);
}

TEST_F(ViewBaseTest, MarkedTextsShowTheirTranslationOnceTheScreenRuns) {
  Localise();
  pf::Text* text = TextNamed("startlocal", &screen->gameObject());
  // LoadBase comes after the text is made, so there is something to mark; the translation must
  // show by the end of the next frame.
  screen->LoadBase();
  Step();
  EXPECT_EQ(text->text, "开始");
}

// Two calls of Show give two refreshes, the second on a screen already visible; neither way of
// hiding adds one.
TEST_F(ViewBaseTest, ShowRefreshesEveryTimeEvenWhenAlreadyVisible) {
  screen->Hide();
  EXPECT_FALSE(screen->Active());
  screen->Show();
  screen->Show();
  EXPECT_TRUE(screen->Active());
  EXPECT_EQ(screen->refreshes, 2);
  screen->ShowHide(false);
  EXPECT_FALSE(screen->Active());
  EXPECT_EQ(screen->refreshes, 2);
}

TEST_F(ViewBaseTest, LoadButtonWiresEveryButtonHiddenOnesTooByName) {
  for (const char* name : {"ok", "cancel"}) {
    pf::GameObject* o = &Rect(name, &screen->gameObject(), {200, 200})->gameObject();
    o->AddComponent<pf::Image>();
    o->AddComponent<pf::Button>();
  }
  // Both buttons lie at the same place. Hiding cancel lets the tap below reach ok, and leaves
  // invoking its event as the way to click cancel.
  screen->gameObject().Find("cancel")->SetActive(false);
  screen->LoadButton();
  ASSERT_EQ(screen->dicBtn.size(), 2u);
  screen->dicBtn["cancel"]->onClick.Invoke();
  Tap({540, 960});  // "ok" sits at the centre
  EXPECT_EQ(screen->clicks, (std::vector<std::string>{"cancel", "ok"}));
}

TEST_F(ViewBaseTest, AListenedWidgetPassesClicksOnButNotWhileGreyedOut) {
  pf::GameObject* o = &Rect("go", &screen->gameObject(), {200, 200})->gameObject();
  o->AddComponent<pf::Image>();
  auto* button = o->AddComponent<pf::Button>();
  ASSERT_NE(screen->Listen("go"), nullptr);
  Tap({540, 960});
  // The button still lies under the finger, but the second tap must add no name to the list.
  button->interactable = false;
  Tap({540, 960});
  EXPECT_EQ(screen->clicks, std::vector<std::string>{"go"});
}

TEST_F(ViewBaseTest, AListenerForAMissingPathIsAnErrorAndNothing) {
  pf::LogCapture log;
  EXPECT_EQ(EventListener::Get(screen->gameObject(), "BG/nothere"), nullptr);
  EXPECT_TRUE(log.Contains(pf::LogLevel::Error, "ui cannot find obj:BG/nothere"));
}

TEST_F(ViewBaseTest, EveryPointerEventReachesItsOwnCallback) {
  pf::GameObject* o = &Rect("pad", canvas, {300, 300})->gameObject();
  o->AddComponent<pf::Image>();
  EventListener* listener = EventListener::Get(*o);
  EXPECT_EQ(EventListener::Get(*o), listener);  // one per object
  std::vector<std::string> seen;
  // Makes a callback that notes the object's name with its own event word; seen is captured by
  // reference, so it has to outlive the calls.
  auto note = [&](const char* what) {
    return [&seen, what](pf::GameObject* go) { seen.push_back(go->name() + ":" + what); };
  };
  listener->onEnter = note("enter");
  listener->onDown = note("down");
  listener->onUp = note("up");
  listener->onClick = note("click");
  listener->onSelect = note("select");
  MoveTo({540, 960});
  Press({540, 960});
  Release({540, 960});
  // Pressing gives select before down, and releasing gives up before click.
  EXPECT_EQ(seen, (std::vector<std::string>{"pad:enter", "pad:select", "pad:down", "pad:up",
                                            "pad:click"}));
}

}  // namespace
