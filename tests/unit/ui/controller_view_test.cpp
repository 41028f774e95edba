// The view manager: screens made once and kept, pop-ups shown at once or
// after a running transition, the main-screen transition behind the fade,
// binding rules, and types that have no screen.
#include <algorithm>

#include "platform/component_registry.h"
#include "ui/view_messagebox.h"
#include "view_test_env.h"

using view_test::ProbeView;
using view_test::ViewClassScope;

// The screen resources written in some tests name ProbeView as a component type, so the registry
// has to know it by that name.
PF_REGISTER_COMPONENT(ProbeView)

namespace {

// Gives five view types a small screen resource and binds each to ProbeView, whose counters show
// how often a screen was made and refreshed. Types outside this list stay unprepared, which the
// tests of missing screens rely on.
class ControllerViewTest : public view_test::ViewTest {
 protected:
  ControllerViewTest() {
    for (ViewType t : {ViewType::v_Start, ViewType::v_GameMain, ViewType::v_Pause,
                       ViewType::v_Relife, ViewType::v_Set}) {
      WriteScreen(t);
      // The scope objects are stored in the fixture because they would otherwise be destroyed at
      // the end of each loop pass.
      scopes_.push_back(ViewClassScope::Use<ProbeView>(t));
    }
  }
  std::vector<ViewClassScope> scopes_;
};

TEST_F(ControllerViewTest, APopUpAskedForTwiceShowsOnceButReportsTwiceAndKeepsItsPlace) {
  views->ShowPop(ViewType::v_Pause, true);
  ASSERT_TRUE(Visible(ViewType::v_Pause));  // no transition: in the same frame
  views->ShowPop(ViewType::v_Relife, true);
  // The order is read once the second pop-up lies above, so the repeated request has a place from
  // which it could wrongly move the first one.
  int pauseOrder = Order(ViewType::v_Pause);

  views->ShowPop(ViewType::v_Pause, true);
  Frame();

  // Both requests are counted as opened, but the second finds the screen visible and therefore
  // does not refresh it again.
  EXPECT_EQ(Opened(ViewType::v_Pause), 2);
  EXPECT_EQ(Screen<ProbeView>(ViewType::v_Pause)->refreshes, 1);
  EXPECT_EQ(Order(ViewType::v_Pause), pauseOrder);
  EXPECT_LT(Order(ViewType::v_Pause), Order(ViewType::v_Relife));
}

TEST_F(ControllerViewTest, HidingAHiddenPopUpDoesNothingAndReportsNothing) {
  views->ShowPop(ViewType::v_Pause, false);
  Frame();
  EXPECT_FALSE(Visible(ViewType::v_Pause));
  EXPECT_EQ(Opened(ViewType::v_Pause), 0);
  EXPECT_NE(Screen(ViewType::v_Pause), nullptr);  // made on the request all the same
}

// Shows, hides, a main-screen style request and a plain load all go through the same lookup, so
// just the first of these calls builds the object.
TEST_F(ControllerViewTest, TheFirstRequestMakesOneScreenObjectAndLaterOnesReuseIt) {
  views->ShowPop(ViewType::v_Pause, true);
  views->ShowPop(ViewType::v_Pause, false);
  views->ShowUI(ViewType::v_Pause, false, true);
  views->LoadView(ViewType::v_Pause);
  int copies = 0;
  // The children are counted by name because a Find would return one match and hide a duplicate.
  for (std::size_t i = 0; i < canvas->childCount(); ++i)
    if (canvas->child(i)->name() == "v_Pause") ++copies;
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(Screen<ProbeView>(ViewType::v_Pause)->awakes, 1);
  EXPECT_EQ(log.Count("Load UI Complete begin"), 1);
}

TEST_F(ControllerViewTest, AMainScreenAppearsHalfASecondIntoTheFadeAndHidesTheOthersThen) {
  // A pop-up is opened first so that the switch has something to hide.
  views->ShowPop(ViewType::v_Pause, true);
  views->ShowUI(ViewType::v_GameMain, true, false);
  EXPECT_TRUE(views->showUI);
  // This stops just short of the switch at 0.5 s: the overlay is already opaque, but the old
  // screen is still the visible one behind it.
  Run(0.45);
  EXPECT_FALSE(Visible(ViewType::v_GameMain));
  EXPECT_TRUE(Visible(ViewType::v_Pause));
  EXPECT_NEAR(overlay->alpha(), 1.0f, 0.05f);  // faded out over 0.45 s of real time

  Run(0.1);
  EXPECT_TRUE(Visible(ViewType::v_GameMain));
  EXPECT_FALSE(Visible(ViewType::v_Pause));
  // The overlay must be the last child, above the screen that has just appeared, or the fade back
  // in would not cover it.
  EXPECT_EQ(overlay->gameObject().siblingIndex(), static_cast<int>(canvas->childCount()) - 1);

  // The total is now 1.05 s. The transition counts as finished after about a second, while the
  // overlay needs a little longer to become transparent.
  Run(0.5);
  EXPECT_FALSE(views->showUI);
  Run(0.4);
  EXPECT_NEAR(overlay->alpha(), 0.0f, 0.01f);
  EXPECT_TRUE(overlay->gameObject().activeSelf());  // stays, transparent, on top
  EXPECT_EQ(Opened(ViewType::v_GameMain), 1);
}

TEST_F(ControllerViewTest, APopUpAskedForDuringATransitionWaitsASecondAndLandsAboveTheNewScreen) {
  views->ShowUI(ViewType::v_GameMain, true, false);
  Run(0.2);
  views->ShowPop(ViewType::v_Relife, true);
  // The wait of a second runs from the request at 0.2 s, not from the start of the transition. At
  // 1.15 s in all, the transition is over but the pop-up is still due; at 1.25 s it is there.
  Run(0.95);
  EXPECT_FALSE(Visible(ViewType::v_Relife));
  Run(0.1);
  EXPECT_TRUE(Visible(ViewType::v_Relife));
  EXPECT_TRUE(Visible(ViewType::v_GameMain));
  EXPECT_GT(Order(ViewType::v_Relife), Order(ViewType::v_GameMain));
}

TEST_F(ControllerViewTest, TransitionsWaitInGameTimeSoAPausedGameHoldsThemWhileTheFadeGoesOn) {
  pf::SetTimeScale(0);
  views->ShowUI(ViewType::v_Start, true, false);
  // A second passes in real time, which is enough for the overlay to turn opaque, but no game time
  // passes, so the switch is not reached until the scale is back at 1.
  Run(1.0);
  EXPECT_FALSE(Visible(ViewType::v_Start));
  EXPECT_NEAR(overlay->alpha(), 1.0f, 0.01f);
  pf::SetTimeScale(1);
  Run(0.55);
  EXPECT_TRUE(Visible(ViewType::v_Start));
}

// Pause pressed as the game screen fades back in: the pop-up must not wait
// for a transition that the pause itself holds.
TEST_F(ControllerViewTest, APopUpAskedForWhilePausedDuringATransitionShowsAtOnce) {
  views->ShowUI(ViewType::v_GameMain, true, false);
  Run(0.6);  // past the switch, fading in
  pf::SetTimeScale(0);
  views->ShowPop(ViewType::v_Pause, true);
  Run(0.1);
  ASSERT_TRUE(Visible(ViewType::v_Pause));
  // The transition is held with the overlay still part-way through its work, so the pop-up has to
  // lie above it to be seen.
  EXPECT_GT(Order(ViewType::v_Pause), overlay->gameObject().siblingIndex());
  EXPECT_TRUE(views->showUI);  // still held

  views->ShowPop(ViewType::v_Pause, false);  // continue: the game runs again
  pf::SetTimeScale(1);
  // About 0.4 s of the transition was left when the pause began; this runs well past it.
  Run(1.05);
  EXPECT_FALSE(Visible(ViewType::v_Pause));
  EXPECT_FALSE(views->showUI);
  EXPECT_TRUE(Visible(ViewType::v_GameMain));
}

// The last argument asks for no transition, so the screen is there when the call returns and the
// overlay is never switched on.
TEST_F(ControllerViewTest, ShowingAtOnceNeedsNoFrame) {
  views->ShowUI(ViewType::v_Start, true, true);
  EXPECT_TRUE(Visible(ViewType::v_Start));
  EXPECT_FALSE(overlay->gameObject().activeSelf());
}

TEST_F(ControllerViewTest, ATypeWithoutAScreenLogsOneErrorNamingItAndShowsNothing) {
  struct Case {
    ViewType type;
    bool pop;
  };
  for (Case c : {Case{ViewType::v_Store, true}, Case{ViewType::v_Death, false},
                 Case{ViewType::v_Help, true}}) {  // v_Help: no resource in this folder
    // The log is cleared for each case, so the count of 1 below belongs to this type alone.
    log.Clear();
    if (c.pop)
      views->ShowPop(c.type, true);
    else
      views->ShowUI(c.type, false, false);
    // This outlasts the delays of a transition and of a waiting pop-up, so an error repeated by a
    // late second attempt would be counted too.
    Run(1.1);
    std::string name(ViewTypeName(c.type));
    EXPECT_EQ(log.Count("cannot show " + name), 1) << name;
    EXPECT_EQ(views->Registered(c.type), nullptr) << name;
  }
  views->ShowPop(ViewType::v_Pause, true);
  EXPECT_TRUE(Visible(ViewType::v_Pause));  // the game goes on
}

TEST_F(ControllerViewTest, TheStartUpCheckLoadsEveryScreenAndNamesEachThatCannotBeLoaded) {
  // This replaces the fixture's good resource with valid JSON whose name is a number, so the file
  // can be read but no object built from it.
  WriteAsset("View/v_Relife.json", R"({"name": 5})");
  const std::vector<std::string> failures = views->LoadAllScreens();
  // The message is searched for, not compared with the whole list, because other types have no
  // resource in this test folder and fail as well.
  EXPECT_NE(std::find(failures.begin(), failures.end(),
                      "cannot show v_Relife: its resource View/v_Relife cannot be built"),
            failures.end());
  EXPECT_TRUE(log.Contains(pf::LogLevel::Error, "View/v_Relife.json"));
  for (ViewType loaded :
       {ViewType::v_Start, ViewType::v_GameMain, ViewType::v_Pause, ViewType::v_Set}) {
    // One broken screen must not end the check early: the others are still loaded, and they stay
    // hidden.
    EXPECT_NE(views->Registered(loaded), nullptr) << ViewTypeName(loaded);
    EXPECT_FALSE(Visible(loaded)) << "loaded hidden: " << ViewTypeName(loaded);
  }
  // Types without a class are no screen to check.
  for (const std::string& failure : failures) EXPECT_EQ(failure.find("v_Store"), std::string::npos);
}

// A type's rule says whether its class must already be in the resource, must be attached by the
// manager, or may be either. A resource that breaks its rule leaves the object in the tree but
// unregistered, as the first two types show.
TEST_F(ControllerViewTest, BindingRulesDecideWhatARegisteredScreenIs) {
  WriteScreen(ViewType::v_Honor, ", {\"type\": \"ProbeView\"}");  // attach-only, yet carries one
  WriteScreen(ViewType::v_Shop);                                  // use-only, carries none
  WriteScreen(ViewType::v_Start, ", {\"type\": \"ProbeView\"}");  // use-or-attach, carries one
  // These two scopes are locals, so the bindings are kept until the end of the test.
  auto honor = ViewClassScope::Use<ProbeView>(ViewType::v_Honor);
  auto shop = ViewClassScope::Use<ProbeView>(ViewType::v_Shop);

  for (ViewType t : {ViewType::v_Honor, ViewType::v_Shop, ViewType::v_Start, ViewType::v_Set})
    views->LoadView(t);

  EXPECT_EQ(views->Registered(ViewType::v_Honor), nullptr);
  EXPECT_EQ(views->Registered(ViewType::v_Shop), nullptr);
  ASSERT_NE(views->Registered(ViewType::v_Start), nullptr);
  // Exactly one component means that the one in the resource was used and no second was attached.
  EXPECT_EQ(views->Registered(ViewType::v_Start)->gameObject().GetComponents<ProbeView>().size(),
            1u);
  EXPECT_NE(views->Registered(ViewType::v_Set), nullptr);  // use-or-attach, attached
  EXPECT_NE(canvas->Find("v_Honor"), nullptr);             // stays under the root, hidden
  EXPECT_FALSE(canvas->Find("v_Honor")->activeSelf());
}

TEST_F(ControllerViewTest, ClearUIDestroysTheScreenAndTheNextRequestMakesANewOne) {
  views->ShowPop(ViewType::v_Pause, true);
  views->ShowPop(ViewType::v_Pause, false);
  // The second show brings the count to 2, so the 1 read after ClearUI can only come from a new
  // object and not from the old one shown again.
  views->ShowPop(ViewType::v_Pause, true);
  ASSERT_EQ(Screen<ProbeView>(ViewType::v_Pause)->refreshes, 2);
  views->ClearUI(ViewType::v_Pause);
  views->ClearUI(ViewType::v_Relife);  // not registered: nothing
  // The old object is looked for a frame after the request to destroy it.
  Frame();
  EXPECT_EQ(Screen(ViewType::v_Pause), nullptr);
  EXPECT_EQ(canvas->Find("v_Pause"), nullptr);
  views->ShowPop(ViewType::v_Pause, true);
  EXPECT_EQ(Screen<ProbeView>(ViewType::v_Pause)->refreshes, 1);  // a new screen
  EXPECT_TRUE(Visible(ViewType::v_Pause));
}

// PauseGame works on v_Set, the settings, and not on v_Pause, despite its name.
TEST_F(ControllerViewTest, PauseGameShowsAndHidesTheSettings) {
  views->PauseGame(true);
  EXPECT_TRUE(Visible(ViewType::v_Set));
  views->PauseGame(false);
  EXPECT_FALSE(Visible(ViewType::v_Set));
}

// Builds the message box from a resource written here. Its child names have to match what the view
// looks up and what the tests pass to Click.
class MessageBoxTest : public view_test::ViewTest {
 protected:
  MessageBoxTest() {
    WriteAsset("View/v_Messagebox.json", R"({"name": "v_Messagebox",
      "components": [{"type": "RectTransform"}],
      "children": [
        {"name": "Panel", "components": [{"type": "RectTransform"}],
         "children": [{"name": "content",
                       "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
        {"name": "close", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "yes", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "no", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "ok", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})");
  }
  // Calls the box's handler directly with the named child, without any pointer input, so it also
  // works for a button that is hidden. A question must have been shown first, since msgBox is
  // dereferenced.
  void Click(const char* button) {
    views->msgBox->OnClick(views->msgBox->gameObject().Find(button));
    Frame();
  }
  std::vector<std::string> answers;
  // The callback keeps its own copy of the name and notes the answer under it, for example
  // "first:yes", so the list shows whose callback ran and how often.
  std::function<void(bool)> Answer(std::string who) {
    return [this, who](bool yes) { answers.push_back(who + (yes ? ":yes" : ":no")); };
  }
};

TEST_F(MessageBoxTest, OnlyTheLastQuestionsCallbackHearsTheAnswer) {
  // The second question arrives before the first is answered and takes over both the text and the
  // callback, so the first callback is dropped without an answer.
  views->ShowMessageBox("first?", Answer("first"));
  views->ShowMessageBox("second?", Answer("second"));
  ASSERT_NE(views->msgBox, nullptr);
  EXPECT_EQ(views->msgBox->txtContent->text, "second?");
  EXPECT_TRUE(views->msgBox->yes->activeSelf());
  EXPECT_FALSE(views->msgBox->ok->activeSelf());

  Click("yes");

  EXPECT_EQ(answers, std::vector<std::string>{"second:yes"});
  EXPECT_FALSE(views->msgBox->Active());
  EXPECT_EQ(Opened(ViewType::v_Messagebox), 0);  // the box sends no analytics event
}

// The no button calls back with false, while close just hides the box. That is why the second
// question leaves no entry in the list.
TEST_F(MessageBoxTest, NoAnswersFalseAndCloseAnswersNothing) {
  views->ShowMessageBox("sure?", Answer("q"));
  Click("no");
  views->ShowMessageBox("again?", Answer("r"));
  Click("close");
  EXPECT_EQ(answers, std::vector<std::string>{"q:no"});
  EXPECT_FALSE(views->msgBox->Active());
}

TEST_F(MessageBoxTest, TheBoxGoesOnTopOfEveryOtherScreen) {
  WriteScreen(ViewType::v_Pause);
  auto pause = ViewClassScope::Use<ProbeView>(ViewType::v_Pause);
  // The first question creates the box below the pop-up that follows. Without it, being created
  // last would put the box on top and the test would not show that asking again raises it.
  views->ShowMessageBox("first?", Answer("q"));
  views->ShowPop(ViewType::v_Pause, true);
  views->ShowMessageBox("on top?", Answer("q"));
  EXPECT_GT(views->msgBox->gameObject().siblingIndex(), Order(ViewType::v_Pause));
}

}  // namespace
