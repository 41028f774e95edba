/*
 * Simulates a pointer on a 1080 x 1920 screen and checks which widget it hits and which events,
 * clicks, selections and tints follow. Hit tests ask WidgetAt directly, while the others send
 * moves, presses and releases through the fixture. Log() records an object's events as
 * "name:event" in the shared events list, which tests clear to look at one stretch alone. State
 * carries over between calls: where the pointer was, what is pressed and what is selected decide
 * which events come next, so the order of calls in a test matters.
 */
#include <functional>

#include "unit/platform/ui_test_fixture.h"

using namespace pf;
using ::testing::ElementsAre;
using ui_test::UiTest;

namespace {

class UiPointerTest : public UiTest {};

// Two 400 x 400 panels: "back" centred at (540, 960), "front" (a later
// sibling) 200 to the right; they overlap over x 640..740.
struct HitCase {
  const char* what;
  // Changes the standard scene before the hit test. The fixture is passed in because the lambdas
  // have no access to the test object, and some need its Rect() to add widgets.
  std::function<void(UiTest&, GameObject& root, Image& back, Image& front)> arrange;
  Vec2 pointer;
  const char* expected;  // nullptr: nothing is hit
};

TEST_F(UiPointerTest, ThePointerHitsTheTopMostRaycastTarget) {
  const HitCase cases[] = {
      {"later sibling on top", [](UiTest&, GameObject&, Image&, Image&) {}, {700, 960}, "front"},
      {"only the back one there", [](UiTest&, GameObject&, Image&, Image&) {}, {400, 960}, "back"},
      {"nothing there", [](UiTest&, GameObject&, Image&, Image&) {}, {100, 100}, nullptr},
      {"raycast target off",
       [](UiTest&, GameObject&, Image&, Image& front) { front.raycastTarget = false; },
       {700, 960},
       "back"},
      {"inactive",
       [](UiTest&, GameObject&, Image&, Image& front) { front.gameObject().SetActive(false); },
       {700, 960},
       "back"},
      {"disabled graphic",
       [](UiTest&, GameObject&, Image&, Image& front) { front.SetEnabled(false); },
       {700, 960},
       "back"},
      {"group does not block raycasts",
       [](UiTest&, GameObject&, Image&, Image& front) {
         // The group sits on the front panel itself, so only that panel is let through and the
         // back one beneath it is found.
         front.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
       },
       {700, 960},
       "back"},
      {"transparent widgets still catch the pointer",
       [](UiTest&, GameObject&, Image&, Image& front) { front.color.a = 0; },
       {700, 960},
       "front"},
      {"a child is above its parent",
       [](UiTest& t, GameObject&, Image& back, Image&) {
         // The child covers x 365..415, left of the front panel, so only the child and its parent
         // compete here.
         t.Rect("child", &back.gameObject(), {50, 50}, {-150, 0})
             ->gameObject()
             .AddComponent<Image>();
       },
       {390, 960},
       "child"},
      {"a child of the back panel stays below the front panel",
       [](UiTest& t, GameObject&, Image& back, Image&) {
         // The child covers x 640..740, under the front panel. Being deeper in the hierarchy does
         // not help it, because its whole parent comes before the front panel.
         t.Rect("child", &back.gameObject(), {100, 100}, {150, 0})
             ->gameObject()
             .AddComponent<Image>();
       },
       {700, 960},
       "front"},
      {"a mask clips its children's hits",
       [](UiTest& t, GameObject&, Image& back, Image& front) {
         // The front panel reaches x 940 and would catch the pointer at 790, so it has to go. The
         // child covers 740..840, wholly outside the mask that ends at 740.
         front.gameObject().SetActive(false);
         back.gameObject().AddComponent<RectMask2D>();
         t.Rect("outside", &back.gameObject(), {100, 100}, {250, 0})
             ->gameObject()
             .AddComponent<Image>();
       },
       {790, 960},
       nullptr},
      {"a turned widget is hit where it shows",
       [](UiTest&, GameObject&, Image&, Image& front) {
         // Turned by 90 degrees the 400 x 40 bar covers x 720..760 and y 760..1160, which includes
         // the pointer. Unturned it would end at y 980, and the back panel ends at x 740, so
         // neither could explain a hit.
         auto* r = front.rectTransform();
         r->sizeDelta = {400, 40};
         front.gameObject().SetLocalRotation(90);
       },
       {750, 1100},
       "front"},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own full-size root, removed again at the end. The root has no graphic, so
    // an empty spot really hits nothing.
    GameObject* root = &Rect("case", canvas, {1080, 1920})->gameObject();
    Image* back = Panel("back", root, {400, 400});
    // This panel spans x 540..940 and the back one 340..740, so the point (700, 960) used by many
    // cases lies in both.
    Image* front = Panel("front", root, {400, 400}, {200, 0});
    c.arrange(*this, *root, *back, *front);
    // No step runs after the arranging, so the hit test must see the changes immediately.
    GameObject* hit = ui->WidgetAt(c.pointer);
    // A miss is turned into "(none)", so an unexpected null shows up as a failed comparison
    // instead of a crash.
    if (c.expected)
      EXPECT_EQ(hit ? hit->name() : "(none)", c.expected);
    else
      EXPECT_EQ(hit, nullptr);
    engine.scene().Destroy(root);
    Step();
  }
}

TEST_F(UiPointerTest, ALaterCanvasOrAHigherSortingOrderIsOnTop) {
  Panel("first", canvas, {200, 200});
  GameObject* second = MakeCanvas("second");
  Panel("second", second, {200, 200});
  EXPECT_EQ(ui->WidgetAt({540, 960})->name(), "second");

  // The lower sorting order outweighs the later creation. Disabling the first canvas then uncovers
  // this one again.
  second->GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(ui->WidgetAt({540, 960})->name(), "first");

  canvas->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(ui->WidgetAt({540, 960})->name(), "second");
}

TEST_F(UiPointerTest, IsPointerOverControlFollowsTheRaycastTargets) {
  Image* panel = Panel("panel", canvas, {200, 200});
  MoveTo({540, 960});
  EXPECT_TRUE(IsPointerOverControl());
  MoveTo({10, 10});
  EXPECT_FALSE(IsPointerOverControl());
  MoveTo({540, 960});
  // The pointer stays where it is; the answer must change with the target alone.
  panel->raycastTarget = false;
  EXPECT_FALSE(IsPointerOverControl());
  panel->raycastTarget = true;
  canvas->SetActive(false);
  EXPECT_FALSE(IsPointerOverControl());
}

TEST_F(UiPointerTest, AClickIsAPressAndAReleaseOnTheSameControl) {
  Image* image = Panel("ok", canvas, {200, 100});
  auto* button = image->gameObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Log(&image->gameObject());

  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
  // Selection happens on the press, before the down event, and the click comes last, after the up
  // event.
  EXPECT_THAT(events, ElementsAre("ok:enter", "ok:select", "ok:down", "ok:up", "ok:click"));

  // Released somewhere else: no click.
  events.clear();
  Press({540, 960});
  Release({900, 300});
  EXPECT_EQ(clicks, 1);
  // No enter or select this time, as the pointer was already over the control and it was still
  // selected. The up event goes to the pressed control even though the pointer has left it.
  EXPECT_THAT(events, ElementsAre("ok:down", "ok:exit", "ok:up"));
}

TEST_F(UiPointerTest, MovingPastTheDragThresholdCancelsTheClick) {
  auto* button = Panel("ok", canvas, {400, 400})->gameObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  Press({540, 960});
  // About 7 units from the press; the drag below goes 60 units.
  MoveTo({545, 965});  // a shaky finger: within the threshold
  Release({545, 965});
  EXPECT_EQ(clicks, 1);

  Press({540, 960});
  MoveTo({600, 960});  // a drag, even though it comes back
  MoveTo({540, 960});
  // Press and release are at the same point, so comparing only those two would wrongly count a
  // click. The drag in between has to be remembered.
  Release({540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, EventsGoToTheNearestHandlerAboveTheWidgetHit) {
  GameObject* buttonObject = &Panel("button", canvas, {300, 120})->gameObject();
  auto* button = buttonObject->AddComponent<Button>();
  Rect("label", buttonObject, {300, 120})->gameObject().AddComponent<Text>()->text = "OK";
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // The label covers the whole button and takes the hit, but it has no click handler, so the click
  // must climb to its parent.
  ASSERT_EQ(ui->WidgetAt({540, 960})->name(), "label");
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, EnterAndExitFollowThePointerDeepestFirst) {
  GameObject* outer = &Panel("outer", canvas, {400, 400})->gameObject();
  GameObject* inner = &Panel("inner", outer, {100, 100})->gameObject();
  GameObject* other = &Panel("other", canvas, {100, 100}, {400, 0})->gameObject();
  for (GameObject* o : {outer, inner, other}) Log(o);

  MoveTo({540, 960});  // inner, inside outer
  // Produces only "inner:exit": the pointer never left the outer panel, which therefore gets
  // neither an exit nor a second enter.
  MoveTo({400, 960});  // outer only
  MoveTo({940, 960});  // other
  MoveTo({10, 10});    // nothing
  EXPECT_THAT(events, ElementsAre("inner:enter", "outer:enter", "inner:exit", "outer:exit",
                                  "other:enter", "other:exit"));
}

TEST_F(UiPointerTest, PressingSelectsAndPressingElsewhereDeselects) {
  GameObject* a = &Panel("a", canvas, {100, 100}, {-200, 0})->gameObject();
  GameObject* b = &Panel("b", canvas, {100, 100}, {200, 0})->gameObject();
  Log(a);
  Log(b);
  Press({340, 960});
  events.clear();
  Release({340, 960});
  Press({740, 960});
  EXPECT_EQ(ui->selected(), b);
  // From here the list holds only the release on b and the press on empty space, which takes the
  // pointer off b and then deselects it.
  events.clear();
  Release({740, 960});
  Press({540, 300});
  EXPECT_EQ(ui->selected(), nullptr);
  EXPECT_THAT(events, ElementsAre("b:up", "b:click", "b:exit", "b:deselect"));
}

TEST_F(UiPointerTest, AButtonThatIsNotInteractableIgnoresClicksAndShowsItsDisabledTint) {
  Image* image = Panel("ok", canvas, {200, 100});
  auto* button = image->gameObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });

  Press({540, 960});
  EXPECT_EQ(image->tint(), button->pressedColor);
  Release({540, 960});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image->tint(), button->highlightedColor);  // the pointer is still over it

  button->interactable = false;
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image->tint(), button->disabledColor);

  button->interactable = true;
  // The button itself is interactable again, but a group on an ancestor is enough to block the
  // click.
  canvas->AddComponent<CanvasGroup>()->interactable = false;
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
}

// The tint is worked out every frame from what the button found around it,
// which it looks up again only when objects or components changed.
TEST_F(UiPointerTest, TheTintFollowsGroupsAndGraphicsThatChangeAfterTheButtonStarted) {
  GameObject* panel = &Panel("panel", canvas, {600, 600})->gameObject();
  CanvasGroup* group = panel->AddComponent<CanvasGroup>();
  GameObject* holder = engine.scene().CreateObject("holder", canvas);
  holder->AddComponent<RectTransform>();
  auto* button = holder->AddComponent<Button>();
  // The button starts without a graphic to tint, so it has to notice the image added afterwards.
  Step();
  auto* image = holder->AddComponent<Image>();  // a graphic that came after the button
  Step();
  EXPECT_EQ(image->tint(), button->normalColor);

  holder->SetParent(panel, false);
  group->interactable = false;  // a field: no change of the hierarchy
  Step();
  EXPECT_EQ(image->tint(), button->disabledColor) << "under a greyed-out group";
  group->interactable = true;
  Step();
  EXPECT_EQ(image->tint(), button->normalColor);

  // With the outer group switched off, the disabled tint below can come only from the button's own
  // group.
  group->SetEnabled(false);
  auto* own = holder->AddComponent<CanvasGroup>();
  own->interactable = false;
  Step();
  EXPECT_EQ(image->tint(), button->disabledColor) << "a group of its own";
  // Removing the group must also make the button forget it; a kept pointer would refer to a
  // destroyed component.
  engine.scene().Destroy(own);
  Step();
  EXPECT_EQ(image->tint(), button->normalColor);
}

TEST_F(UiPointerTest, ACopiedButtonStartsWithoutTheListenersOfItsTemplate) {
  GameObject* tpl = &Panel("template", canvas, {200, 200}, {-300, 0})->gameObject();
  int templateClicks = 0, copyClicks = 0;
  tpl->AddComponent<Button>()->onClick.AddListener([&] { ++templateClicks; });
  GameObject* copy = engine.scene().Instantiate(*tpl, canvas);
  // Moves the copy to x 740..940, clear of the template at 140..340, so the tap can reach only the
  // copy.
  copy->GetComponent<RectTransform>()->SetAnchoredPosition({300, 0});
  copy->GetComponent<Button>()->onClick.AddListener([&] { ++copyClicks; });
  Tap({840, 960});
  EXPECT_EQ(copyClicks, 1);
  EXPECT_EQ(templateClicks, 0);
}

TEST_F(UiPointerTest, AWidgetDestroyedDuringAPressIsForgotten) {
  GameObject* first = &Panel("first", canvas, {200, 200})->gameObject();
  Log(first);
  Press({540, 960});
  engine.scene().Destroy(first);
  Step();
  // A new widget where the old one was must not receive the old press.
  GameObject* second = &Panel("second", canvas, {200, 200})->gameObject();
  auto* button = second->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // Only the first widget is logged, so an empty list means the release sent nothing to the
  // destroyed object, while the click count covers the new one.
  events.clear();
  Release({540, 960});
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(events.empty());
  // A complete press and release on the new widget works, so the forgotten press has not left the
  // pointer stuck.
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointerTest, AClickThatHidesItsScreenLeavesTheEventsSound) {
  GameObject* screen = &Rect("screen", canvas, {1080, 1920})->gameObject();
  auto* button = Panel("close", screen, {200, 200})->gameObject().AddComponent<Button>();
  // The listener deactivates the button's own parent while the click is still being delivered, and
  // the event handling must get through that.
  button->onClick.AddListener([&] { screen->SetActive(false); });
  Image* below = Panel("below", canvas, {100, 100}, {300, 0});
  below->gameObject().SetAsFirstSibling();
  Tap({540, 960});
  EXPECT_FALSE(screen->activeSelf());
  // The panel below covers x 790..890 only, so with the screen hidden nothing is left at the
  // centre.
  EXPECT_EQ(ui->WidgetAt({540, 960}), nullptr);
  EXPECT_EQ(ui->WidgetAt({840, 960})->name(), "below");
}

}  // namespace
