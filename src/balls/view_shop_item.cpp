/*
 * Fills a shop card from one ball kind's record and passes its button presses on to the shop. Init
 * has to run before the card is useful: it stores the record and the shop that the other methods
 * read, and until then OnClick and ReFresh return at once. Init ends with ReFresh, which can be
 * called again by itself after lockType changes, because it touches just the widgets that depend
 * on ownership.
 */
#include "balls/view_shop_item.h"

#include <string>
#include <string_view>

#include "balls/little_ball_info.h"
#include "balls/view_shop.h"
#include "platform/component_registry.h"
#include "platform/ui.h"
#include "ui/local_controller.h"

PF_REGISTER_COMPONENT(ViewShopItem)

namespace {

// With no LocalController registered the key itself becomes the shown text.
std::string Local(std::string_view key) {
  return Single<LocalController>::Instance() ? Single<LocalController>::Get().GetText(key)
                                             : std::string(key);
}

void SetShown(pf::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Switches the whole object the widget sits on. A pf::GameObject* goes to the plain overload
// above, which C++ prefers over a template on an equal match.
template <class Widget>
void SetShown(Widget* widget, bool shown) {
  if (widget) widget->gameObject().SetActive(shown);
}

void SetText(pf::Text* text, std::string value) {
  if (text) text->text = std::move(value);
}

}  // namespace

void ViewShopItem::Awake() {
  for (pf::Button* button : {btnBuy, btnAbout}) {
    if (!button) continue;
    // OnClick tells the buttons apart by this object's name, so renaming it in the template makes
    // its presses do nothing.
    pf::GameObject* object = &button->gameObject();
    button->onClick.AddListener([this, object] { OnClick(object); });
  }
}

void ViewShopItem::OnClick(pf::GameObject* go) {
  if (!shop || !_ballInfo) return;
  if (go->name() == "btnBuy")
    shop->OnBuyClick(go, *_ballInfo);
  else if (go->name() == "about")
    shop->OnAboutClick(go, *_ballInfo);
}

void ViewShopItem::Init(LittleBallInfo& ballInfo, ViewShop& uishop) {
  _ballInfo = &ballInfo;
  shop = &uishop;
  gameObject().SetParent(Detal ? uishop.gridSingle : uishop.grid, false);
  gameObject().SetLocalPosition({0, 0, 0});
  gameObject().SetLocalRotation(0);
  gameObject().SetLocalScale({1, 1, 1});
  gameObject().SetActive(true);
  if (Detal)
    InitDetail();
  else
    InitSaleBadge();
  if (imgBall) {
    imgBall->sprite = ballInfo.mSprite();
    // Without its picture an image would fill its whole rectangle.
    imgBall->SetEnabled(imgBall->sprite != nullptr);
  }
  SetShown(btnAbout, !Detal);
  ReFresh();
}

void ViewShopItem::InitDetail() {
  SetText(txtName, Local(_ballInfo->name));
  SetText(txtradios, _ballInfo->size + "mm");
  SetText(txtAblity, Local(_ballInfo->info));
  // With StarLevel 3 and five icons, indices 0 to 2 are shown and 3 and 4 hidden. The signed
  // comparison makes a negative level hide them all instead of wrapping to a huge number.
  for (std::size_t i = 0; i < difLevel.size(); ++i)
    SetShown(difLevel[i], static_cast<std::int32_t>(i) < _ballInfo->StarLevel);
}

void ViewShopItem::InitSaleBadge() {
  const std::int32_t level = _ballInfo->saleLevel;
  SetShown(imgSale, level > 0);
  // Levels start at 1, so ColSales[0] is not read here: level 2 takes ColSales[2] and the text key
  // "sale2".
  if (level <= 0) return;
  // A level past the authored colours keeps the badge's own colour.
  if (imgSale && static_cast<std::size_t>(level) < ColSales.size())
    imgSale->color = ColSales[level];
  SetText(txtSale, Local("sale" + std::to_string(level)));
}

void ViewShopItem::ReFresh() {
  if (!_ballInfo) return;
  // Just Locked shows a price; any other type shows a label, "Used" for the kind in use and "Own"
  // otherwise.
  const LockType type = _ballInfo->lockType;
  const bool locked = type == LockType::Locked;
  const bool used = type == LockType::Used;
  SetShown(MoneyIcon, locked);
  SetShown(txtBtn, locked);
  SetShown(txtUsed, !locked);
  if (locked)
    SetText(txtBtn, std::to_string(_ballInfo->cost));
  else
    SetText(txtUsed, Local(used ? "Used" : "Own"));
  SetShown(bg1, !used);
  SetShown(bybg1, !used);
  SetShown(bg2, used);
  SetShown(bybg2, used);
  if (pf::Image* look = bybg1 ? bybg1->GetComponent<pf::Image>() : nullptr)
    look->color = locked ? colPrice : colOwn;
}
