/*
 * Builds the shop's two sets of cards from the catalogue and carries out selecting and buying.
 * Show drops the old cards and fills the grid and the strip from the same sorted kinds, so both
 * maps are keyed by kind id. Selecting and buying both end in mGetItem, which moves the selection
 * in ControllerData and redraws the affected cards. Changes go out through the ControllerMessage
 * hub, and a change of balance comes back through OnMoney while the shop is enabled.
 */
#include "balls/view_shop.h"

#include <algorithm>
#include <string>
#include <vector>

#include "balls/little_ball_info.h"
#include "balls/view_shop_item.h"
#include "balls/volley_controller.h"
#include "core/controller_message.h"
#include "core/system_texts.h"
#include "data/controller_data.h"
#include "platform/component_registry.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "services/controller_sdk.h"
#include "sound/controller_sound.h"
#include "ui/controller_view.h"
#include "ui/local_controller.h"
#include "ui/view_class_registry.h"

PF_REGISTER_COMPONENT(ViewShop)
BV_REGISTER_VIEW(ViewType::v_Shop, ViewShop)

namespace {

// Card pitch along the strip: one card and the gap after it.
constexpr int kSinglePitch = ViewShop::kSingleWidth + ViewShop::kSingleSpacing;
// Room the strip's scroll view leaves on either side of its content.
constexpr int kStripMargin = 20;

// The catalogue in table order, the order of the cards and of the strip.
std::vector<LittleBallInfo*> KindsInTableOrder() {
  std::vector<LittleBallInfo*> kinds;
  for (auto& [id, info] : Single<ControllerData>::Get().dicBall) kinds.push_back(info.get());
  // The strip depends on this order: AboutX turns a kind's index into a position, so the card at
  // place n must be the kind with index n.
  std::sort(kinds.begin(), kinds.end(),
            [](const LittleBallInfo* a, const LittleBallInfo* b) { return a->index < b->index; });
  return kinds;
}

int KindCount() { return static_cast<int>(Single<ControllerData>::Get().dicBall.size()); }

std::string LocalisedName(const LittleBallInfo& kind) {
  return Single<LocalController>::Instance() ? Single<LocalController>::Get().GetText(kind.name)
                                             : kind.name;
}

void PlayBuySound() {
  if (ControllerSound* sound = ControllerSound::Instance()) sound->PlayBuy();
}

void ShowCoinStore() { ControllerView::Get().ShowPop(ViewType::v_Purchase, true); }

void RaiseOnMoney() {
  ControllerMessage* hub = ControllerMessage::Instance();
  if (hub && hub->OnMoney.HasSubscribers()) hub->OnMoney.Fire();
}

// The achievements lie above the shop: they hear of a purchase through the hub.
void RaiseOnBallBought() {
  ControllerMessage* hub = ControllerMessage::Instance();
  if (hub && hub->OnBallBought.HasSubscribers()) hub->OnBallBought.Fire();
}

void RaiseOnSelectBall() {
  ControllerMessage* hub = ControllerMessage::Instance();
  if (hub && hub->OnSelectBall.HasSubscribers()) hub->OnSelectBall.Fire();
}

}  // namespace

// Copies the widget references but leaves both card maps empty. Shared maps would let two shops
// destroy the same cards in ClearItem.
ViewShop::ViewShop(const ViewShop& other)
    : ComponentOf(other),
      btnBack(other.btnBack),
      btnstore(other.btnstore),
      btnBackMain(other.btnBackMain),
      txtMoney(other.txtMoney),
      grid(other.grid),
      item(other.item),
      gridSingle(other.gridSingle),
      itemSingle(other.itemSingle),
      MainSingle(other.MainSingle) {}

int ViewShop::GridHeight(int kinds) {
  // Rounds up so that a part-filled row counts: 7 kinds give (7 + 2) / 3 = 3 rows, and a height of
  // 3 * 440 + 2 * 15 = 1350.
  int rows = (kinds + kColumns - 1) / kColumns;
  return rows * kItemHeight + (rows - 1) * kRowSpacing;
}

int ViewShop::StripWidth(int kinds) { return kinds * kSingleWidth + (kinds - 1) * kSingleSpacing; }

int ViewShop::AboutX(int kinds, int index) {
  // Each index moves the content one pitch of 820 to the left. With 3 kinds the strip is 2440
  // wide, so indexes 0, 1 and 2 give 1220 - 380 = 840, then 20, then -800.
  return StripWidth(kinds) / 2 - kSinglePitch * index - (kSingleWidth / 2 - kStripMargin);
}

void ViewShop::Awake() {
  for (pf::Button* button : {btnBack, btnstore, btnBackMain}) Wire(button);
  if (item) item->gameObject().SetActive(false);
  if (itemSingle) itemSingle->gameObject().SetActive(false);
  if (MainSingle) MainSingle->SetActive(false);
  loadTxt();
  loadImg();
  LoadLocal();
}

void ViewShop::Wire(pf::Button* button) {
  if (!button) return;
  pf::GameObject* object = &button->gameObject();
  // The button's object is captured because OnClick tells the buttons apart by object name;
  // renaming "back" or "purchase" in the resource would disconnect them.
  button->onClick.AddListener([this, object] { OnClick(object); });
}

void ViewShop::OnEnable() {
  if (ControllerMessage* hub = ControllerMessage::Instance())
    hub->OnMoney.Subscribe(this, &ViewShop::OnMoney);
}

void ViewShop::OnDisable() {
  if (ControllerMessage* hub = ControllerMessage::Existing())
    hub->OnMoney.Unsubscribe(this, &ViewShop::OnMoney);
}

void ViewShop::Show() {
  ViewBase::Show();
  // Shown again without being closed: the cards of the last showing go first.
  ClearItem();
  LoadData();
  LoadDataSingled();
  RefreshUI();
}

void ViewShop::RefreshUI() {
  if (txtMoney && Single<ControllerData>::Instance())
    txtMoney->text = std::to_string(Single<ControllerData>::Get().Money());
}

void ViewShop::OnMoney() { RefreshUI(); }

void ViewShop::LoadData() {
  if (!grid || !item) return;
  int height = GridHeight(KindCount());
  if (auto* rect = grid->GetComponent<pf::RectTransform>())
    rect->SetSize({kGridWidth, static_cast<float>(height)});
  grid->SetLocalPosition({0, static_cast<float>(-(height / 2)), 0});
  MakeCards(item, dicItem);
}

void ViewShop::LoadDataSingled() {
  if (!gridSingle || !itemSingle) return;
  int width = StripWidth(KindCount());
  gridSingle->SetLocalPosition({static_cast<float>(width / 2), kStripY, 0});
  if (auto* rect = gridSingle->GetComponent<pf::RectTransform>())
    rect->SetSize({static_cast<float>(width), kStripHeight});
  FitStripScrollView(width);
  MakeCards(itemSingle, dicItemSingle);
}

// Expects cards to be empty, as ClearItem leaves it. Filling it twice would overwrite the pointers
// to the earlier cards, and ClearItem could then no longer destroy them.
void ViewShop::MakeCards(ViewShopItem* templateCard, std::map<std::int32_t, ViewShopItem*>& cards) {
  for (LittleBallInfo* kind : KindsInTableOrder()) {
    pf::GameObject* copy = pf::ActiveScene().Instantiate(templateCard->gameObject());
    auto* card = copy->GetComponent<ViewShopItem>();
    card->Init(*kind, *this);
    cards[kind->id] = card;
  }
}

// The centring positions of the strip's CenterOnChild come from its scroll
// view's width and the card pitch; with the scroll view 20 units wider than
// the content on either side they are exactly the "about" positions, so a
// released drag settles on a card just as "about" places one.
void ViewShop::FitStripScrollView(int width) {
  pf::GameObject* parent = gridSingle->parent();
  auto* view = parent ? parent->GetComponent<pf::RectTransform>() : nullptr;
  if (view) view->SetSize({static_cast<float>(width + 2 * kStripMargin), kStripHeight});
}

void ViewShop::ClearItem() {
  for (auto* cards : {&dicItem, &dicItemSingle}) {
    for (auto& [id, card] : *cards) pf::ActiveScene().Destroy(&card->gameObject());
    // The maps must not keep pointers to destroyed cards, because ReFreshCard dereferences
    // whatever it finds in them.
    cards->clear();
  }
}

void ViewShop::OnClick(pf::GameObject* go) {
  ViewBase::OnClick(go);
  const std::string& name = go->name();
  if (name == "back") {
    // "back" works in two levels: with the detail view open it closes only that and keeps the
    // cards; the next press closes the shop.
    if (MainSingle && MainSingle->activeSelf()) {
      MainSingle->SetActive(false);
      return;
    }
    ClearItem();
    ControllerView::Get().ShowPop(ViewType::v_Shop, false);
  } else if (name == "purchase") {
    ShowCoinStore();
  }
}

void ViewShop::OnBack() {
  // Goes through the button's own object, so the back action follows the same two levels as a
  // click.
  if (btnBack) OnClick(&btnBack->gameObject());
}

void ViewShop::OnBuyClick(pf::GameObject* go, LittleBallInfo& _ballInfo) {
  ControllerData& record = *Single<ControllerData>::Instance();
  // Ownership is tested before the price, so an owned kind can be selected whatever the balance.
  if (_ballInfo.lockType == LockType::Own || _ballInfo.lockType == LockType::Used) {
    ViewBase::OnClick(go);
    // A price of 100 with 100 coins opens the coin store; 101 coins are enough to buy, so a
    // purchase leaves at least one coin.
    mGetItem(record.SelectBall(), _ballInfo.id);
  } else if (_ballInfo.cost >= record.Money()) {
    ViewBase::OnClick(go);
    ShowCoinStore();
  } else {
    // This branch leaves out ViewBase::OnClick, and Buy plays its own sound instead.
    Buy(_ballInfo);
  }
}

// The caller must have checked the balance, as nothing here does. Balance, ownership and selection
// are changed before the purchase and the new balance are announced, so those subscribers find the
// record already up to date. mGetItem raises the selection event itself, after the coins are
// taken.
void ViewShop::Buy(LittleBallInfo& kind) {
  ControllerData& record = *Single<ControllerData>::Instance();
  PlayBuySound();
  record.SetMoney(record.Money() - kind.cost);
  if (Single<VolleyController>::Instance())
    Single<VolleyController>::Get().AddPlayerOwnBall(kind.id);
  mGetItem(record.SelectBall(), kind.id);
  RefreshUI();
  RaiseOnBallBought();
  if (ControllerSDK* sdk = ControllerSDK::Instance())
    sdk->EventReport(event_text::kBallBoughtPrefix + LocalisedName(kind));
  RaiseOnMoney();
}

void ViewShop::OnAboutClick(pf::GameObject*, LittleBallInfo& _ballInfo) {
  if (MainSingle) MainSingle->SetActive(true);
  if (gridSingle)
    gridSingle->SetLocalPosition(
        {static_cast<float>(AboutX(KindCount(), _ballInfo.index)), kStripY, 0});
}

// The old kind is released before the new one is marked. When oldid and id are the same, as when
// the kind in use is pressed again, the last write wins and it stays Used.
void ViewShop::mGetItem(std::int32_t oldid, std::int32_t id) {
  ReFresh(oldid, LockType::Own);
  ReFreshSingled(oldid, LockType::Own);
  Single<ControllerData>::Get().SetSelectBall(id);
  ReFreshSingled(id, LockType::Used);
  ReFresh(id, LockType::Used);
  RaiseOnSelectBall();
}

void ViewShop::ReFresh(std::int32_t id, LockType type) { ReFreshCard(dicItem, id, type); }

void ViewShop::ReFreshSingled(std::int32_t id, LockType type) {
  ReFreshCard(dicItemSingle, id, type);
}

void ViewShop::ReFreshCard(std::map<std::int32_t, ViewShopItem*>& cards, std::int32_t id,
                           LockType type) {
  auto found = cards.find(id);
  if (found == cards.end()) return;
  // The lock state is written through the card, so an id without a card in this map changes
  // nothing here.
  found->second->ballInfo()->lockType = type;
  found->second->ReFresh();
}
