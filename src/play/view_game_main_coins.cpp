// The coin animations of the in-game screen, in the reference layout of
// 1080 x 1920 units of "moneyadd" (a box of layout units centred on the
// screen, origin at its lower-left corner):
// a caught coin flies from its item to the coin icon, the coin change label
// slides off or onto the counter, and the clear bonus bursts ten coins into a
// row before they fly to the icon.
#include <algorithm>
#include <vector>

#include "data/controller_data.h"
#include "platform/input.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "play/controller_game_main.h"
#include "play/view_game_main.h"

namespace {

// A coin or label this close to its target has arrived.
constexpr float kArrivedUnits = 10;
constexpr float kCoinGlide = 10;  // glide factor per second of a coin
constexpr float kLabelGlide = 3;  // the same for the coin change label
constexpr float kSpreadSeconds = 1;
constexpr pf::Vec3 kLayoutCentre{540, 960, 0};

ControllerData& Record() { return *Single<ControllerData>::Instance(); }

// Clamped, so that a long frame at a high speed step lands on the target
// instead of overshooting it further each step.
pf::Vec3 GlideTowards(pf::Vec3 from, pf::Vec3 to, float factorPerSecond) {
  return pf::Lerp(from, to, std::clamp(pf::DeltaTime() * factorPerSecond, 0.0f, 1.0f));
}

}  // namespace

void ViewGameMain::BuildCoinPool() {
  if (!targetMoney) return;
  pf::GameObject* layer = targetMoney->parent();
  for (int i = 0; i < kCoinPoolSize; ++i) {
    pf::GameObject* coin = gameObject().scene()->Instantiate(*targetMoney, layer);
    coin->SetLocalPosition({0, 0, 0});
    coin->SetLocalScale({1, 1, 1});
    coin->SetActive(false);
    lstTxtMoney.push_back(coin);
  }
  AimAtCoinIcon();
}

// The icon moves with the layout (a resized window, a banner that comes or
// goes), so every flight looks up where it is now.
void ViewGameMain::AimAtCoinIcon() {
  if (!targetFly || !targetMoney) return;
  // The icon's place comes from its anchors: settle the layout above it first.
  if (pf::RectTransform* rect = targetFly->GetComponent<pf::RectTransform>()) rect->WorldCorners();
  targetMoney->SetPosition(targetFly->position());
}

void ViewGameMain::OnMoneyAdd(pf::Vec3 obj, std::int32_t money) {
  if (lstTxtMoney.size() < kCaughtCoinSlots) return;
  StartRoutine(AddMoneys(lstTxtMoney[txtmoneyIndex], obj, money, true));
  txtmoneyIndex = (txtmoneyIndex + 1) % kCaughtCoinSlots;
}

void ViewGameMain::OnCost(std::int32_t obj) { StartRoutine(costMoney(obj)); }

pf::Routine ViewGameMain::AddMoneys(pf::GameObject* text, pf::Vec3 start, std::int32_t,
                                    bool resetPosition) {
  AimAtCoinIcon();
  if (resetPosition) {
    // UI world positions are window pixels, so the item's pixel is the
    // coin's place whatever the canvas's scale, column or safe area.
    const pf::Camera* camera = Single<ControllerGameMain>::Get().cameraMain;
    const pf::Vec3 pixel = camera ? camera->WorldToScreenPoint(start) : start;
    text->SetPosition({pixel.x, pixel.y, 0});
    const pf::Vec3 local = text->localPosition();
    text->SetLocalPosition({local.x, local.y, 0});
  }
  text->SetActive(true);
  while (!(text->localPosition() == targetMoney->localPosition())) {
    text->SetLocalPosition(
        GlideTowards(text->localPosition(), targetMoney->localPosition(), kCoinGlide));
    if (pf::Distance(text->localPosition(), targetMoney->localPosition()) <= kArrivedUnits) break;
    co_await pf::NextFixedStep{};
  }
  text->SetActive(false);
  ShowCoinCounter();
}

pf::Routine ViewGameMain::costMoney(std::int32_t cost) {
  if (!txtMoneyCost || !txtMoney) co_return;
  pf::GameObject& label = txtMoneyCost->gameObject();
  const pf::Vec3 counter = txtMoney->gameObject().localPosition();
  if (cost < 0) {
    label.SetLocalPosition(counter);
    costMoneyTarget = counter + pf::Vec3{10, 100, 1};
  } else {
    label.SetLocalPosition(counter + pf::Vec3{10, -100, 1});
    costMoneyTarget = counter;
  }
  txtMoneyCost->text = (cost > 0 ? "+" : "") + std::to_string(cost);
  txtMoney->text = std::to_string(Record().Money());
  label.SetActive(true);
  while (!(label.localPosition() == costMoneyTarget)) {
    label.SetLocalPosition(GlideTowards(label.localPosition(), costMoneyTarget, kLabelGlide));
    if (pf::Distance(label.localPosition(), costMoneyTarget) <= kArrivedUnits) break;
    co_await pf::NextFixedStep{};
  }
  label.SetActive(false);
}

pf::Routine ViewGameMain::CreateMoneyA(std::int32_t count) {
  if (lstTxtMoney.size() < kCoinPoolSize || count <= 0) co_return;
  pendingBonus_ += count;
  // The bonus has ten slots: a larger count flies ten coins and still pays in full.
  const int shown = std::min(count, kCoinPoolSize - kCaughtCoinSlots);
  std::vector<pf::GameObject*> coins;
  std::vector<pf::Vec3> targets;
  for (int j = 0; j < shown; ++j) {
    pf::GameObject* coin = lstTxtMoney[kCaughtCoinSlots + j];
    coin->SetLocalPosition(kLayoutCentre);
    coin->SetActive(true);
    coins.push_back(coin);
    targets.push_back({100.0f + 100.0f * j, 600, 1});
  }
  float timer = 0;
  do {
    timer += pf::DeltaTime();
    for (int j = 0; j < shown; ++j)
      coins[j]->SetLocalPosition(GlideTowards(coins[j]->localPosition(), targets[j], kCoinGlide));
    co_await pf::NextFixedStep{};
  } while (timer < kSpreadSeconds);
  for (pf::GameObject* coin : coins) StartRoutine(AddMoneys(coin, {}, 0, false));
  pendingBonus_ -= count;
  Record().SetMoney(Record().Money() + count);
}
