#pragma once
// One card of the ball shop, a copy of one of the two card templates under
// View/Shop/: a grid card (picture, sale badge, the "about" button, the buy
// button) or a detail card (Detal: picture, name, size, stars, description,
// the buy button). The buy button shows the price while the kind is locked
// and the ownership label once it is owned or in use; the backgrounds bg2
// and bybg2 mark the kind in use.
//
// Every widget is a field set in the template; a field a template does not
// use stays unset and is skipped.
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"

namespace pf {
class Button;
class Image;
class Text;
}  // namespace pf
class LittleBallInfo;
class ViewShop;

class ViewShopItem : public pf::ComponentOf<ViewShopItem> {
 public:
  bool Detal = false;  // a detail card
  pf::Image* imgBall = nullptr;
  pf::Button* btnBuy = nullptr;    // object "btnBuy"
  pf::Button* btnAbout = nullptr;  // object "about", grid cards only
  pf::Text* txtBtn = nullptr;      // the price
  pf::GameObject* MoneyIcon = nullptr;
  pf::Text* txtUsed = nullptr;  // "Own" / "Used", shown instead of the price
  pf::Image* imgSale = nullptr;
  pf::Text* txtSale = nullptr;
  std::vector<pf::Color> ColSales;  // badge colour by sale level
  pf::Text* txtName = nullptr;
  pf::Text* txtradios = nullptr;          // the size
  pf::Text* txtAblity = nullptr;          // the description
  std::vector<pf::GameObject*> difLevel;  // the star icons
  pf::GameObject* bg1 = nullptr;          // card background, kind not in use
  pf::GameObject* bybg1 = nullptr;        // buy button background, kind not in use
  pf::GameObject* bg2 = nullptr;          // the same two for the kind in use
  pf::GameObject* bybg2 = nullptr;
  // bybg1 serves both the price and the owned kind; its colour tells them
  // apart: coins for a price, the go-on blue for selecting an owned kind.
  pf::Color colPrice{1.0f, 213 / 255.0f, 79 / 255.0f, 1};
  pf::Color colOwn{79 / 255.0f, 195 / 255.0f, 247 / 255.0f, 1};

  template <class F>
  static void Fields(F& f) {
    f.Field("Detal", &ViewShopItem::Detal);
    f.Field("imgBall", &ViewShopItem::imgBall);
    f.Field("btnBuy", &ViewShopItem::btnBuy);
    f.Field("btnAbout", &ViewShopItem::btnAbout);
    f.Field("txtBtn", &ViewShopItem::txtBtn);
    f.Field("MoneyIcon", &ViewShopItem::MoneyIcon);
    f.Field("txtUsed", &ViewShopItem::txtUsed);
    f.Field("imgSale", &ViewShopItem::imgSale);
    f.Field("txtSale", &ViewShopItem::txtSale);
    f.Field("ColSales", &ViewShopItem::ColSales);
    f.Field("txtName", &ViewShopItem::txtName);
    f.Field("txtradios", &ViewShopItem::txtradios);
    f.Field("txtAblity", &ViewShopItem::txtAblity);
    f.Field("difLevel", &ViewShopItem::difLevel);
    f.Field("bg1", &ViewShopItem::bg1);
    f.Field("bybg1", &ViewShopItem::bybg1);
    f.Field("bg2", &ViewShopItem::bg2);
    f.Field("bybg2", &ViewShopItem::bybg2);
    f.Field("colPrice", &ViewShopItem::colPrice);
    f.Field("colOwn", &ViewShopItem::colOwn);
  }

  // The kind shown: the catalogue's own record, shared by its two cards.
  LittleBallInfo* ballInfo() const { return _ballInfo; }

  // Wires btnBuy and btnAbout to OnClick.
  void Awake() override;
  // "btnBuy" buys or selects the kind; "about" opens the detail view at it.
  void OnClick(pf::GameObject* go);
  // Puts the card in its list (the strip for a detail card, else the grid)
  // and fills it from the kind's record.
  void Init(LittleBallInfo& ballInfo, ViewShop& uishop);
  // Shows the buy button and backgrounds of the kind's lockType, the buy
  // button coloured for it.
  void ReFresh();

 private:
  void InitDetail();
  void InitSaleBadge();

  LittleBallInfo* _ballInfo = nullptr;
  ViewShop* shop = nullptr;
};
