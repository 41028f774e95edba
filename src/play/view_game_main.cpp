// The in-game screen: its creation, its subscriptions while shown, the
// refresh and the handlers of what happens in play.
#include "play/view_game_main.h"

#include <algorithm>
#include <cmath>

#include "achievements/achievement_controller.h"
#include "core/controller_message.h"
#include "core/static_data.h"
#include "data/controller_data.h"
#include "data/reduce_motion.h"
#include "data/stored_ranges.h"
#include "platform/component_registry.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "ui/controller_view.h"
#include "ui/local_controller.h"
#include "ui/view_class_registry.h"

PF_REGISTER_COMPONENT(ViewGameMain)
BV_REGISTER_VIEW(ViewType::v_GameMain, ViewGameMain)

namespace {

// The markers wait here, out of view, until the finger comes down.
constexpr pf::Vec3 kPressMarkerParked{2000, 2000, 11};
constexpr pf::Vec3 kDragMarkerParked{2000, 2000, -11};

// Dereferences without a check, so it needs a living ControllerData; OnDisable, which may run
// without one, tests for it first.
ControllerData& Record() { return *Single<ControllerData>::Instance(); }

pf::RectTransform* RectOf(pf::GameObject* object) {
  return object ? object->GetComponent<pf::RectTransform>() : nullptr;
}

// Accepts null, so callers can pass a part that was not found.
void SetActive(pf::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

// The text marks a break with two characters, a backslash and the letter n. Each pair shrinks to
// one character, so the search goes on at the next position, just past the new break.
std::string ReplaceLineBreaks(std::string text) {
  for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
    text.replace(at, 2, "\n");
  return text;
}

}  // namespace

// FindParts comes first because the steps after it work on the pointers it sets.
void ViewGameMain::Awake() {
  FindParts();
  HideAtCreation();
  for (const char* path :
       {"Image/pause", "Image/btnspeed", "Image/btnCollected", "Image/money/purchase"})
    Listen(path);
  BuildCoinPool();
  loadTxt();
  loadImg();
  LoadLocal();
}

void ViewGameMain::FindParts() {
  btnSpeed = Child("Image/btnspeed");
  txtSpeed = Widget<pf::Text>("Image/btnspeed/Speed");
  btnCollected = Child("Image/btnCollected");
  txtScore = Widget<pf::Text>("Image/Top_local/score");
  txtLevel = Widget<pf::Text>("Image/Level");
  txtMoney = Widget<pf::Text>("Image/money/money");
  txtMoneyCost = Widget<pf::Text>("Image/money/moneycost");
  targetFly = Child("Image/money/moneyimage");
  targetMoney = Child("moneyadd/money");
  txtTime = Widget<pf::Text>("time");
  touchpoint = Child("touchpoint");
  touchpointmouse = Child("touchpointmouse");
  clearitem = Child("clear");
  hand = Child("guide/hand");
  txtGuide = Widget<pf::Text>("guide/text");
  speedPrice = Child("Image/btnspeed/price");
  txtSpeedPrice = Widget<pf::Text>("Image/btnspeed/price/cost");
  txtRecallPrice = Widget<pf::Text>("Image/btnCollected/price/cost");
  // Read before ShowPrices first moves the word. Taken later, it could be the 0 of the centred
  // word, and the place above the price would be lost.
  if (pf::RectTransform* word = txtSpeed ? txtSpeed->rectTransform() : nullptr)
    speedWordPricedY_ = word->anchoredPosition().y;
}

void ViewGameMain::HideAtCreation() {
  SetActive(btnSpeed, false);
  SetActive(btnCollected, false);
  if (txtMoneyCost) txtMoneyCost->gameObject().SetActive(false);
  SetActive(hand, false);
  if (txtGuide) txtGuide->gameObject().SetActive(false);
  if (touchpoint) touchpoint->SetLocalPosition(kPressMarkerParked);
  if (touchpointmouse) touchpointmouse->SetLocalPosition(kDragMarkerParked);
}

void ViewGameMain::OnEnable() {
  // Parks both markers at each showing, so one left under the finger when the screen was last
  // hidden does not reappear there.
  for (pf::GameObject* marker : {touchpoint, touchpointmouse})
    if (pf::RectTransform* rect = RectOf(marker)) rect->SetAnchoredPosition3D({2000, 2000, 0});
  Subscribe();
}

void ViewGameMain::OnDisable() {
  Unsubscribe();
  // Hiding the screen stopped the animations: what they owed is settled here.
  if (pendingBonus_ > 0 && Single<ControllerData>::Instance()) {
    Record().SetMoney(Record().Money() + pendingBonus_);
    // Zeroed once credited, or hiding the screen again would pay the same bonus twice.
    pendingBonus_ = 0;
  }
  if (txtMoneyCost) txtMoneyCost->gameObject().SetActive(false);
  // The banner is normally hidden by the callback OnClear gives its animation; a screen hidden
  // before that has to do it here.
  SetActive(clearitem, false);
}

// Each subscription here has its match in Unsubscribe. A handler added to one list must be added
// to the other, or the hub would go on calling a hidden screen.
void ViewGameMain::Subscribe() {
  ControllerMessage* hub = ControllerMessage::Instance();
  if (!hub) return;
  hub->OnData.Subscribe(this, &ViewGameMain::RefreshUI);
  hub->OnSpeed.Subscribe(this, &ViewGameMain::OnSpeed);
  hub->OnShowTouch.Subscribe(this, &ViewGameMain::OnTouchPoint);
  hub->OnShowTouchMouse.Subscribe(this, &ViewGameMain::OnTouchPointMouse);
  hub->OnGuide.Subscribe(this, &ViewGameMain::OnGuide);
  hub->OnTimeInGame.Subscribe(this, &ViewGameMain::OnTimeInGame);
  hub->OnClear.Subscribe(this, &ViewGameMain::OnClear);
  hub->OnTopScore.Subscribe(this, &ViewGameMain::OnTopScore);
  hub->OnMoneyC.Subscribe(this, &ViewGameMain::OnCost);
  hub->OnMoneyA.Subscribe(this, &ViewGameMain::OnMoneyAdd);
  hub->OnBuy.Subscribe(this, &ViewGameMain::OnBuyCoins);
}

void ViewGameMain::Unsubscribe() {
  ControllerMessage* hub = ControllerMessage::Existing();
  if (!hub) return;
  hub->OnData.Unsubscribe(this, &ViewGameMain::RefreshUI);
  hub->OnSpeed.Unsubscribe(this, &ViewGameMain::OnSpeed);
  hub->OnShowTouch.Unsubscribe(this, &ViewGameMain::OnTouchPoint);
  hub->OnShowTouchMouse.Unsubscribe(this, &ViewGameMain::OnTouchPointMouse);
  hub->OnGuide.Unsubscribe(this, &ViewGameMain::OnGuide);
  hub->OnTimeInGame.Unsubscribe(this, &ViewGameMain::OnTimeInGame);
  hub->OnClear.Unsubscribe(this, &ViewGameMain::OnClear);
  hub->OnTopScore.Unsubscribe(this, &ViewGameMain::OnTopScore);
  hub->OnMoneyC.Unsubscribe(this, &ViewGameMain::OnCost);
  hub->OnMoneyA.Unsubscribe(this, &ViewGameMain::OnMoneyAdd);
  hub->OnBuy.Unsubscribe(this, &ViewGameMain::OnBuyCoins);
}

void ViewGameMain::RefreshUI() {
  // A refresh takes every pool coin off the screen, even one still in flight, so call it only
  // where that is acceptable. The pool must hold no null entries.
  for (pf::GameObject* coin : lstTxtMoney) coin->SetActive(false);
  ControllerData& record = Record();
  if (txtScore) txtScore->text = std::to_string(StaticData::TopLevel);
  if (txtLevel) txtLevel->text = std::to_string(StaticData::Level);
  ShowCoinCounter();
  OnTimeInGame();
  // The speed doubles with each level: 1, 2 and 3 read x1, x2 and x4. The max keeps level 0 at x1,
  // since a shift by a negative count is undefined.
  if (txtSpeed) txtSpeed->text = "x" + std::to_string(1 << std::max(0, record.speedLevel - 1));
  ShowPrices();
}

// Each paid press shows its price, as the shop does: the recall always, the
// speed button while its next step is the paid top speed.
void ViewGameMain::ShowPrices() {
  const ControllerData& record = Record();
  if (txtRecallPrice) txtRecallPrice->text = std::to_string(record.cellectCost);
  if (txtSpeedPrice) txtSpeedPrice->text = std::to_string(record.speed4Cost);
  // The same test decides in OnClick whether a press costs coins, so the two must change together.
  // With speedLevelMax 3 the price shows at level 2 only; at level 3 the next press wraps to level
  // 1 for free.
  const bool speedPriced = record.speedLevel + 1 == record.speedLevelMax;
  SetActive(speedPrice, speedPriced);
  // The speed word sits above its price as authored, and in the button's
  // middle when there is none.
  if (pf::RectTransform* word = txtSpeed ? txtSpeed->rectTransform() : nullptr)
    word->SetAnchoredPosition({word->anchoredPosition().x, speedPriced ? speedWordPricedY_ : 0});
}

// Shows the stored coins plus MoneyTemp, with 0 and kMaxCoins as the bounds of the sum. Only the
// label changes; nothing is moved into the stored coins.
void ViewGameMain::ShowCoinCounter() {
  if (txtMoney)
    txtMoney->text =
        std::to_string(AddSaturated(Record().Money(), Record().MoneyTemp, 0, kMaxCoins));
}

void ViewGameMain::OnSpeed(bool show) {
  SetActive(btnSpeed, show);
  SetActive(btnCollected, show);
  ControllerData& record = Record();
  // Showing and hiding both go back to level 1, and before RefreshUI, so that the label and the
  // price are drawn for the new level. The time scale is not touched here.
  record.speedLevel = 1;
  if (show) TintFace(btnCollected, record.Money() >= record.cellectCost);
  RefreshUI();
}

// Does nothing when the button, its "Image" child or that child's image component is absent.
void ViewGameMain::TintFace(pf::GameObject* button, bool affordable) {
  pf::GameObject* face = button ? button->Find("Image") : nullptr;
  if (auto* image = face ? face->GetComponent<pf::Image>() : nullptr)
    image->color = affordable ? kAffordable : kUnaffordable;
}

void ViewGameMain::OnTouchPoint(pf::Vec2 p) { MoveMarker(touchpoint, p); }

void ViewGameMain::OnTouchPointMouse(pf::Vec2 p) { MoveMarker(touchpointmouse, p); }

// The pointer comes in window pixels, and UI world positions are window
// pixels: the marker sits under the finger whatever the canvas's scale,
// column or safe area.
void ViewGameMain::MoveMarker(pf::GameObject* marker, pf::Vec2 pixel) {
  pf::RectTransform* rect = RectOf(marker);
  if (!rect) return;
  // kOffScreen is a signal, not a place: the marker goes back to its parking spot.
  if (pixel == kOffScreen) return rect->SetAnchoredPosition3D({2000, 2000, 0});
  marker->SetPosition({pixel.x, pixel.y, marker->position().z});
  // Setting the world position may leave the marker at some depth relative to its parent. The
  // anchored x and y are read back and written again with depth 0.
  const pf::Vec2 anchored = rect->anchoredPosition();
  rect->SetAnchoredPosition3D({anchored.x, anchored.y, 0});
}

// Showing the guide uses the text for the current level; ending it swaps in a closing text, but
// only if the guide text is still on view. That closing text stays for Level + 1 seconds: at level
// 3, "slidedownyoulose3" is looked up and hidden after 4 seconds.
void ViewGameMain::OnGuide(bool show) {
  SetActive(hand, show);
  if (!txtGuide) return;
  pf::GameObject& text = txtGuide->gameObject();
  if (show) {
    if (SetGuideText("slidedown" + std::to_string(StaticData::Level))) text.SetActive(true);
  } else if (text.activeSelf()) {
    if (SetGuideText("slidedownyoulose" + std::to_string(StaticData::Level)))
      StartRoutine(HideGuide(static_cast<float>(StaticData::Level + 1)));
  }
}

// The caller must have checked txtGuide, which is used here without a test. When no text is found,
// or there is no LocalController, the label keeps its old text.
bool ViewGameMain::SetGuideText(const std::string& key) {
  const std::string found =
      Single<LocalController>::Instance() ? Single<LocalController>::Get().GetText(key) : "";
  if (found.empty()) return false;
  txtGuide->text = ReplaceLineBreaks(found);
  return true;
}

pf::Routine ViewGameMain::HideGuide(float time) {
  co_await pf::WaitSeconds{time};
  // Checked again because the wait lies between the caller's check and this use.
  if (txtGuide) txtGuide->gameObject().SetActive(false);
}

// Runs on the hub's time event and also within each RefreshUI, so the clock is right as soon as
// the screen is redrawn.
void ViewGameMain::OnTimeInGame() {
  if (txtTime) txtTime->text = ControllerDataBase::SecondToStri(Record().GameTimeInGame());
}

void ViewGameMain::OnTopScore(bool passed) {
  if (!passed || !txtScore || MotionReduced()) return;
  if (auto* animation = txtScore->gameObject().GetComponent<pf::UiAnimation>())
    animation->Play("pulse");
}

void ViewGameMain::OnClear() {
  ControllerData& record = Record();
  // The new count is stored before the achievement report, so the report comes when this clear is
  // already counted.
  record.SetClearCount(AddSaturated(record.ClearCount(), 1));
  if (Single<AchievementController>::Instance())
    Single<AchievementController>::Get().ReportAchievementClear();
  if (clearitem) {
    clearitem->SetActive(true);
    // The callback captures the banner's pointer by value and does not depend on this screen's
    // members.
    if (auto* animation = clearitem->GetComponent<pf::UiAnimation>())
      animation->Play("show", [banner = clearitem] { banner->SetActive(false); });
  }
  // The coins are paid through this routine, not at once; what is still pending when the screen is
  // hidden is credited in OnDisable.
  StartRoutine(CreateMoneyA(kClearBonusCoins));
}

void ViewGameMain::OnBuyCoins() {
  // Redraws the counter alone, since a full RefreshUI would also hide coins in flight. The pop-up
  // call passes false where OpenCoinStore passes true, so it closes the store.
  ShowCoinCounter();
  ControllerView::Get().ShowPop(ViewType::v_Purchase, false);
}
