// The ball shop: the layout rules of the grid and the detail strip, the
// cards of each lock state, buying, selecting, the coin store when the
// balance does not exceed the price, and closing.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "achievements/achievement_controller.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "shop_test_env.h"
#include "ui/center_on_child.h"
#include "ui/local_text.h"

namespace {

using shop_test::KindRow;

class ViewShopTest : public shop_test::ShopTest {
 protected:
  pf::RectTransform& Rect(pf::GameObject* o) { return *o->GetComponent<pf::RectTransform>(); }
  // Asks for the object's own switch, not its parents': a detail card's parts can be checked while
  // the detail view around them is closed. A null widget counts as hidden.
  bool ShownSelf(const pf::GameObject* o) { return o && o->activeSelf(); }
  template <class Widget>
  bool ShownSelf(const Widget* w) {
    return w && w->gameObject().activeSelf();
  }
  // The middle of the widget in screen pixels, after layout and all parents' offsets. On the
  // test's screen, 1080 wide, the centre is 540.
  float ScreenCentreX(const pf::GameObject& o) {
    pf::ScreenRect r = o.GetComponent<pf::RectTransform>()->ScreenBounds();
    return r.x + r.w / 2;
  }
};

// The sizes expected for a number of kinds. The grid has three columns and its height is 455 per
// row less 15, so 7 kinds make 3 rows and 1350. The strip is 820 per kind less 20, so 5 kinds make
// 4080.
struct LayoutCase {
  int kinds;
  float gridHeight;
  float gridY;
  float stripWidth;
};

TEST_F(ViewShopTest, GridAndStripFollowTheNumberOfKinds) {
  const LayoutCase cases[] = {
      {7, 1350, -675, 5720},   // 3 rows
      {10, 1805, -902, 8180},  // 4 rows; half of 1805 by integer division
      {5, 895, -447, 4080},
      {1, 440, -220, 800},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.kinds);
    // The shop makes its cards from the catalogue each time it is shown, so replacing the kinds
    // between two showings is enough.
    record->dicBall.clear();
    AddKinds(c.kinds);
    views->ShowPop(ViewType::v_Shop, true);
    shop = dynamic_cast<ViewShop*>(views->Registered(ViewType::v_Shop));
    ASSERT_NE(shop, nullptr);

    // The sizes are read before any frame has run, so showing the shop must set them itself and
    // not leave them to a later layout pass.
    pf::RectTransform& grid = Rect(shop->grid);
    EXPECT_EQ(grid.rect().size(), (pf::Vec2{990, c.gridHeight}));
    // The grid hangs down from its origin by half its height, and the half is cut to a whole
    // number: 895 gives -447, not -447.5.
    EXPECT_EQ(shop->grid->localPosition().y, c.gridY);
    EXPECT_EQ(shop->grid->localPosition().x, 0);
    pf::RectTransform& strip = Rect(shop->gridSingle);
    EXPECT_EQ(strip.rect().size(), (pf::Vec2{c.stripWidth, 1300}));
    EXPECT_EQ(shop->gridSingle->localPosition().x, c.stripWidth / 2);
    EXPECT_EQ(shop->gridSingle->localPosition().y, 650);
    EXPECT_EQ(shop->grid->childCount(), static_cast<std::size_t>(c.kinds));
    EXPECT_EQ(shop->gridSingle->childCount(), static_cast<std::size_t>(c.kinds));

    Frame();  // laid out
    EXPECT_TRUE(Tap("back"));
    Frame();  // the cards are gone at the end of the frame
  }
}

TEST_F(ViewShopTest, AboutBringsThatKindsDetailCardIntoTheMiddle) {
  AddKinds(5);
  OpenShop();
  EXPECT_FALSE(ShownSelf(shop->MainSingle));

  Tap(GridCard(2).btnAbout);

  EXPECT_TRUE(ShownSelf(shop->MainSingle));
  // The third of five cards is the middle of the strip, so the strip stands close to its own
  // centre. The check after the frame proves on the screen that this x really centres the card.
  EXPECT_EQ(shop->gridSingle->localPosition().x, 20);
  Frame();
  EXPECT_NEAR(ScreenCentreX(DetailCard(2).gameObject()), 540, 0.5f);
}

TEST_F(ViewShopTest, TheStripSettlesOnCardsWhereAboutPutsThem) {
  AddKinds(6);
  OpenShop();
  Tap(GridCard(0).btnAbout);  // the strip's scroll view wakes with the cards in it

  // The snapping component sits on the strip's parent, the scroll view, and keeps one resting
  // place per card.
  auto* snap = shop->gridSingle->parent()->GetComponent<CenterOnChild>();
  ASSERT_NE(snap, nullptr);
  // If a resting place differed from AboutX, the strip would slide on after About had placed it,
  // so the two are compared exactly and for every card.
  ASSERT_EQ(snap->childrenPositions().size(), 6u);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(snap->childrenPositions()[i], ViewShop::AboutX(6, i)) << "card " << i;
}

TEST_F(ViewShopTest, CardsComeInTableOrderUnderTheirLists) {
  // Ids out of table order: the table's row order decides.
  AddKind({.id = 0});
  AddKind({.id = 9, .cost = 900});
  AddKind({.id = 4, .cost = 400});
  OpenShop();
  // Sorting by id would give 0, 4, 9. AddKind hands out the index in the order of the calls, so
  // kind 9 has index 1 and kind 4 has index 2.
  const std::int32_t order[] = {0, 9, 4};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(shop->grid->child(i), &GridCard(order[i]).gameObject());
    EXPECT_EQ(shop->gridSingle->child(i), &DetailCard(order[i]).gameObject());
  }
  // The last kind's detail card is the third along the strip.
  Tap(GridCard(4).btnAbout);
  // AboutX takes the number of cards and the place in the strip, not the id: kind 4 is in place 2
  // of 3.
  EXPECT_EQ(shop->gridSingle->localPosition().x, ViewShop::AboutX(3, 2));
}

// What a card must show in one lock state. The price with its coin and the state label exclude
// each other, so label is empty where priceShown is true.
struct LockCase {
  LockType type;
  bool priceShown;
  const char* label;  // "" when hidden
  bool inUseBackgrounds;
};

TEST_F(ViewShopTest, EachLockStateShowsItsButtonAndBackgrounds) {
  // The list and the selection must be set before AddKind, which compares each new id with them to
  // decide the lock state.
  record->SetPlayerOwnballs("0,1");
  record->SetSelectBall(1);
  AddKind({.id = 0});               // Own
  AddKind({.id = 1, .cost = 150});  // Used
  AddKind({.id = 2, .cost = 300});  // Locked
  OpenShop();
  const LockCase cases[] = {
      {LockType::Own, false, "Owned", false},
      {LockType::Used, false, "In use", true},
      {LockType::Locked, true, "", false},
  };
  // The id doubles as the index into cases, so the cases must stay in the order in which the kinds
  // were added.
  for (std::int32_t id = 0; id < 3; ++id) {
    const LockCase& c = cases[id];
    for (ViewShopItem* card : {&GridCard(id), &DetailCard(id)}) {
      SCOPED_TRACE(std::to_string(id) + (card->Detal ? " detail" : " grid"));
      ASSERT_EQ(card->ballInfo()->lockType, c.type);
      EXPECT_EQ(ShownSelf(card->MoneyIcon), c.priceShown);
      EXPECT_EQ(ShownSelf(card->txtBtn), c.priceShown);
      if (c.priceShown) {
        EXPECT_EQ(card->txtBtn->text, "300");
      }
      EXPECT_EQ(ShownSelf(card->txtUsed), !c.priceShown);
      if (!c.priceShown) {
        EXPECT_EQ(card->txtUsed->text, c.label);
      }
      // Each card has two pairs of backgrounds, and exactly one pair may be on: bg2 and bybg2 for
      // the kind in use, bg1 and bybg1 otherwise.
      EXPECT_EQ(ShownSelf(card->bg1), !c.inUseBackgrounds);
      EXPECT_EQ(ShownSelf(card->bybg1), !c.inUseBackgrounds);
      EXPECT_EQ(ShownSelf(card->bg2), c.inUseBackgrounds);
      EXPECT_EQ(ShownSelf(card->bybg2), c.inUseBackgrounds);
    }
  }
}

// A colour as 0xRRGGBB, as the style writes it.
std::uint32_t Rgb(pf::Color c) {
  // A channel such as 0xd5 is 213 / 255 as a float and may come back slightly below 213, so it is
  // rounded; cutting it off could give 212.
  auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
  return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// The buy button's face: whichever of its two backgrounds is shown.
const pf::Image* ButtonFace(const ViewShopItem& card) {
  // Looks at both faces in turn and returns null if neither is shown, which the caller asserts on,
  // so a card without a visible button fails clearly.
  for (pf::GameObject* face : {card.bybg1, card.bybg2})
    if (face && face->activeSelf()) return face->GetComponent<pf::Image>();
  return nullptr;
}

constexpr std::uint32_t kCoinYellow = 0xffd54f, kGoOnBlue = 0x4fc3f7, kInUseGreen = 0x81c784;

TEST_F(ViewShopTest, TheBuyButtonIsCoinYellowForAPriceBlueToSelectAndGreenInUse) {
  record->SetPlayerOwnballs("0,1");
  record->SetSelectBall(1);
  AddKind({.id = 0});
  AddKind({.id = 1, .cost = 150});
  AddKind({.id = 2, .cost = 300});
  OpenShop();
  // Checks both cards of every kind, because grid and detail cards must never disagree. The faces
  // are listed by id.
  auto expectFaces = [&](const std::uint32_t(&faces)[3], const char* when) {
    for (std::int32_t id = 0; id < 3; ++id)
      for (ViewShopItem* card : {&GridCard(id), &DetailCard(id)}) {
        SCOPED_TRACE(std::string(when) + ", kind " + std::to_string(id) +
                     (card->Detal ? " detail" : " grid"));
        const pf::Image* face = ButtonFace(*card);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(Rgb(face->color), faces[id]);
      }
  };
  // Own, in use, for a price.
  expectFaces({kGoOnBlue, kInUseGreen, kCoinYellow}, "as opened");
  for (ViewShopItem* card : {&GridCard(2), &DetailCard(2)}) {
    // The price and its coin stand out from the yellow face.
    EXPECT_NE(Rgb(card->txtBtn->color), kCoinYellow);
    EXPECT_NE(Rgb(card->MoneyIcon->GetComponent<pf::Image>()->color), kCoinYellow);
  }

  // The cards follow their kinds: the priced kind in use, then only owned.
  shop->mGetItem(1, 2);
  expectFaces({kGoOnBlue, kGoOnBlue, kInUseGreen}, "kind 2 in use");
  // The first argument is the kind in use until now and the second its successor. Kind 1 is in
  // neither role here and has to stay blue.
  shop->mGetItem(2, 0);
  expectFaces({kInUseGreen, kGoOnBlue, kGoOnBlue}, "kind 0 in use");
}

TEST_F(ViewShopTest, GridCardsShowTheSaleBadgeAndDetailCardsTheKindsDetails) {
  AddKind({.id = 0, .stars = 1});
  AddKind({.id = 3, .cost = 500, .stars = 2, .sale = 2, .size = "11"});
  OpenShop();

  ViewShopItem& plain = GridCard(0);
  EXPECT_FALSE(ShownSelf(plain.imgSale));
  EXPECT_TRUE(ShownSelf(plain.btnAbout));
  ViewShopItem& onSale = GridCard(3);
  ASSERT_TRUE(ShownSelf(onSale.imgSale));
  // The sale level is the index into the badge's colours, and level 0, as on kind 0, hides the
  // badge.
  EXPECT_EQ(onSale.imgSale->color, onSale.ColSales.at(2));
  EXPECT_EQ(onSale.txtSale->text, "Hot");  // "sale2"
  EXPECT_EQ(onSale.imgBall->sprite, record->dicBall.at(3)->mSprite());

  ViewShopItem& detail = DetailCard(3);
  // AddKind names the kind "ball_name_3", which is only a key: the card shows its text from the
  // English table.
  EXPECT_EQ(detail.txtName->text, "Ocean");
  EXPECT_EQ(detail.txtradios->text, "11mm");
  EXPECT_EQ(detail.txtAblity->text, "Deep blue and steady as the tide.");
  ASSERT_EQ(detail.difLevel.size(), 5u);
  // The stars are lit from the left, one per level: with 2 stars the objects 0 and 1 are on and 2
  // to 4 off.
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(ShownSelf(detail.difLevel[i]), i < 2) << i;
  EXPECT_FALSE(ShownSelf(detail.btnAbout));
}

TEST_F(ViewShopTest, AKindWithoutItsPictureShowsNoneAndCanStillBeBought) {
  AddKind({.id = 0});
  // AddKind returns the entry inside the catalogue, so its picture can still be changed until the
  // shop makes the cards.
  AddKind({.id = 1, .cost = 10}).spName = "Balls/no_such_picture";
  OpenShop();
  EXPECT_TRUE(GridCard(0).imgBall->enabled());
  // The image is switched off, since an enabled one without a sprite would be drawn as a plain
  // rectangle.
  EXPECT_FALSE(GridCard(1).imgBall->enabled());
  EXPECT_FALSE(DetailCard(1).imgBall->enabled());
  Tap(GridCard(1).btnBuy);
  EXPECT_EQ(record->SelectBall(), 1);
}

TEST_F(ViewShopTest, ASaleLevelPastTheBadgeColoursKeepsTheBadgesOwnColour) {
  AddKind({.id = 0, .sale = 9});
  OpenShop();
  ViewShopItem& card = GridCard(0);
  // Level 9 needs ten colours. Should the list ever grow that long, this stops the test instead of
  // letting it pass without testing anything.
  ASSERT_LT(card.ColSales.size(), 10u);
  EXPECT_TRUE(ShownSelf(card.imgSale));
  // The card is a copy of the shop's item, so the badge keeps the colour it has there.
  EXPECT_EQ(card.imgSale->color, shop->item->imgSale->color);
}

// The shop with two kinds, kind 0 owned and in use and kind 3 locked at 500. The test itself
// listens on the hub and counts the events, so it can tell one announcement from none or two.
class ShopPurchaseTest : public ViewShopTest {
 protected:
  ShopPurchaseTest() {
    AddKind({.id = 0});
    AddKind({.id = 3, .cost = 500});
    hub->OnSelectBall.Subscribe(this, &ShopPurchaseTest::CountSelection);
    hub->OnMoney.Subscribe(this, &ShopPurchaseTest::CountMoney);
  }
  void CountSelection() { ++selections; }
  void CountMoney() { ++moneyEvents; }
  // The fallback "?" can't be an owned list, so a value that was never stored shows up as such.
  std::string Stored(const char* key) { return prefs().GetString(key, "?"); }

  int selections = 0;
  int moneyEvents = 0;
};

TEST_F(ShopPurchaseTest, ABalanceAboveThePriceBuysTheKindAndSelectsIt) {
  // The balance has to exceed the price: 501 is the smallest that buys a kind for 500, and 1 coin
  // is left.
  record->SetMoney(501);
  OpenShop();

  Tap(GridCard(3).btnBuy);

  EXPECT_EQ(record->Money(), 1);
  EXPECT_EQ(prefs().GetInt("money", -1), 1);
  EXPECT_EQ(Stored("playerOwnballs"), "0,3");
  EXPECT_EQ(prefs().GetInt("selectBall", -1), 3);
  EXPECT_EQ(record->dicBall.at(3)->lockType, LockType::Used);
  // Selecting the new kind must also take the old one out of use, or two kinds would be marked as
  // used.
  EXPECT_EQ(record->dicBall.at(0)->lockType, LockType::Own);
  EXPECT_EQ(DetailCard(3).txtUsed->text, "In use");
  EXPECT_EQ(GridCard(0).txtUsed->text, "Owned");
  EXPECT_EQ(shop->txtMoney->text, "1");
  EXPECT_EQ(selections, 1);
  // Setting the money on the record announces nothing, so the one event counted here comes from
  // the purchase.
  EXPECT_EQ(moneyEvents, 1);
  std::vector<std::string> events = plugin.Events();
  // The event sent to the services plug-in carries the translated name, not the key.
  EXPECT_NE(std::find(events.begin(), events.end(), "购买小球：Ocean"), events.end());
  EXPECT_FALSE(Visible(ViewType::v_Purchase));
}

TEST_F(ShopPurchaseTest, ABalanceEqualToThePriceOpensTheCoinStoreInstead) {
  record->SetMoney(500);
  OpenShop();

  Tap(GridCard(3).btnBuy);

  EXPECT_TRUE(Visible(ViewType::v_Purchase));
  // A later sibling is drawn on top, so the store must come after the shop to cover it and catch
  // the taps.
  EXPECT_GT(views->Registered(ViewType::v_Purchase)->gameObject().siblingIndex(),
            shop->gameObject().siblingIndex());
  EXPECT_EQ(record->Money(), 500);
  EXPECT_EQ(record->playerOwnballs, "0");
  EXPECT_EQ(record->SelectBall(), 0);
  EXPECT_EQ(record->dicBall.at(3)->lockType, LockType::Locked);
  EXPECT_EQ(selections, 0);
}

TEST_F(ShopPurchaseTest, AnOwnedKindIsSelectedWithoutAnyCoinChange) {
  record->SetPlayerOwnballs("0,3");
  // The fixture added kind 3 while it was not yet owned, and changing the list afterwards does not
  // touch the lock state, so the test sets it by hand.
  record->dicBall.at(3)->lockType = LockType::Own;
  OpenShop();

  Tap(GridCard(3).btnBuy);
  EXPECT_EQ(record->SelectBall(), 3);
  EXPECT_EQ(record->dicBall.at(3)->lockType, LockType::Used);
  EXPECT_EQ(record->dicBall.at(0)->lockType, LockType::Own);

  Tap(GridCard(3).btnBuy);  // the kind in use stays in use
  EXPECT_EQ(record->dicBall.at(3)->lockType, LockType::Used);
  EXPECT_EQ(record->Money(), 1000);
  EXPECT_EQ(record->playerOwnballs, "0,3");
  // The second tap changes nothing but still announces a selection, so listeners must cope with
  // hearing the same kind again.
  EXPECT_EQ(selections, 2);
  EXPECT_EQ(moneyEvents, 0);
}

TEST_F(ShopPurchaseTest, BackClosesTheDetailViewFirstThenTheShopWithItsCards) {
  OpenShop();
  Tap(GridCard(3).btnAbout);
  ASSERT_TRUE(ShownSelf(shop->MainSingle));

  ASSERT_TRUE(Tap("back"));
  EXPECT_FALSE(ShownSelf(shop->MainSingle));
  EXPECT_TRUE(Visible(ViewType::v_Shop));

  ASSERT_TRUE(Tap("back"));
  // The cards leave their parents only at the end of a frame, so the child counts below need this
  // one.
  Frame();
  EXPECT_FALSE(Visible(ViewType::v_Shop));
  EXPECT_TRUE(shop->gridCards().empty());
  EXPECT_TRUE(shop->detailCards().empty());
  EXPECT_EQ(shop->grid->childCount(), 0u);
  EXPECT_EQ(shop->gridSingle->childCount(), 0u);

  views->ShowPop(ViewType::v_Shop, true);  // made anew
  Frame();
  EXPECT_EQ(shop->grid->childCount(), 2u);
  // The detail view was opened before the shop closed, and a new showing must not bring it back.
  EXPECT_FALSE(ShownSelf(shop->MainSingle));
}

TEST_F(ShopPurchaseTest, ShowingTheShopAgainWhileOpenMakesOneSetOfCards) {
  OpenShop();
  // Calls Show directly on a shop that already has its cards, which must not leave a second set
  // beside the first. The frame lets any discarded cards go before counting.
  shop->Show();
  Frame();
  EXPECT_EQ(shop->grid->childCount(), 2u);
  EXPECT_EQ(shop->gridSingle->childCount(), 2u);
  EXPECT_EQ(shop->gridCards().size(), 2u);
}

TEST_F(ShopPurchaseTest, TheCoinButtonOpensTheStoreAndTheBalanceFollowsOnMoney) {
  OpenShop();
  EXPECT_EQ(shop->txtMoney->text, "1000");
  record->SetMoney(1234);
  // The label follows the event and not the record, so whoever changes the balance has to fire
  // OnMoney as well.
  hub->OnMoney.Fire();
  EXPECT_EQ(shop->txtMoney->text, "1234");

  Tap(shop->btnstore);
  EXPECT_TRUE(Visible(ViewType::v_Purchase));

  Tap(shop->btnBackMain);  // under the store's dim: nothing reaches it
  // Had the tap reached the back button, the shop would have closed.
  EXPECT_TRUE(Visible(ViewType::v_Shop));
}

TEST_F(ShopPurchaseTest, AHiddenShopNoLongerListensForTheBalance) {
  OpenShop();
  ASSERT_TRUE(Tap("back"));
  std::size_t listeners = hub->OnMoney.SubscriberCount();
  record->SetMoney(7);
  hub->OnMoney.Fire();
  // The label still shows the balance from when the shop was open, as the event passed it by.
  EXPECT_EQ(shop->txtMoney->text, "1000");
  EXPECT_EQ(listeners, 1u);  // this test's own counter
}

// The achievements lie above the shop and hear of a purchase only through
// the hub: the tenth kind owned unlocks the first owned-ball achievement
// (13), a purchase refused for want of coins does not.
TEST_F(ShopPurchaseTest, ABoughtBallCountsTowardTheOwnedBallAchievements) {
  auto* tracker = scene().CreateObject("Achievements")->AddComponent<AchievementController>();
  tracker->LoadData();
  // The count comes from this list and not from the catalogue, which holds just kinds 0 and 3
  // here.
  record->SetPlayerOwnballs("0,1,2,4,5,6,7,8,9");  // nine kinds, not kind 3
  record->SetMoney(500);
  OpenShop();  // the tracker has started and listens

  Tap(GridCard(3).btnBuy);  // a balance equal to the price buys nothing
  ASSERT_TRUE(Visible(ViewType::v_Purchase));
  EXPECT_TRUE(tracker->dicAchievemet.Find(13)->locked);

  // The store that the refused purchase opened covers the shop, so it has to close before the card
  // can be tapped again.
  views->ShowPop(ViewType::v_Purchase, false);
  record->SetMoney(501);
  Tap(GridCard(3).btnBuy);
  // Nine kinds and the new one make ten, the number the achievement asks for.
  ASSERT_EQ(record->PlayerOwnedCount(), 10);
  EXPECT_FALSE(tracker->dicAchievemet.Find(13)->locked);
  // The unlocking must also be stored, or it would be lost with the scene.
  EXPECT_NE(prefs().GetString("achievement", ""), "");
}

}  // namespace

namespace {

// Each error line of the capture, for a failure message.
std::string Errors(const pf::LogCapture& log) {
  std::string out;
  for (const pf::LogLine& line : log.lines())
    if (line.level == pf::LogLevel::Error) out += line.text + "\n";
  return out;
}

// Runs the same checks on each screen given as the parameter, so a new store screen needs only
// another value in the list below.
class StoreScreensTest : public shop_test::ShopTest,
                         public ::testing::WithParamInterface<ViewType> {};

TEST_P(StoreScreensTest, ComeUpCleanlyWithThumbSizedControlsAndTranslatedTexts) {
  AddKinds(4);
  views->ShowPop(GetParam(), true);
  Frames(2);
  ViewBase* screen = views->Registered(GetParam());
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->Active());
  EXPECT_FALSE(log.Contains(pf::LogLevel::Error, "")) << Errors(log);

  for (const pf::Button* button : screen->gameObject().GetComponentsInChildren<pf::Button>(true)) {
    // The size is the widget's own rect in canvas units, and both sides count: a wide but flat
    // button fails.
    const pf::Vec2 size = button->gameObject().GetComponent<pf::RectTransform>()->rect().size();
    EXPECT_GE(size.x, 120) << button->gameObject().Path();
    EXPECT_GE(size.y, 120) << button->gameObject().Path();
  }
  // A text without a key of its own uses its written text as the key, so either way the lookup
  // must find something.
  for (const LocalText* text : screen->ltxt)
    EXPECT_FALSE(local
                     ->GetText(text->key.empty() ? text->gameObject().GetComponent<pf::Text>()->text
                                                 : text->key)
                     .empty())
        << text->gameObject().Path();
  // Without this a screen with no registered texts would pass, since the loop above would have
  // nothing to check.
  EXPECT_FALSE(screen->ltxt.empty());
}

INSTANTIATE_TEST_SUITE_P(Shop, StoreScreensTest,
                         ::testing::Values(ViewType::v_Shop, ViewType::v_Purchase),
                         [](const auto& info) { return std::string(ViewTypeName(info.param)); });

}  // namespace
