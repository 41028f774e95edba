#pragma once
// The ball shop pop-up (v_Shop): every kind of the catalogue as a grid of
// small cards, three per row, and a detail view, a horizontal strip of large
// cards opened at a kind by its card's "about" button. Coins buy a locked
// kind (which is selected at once); an owned kind is selected by its button.
// A balance that does not exceed the price opens the coin store instead.
//
// The resource View/v_Shop carries this component itself, with its widgets
// set as fields: the buttons "back", "purchase" and "btnBackMain", the coin
// balance, the grid content and its card template, the strip content and its
// card template, and the detail view panel. The cards are made anew each time
// the shop is shown and destroyed when it is closed.
#include <cstdint>
#include <map>

#include "core/game_enums.h"
#include "platform/game_object.h"
#include "ui/view_base.h"

namespace pf {
class Button;
class Text;
}  // namespace pf
class LittleBallInfo;
class ViewShopItem;

class ViewShop : public pf::ComponentOf<ViewShop, ViewBase> {
 public:
  // Grid cards: three per row in a content 990 wide, 440 high, rows 15 apart.
  static constexpr int kColumns = 3;
  static constexpr int kGridWidth = 990;
  static constexpr int kItemHeight = 440;
  static constexpr int kRowSpacing = 15;
  // Detail cards: 800 wide, 20 apart, in a content 1300 high shown at 650.
  static constexpr int kSingleWidth = 800;
  static constexpr int kSingleSpacing = 20;
  static constexpr int kStripHeight = 1300;
  static constexpr int kStripY = 650;

  pf::Button* btnBack = nullptr;      // object "back"
  pf::Button* btnstore = nullptr;     // object "purchase"
  pf::Button* btnBackMain = nullptr;  // object "btnBackMain": only the click sound
  pf::Text* txtMoney = nullptr;
  pf::GameObject* grid = nullptr;        // the grid content (in a vertical scroll view)
  ViewShopItem* item = nullptr;          // grid card template
  pf::GameObject* gridSingle = nullptr;  // the strip content (in a horizontal scroll view)
  ViewShopItem* itemSingle = nullptr;    // detail card template
  pf::GameObject* MainSingle = nullptr;  // the detail view panel

  template <class F>
  static void Fields(F& f) {
    ViewBase::Fields(f);
    f.Field("btnBack", &ViewShop::btnBack);
    f.Field("btnstore", &ViewShop::btnstore);
    f.Field("btnBackMain", &ViewShop::btnBackMain);
    f.Field("txtMoney", &ViewShop::txtMoney);
    f.Field("grid", &ViewShop::grid);
    f.Field("item", &ViewShop::item);
    f.Field("gridSingle", &ViewShop::gridSingle);
    f.Field("itemSingle", &ViewShop::itemSingle);
    f.Field("MainSingle", &ViewShop::MainSingle);
  }

  ViewShop() = default;
  ViewShop(const ViewShop& other);

  // Height of the grid content for this many kinds.
  static int GridHeight(int kinds);
  // Width of the strip content for this many kinds.
  static int StripWidth(int kinds);
  // Strip content x that brings the detail card of row index into view.
  static int AboutX(int kinds, int index);

  // The creation step: wiring, templates hidden, localisation.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // Shows the shop with a fresh set of cards.
  void Show() override;
  void OnClick(pf::GameObject* go) override;
  void OnBack() override;
  void OnMoney();
  // The coin balance.
  void RefreshUI() override;
  // Makes the grid cards, one per kind in catalogue order.
  void LoadData();
  // Makes the detail cards.
  void LoadDataSingled();
  // Destroys every card.
  void ClearItem();
  // A card's buy button: select an owned kind, buy a locked one, or open the
  // coin store when the balance does not exceed the price.
  void OnBuyClick(pf::GameObject* go, LittleBallInfo& _ballInfo);
  // A grid card's "about": the detail view, at that kind's card.
  void OnAboutClick(pf::GameObject* go, LittleBallInfo& _ballInfo);
  // The kind in use becomes id: oldid is Own again, id is Used.
  void mGetItem(std::int32_t oldid, std::int32_t id);
  void ReFresh(std::int32_t id, LockType type);
  void ReFreshSingled(std::int32_t id, LockType type);

  const std::map<std::int32_t, ViewShopItem*>& gridCards() const { return dicItem; }
  const std::map<std::int32_t, ViewShopItem*>& detailCards() const { return dicItemSingle; }

 private:
  void Buy(LittleBallInfo& kind);
  void Wire(pf::Button* button);
  static void ReFreshCard(std::map<std::int32_t, ViewShopItem*>& cards, std::int32_t id,
                          LockType type);
  // Makes one card per kind from the template into cards.
  void MakeCards(ViewShopItem* templateCard, std::map<std::int32_t, ViewShopItem*>& cards);
  // The strip's scroll view spans the content and 20 units on either side.
  void FitStripScrollView(int width);

  std::map<std::int32_t, ViewShopItem*> dicItem;
  std::map<std::int32_t, ViewShopItem*> dicItemSingle;
};
