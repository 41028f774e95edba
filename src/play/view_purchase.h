#pragma once
// The coin store pop-up (v_Purchase): the balance and one offer, a rewarded
// video for MoneyADvalue coins, paced by the player record's coin-store
// cooldown. While the offer is unavailable it is covered and shows the time
// left (or, once the cooldown is over, that no video can be shown); the
// status is checked every second while the store is shown. Closing the store
// resumes a game it paused and raises OnBuy.
//
// The view manager attaches this class to View/v_Purchase. Children looked
// up: "money/money" (balance), "cover" (blocks the store while a video
// runs), "TOOL/ScrollRect/Grid" (the list, shown one frame after the first
// showing), "TOOL/Panelitem" (row template, hidden), and under
// "TOOL/ScrollRect/Grid/AdsMoney": "price/price" (coins of the video),
// "time" (the offer's status), "cover" (covers the offer). Buttons: "back",
// "TOOL/ScrollRect/Grid/AdsMoney/AdsMoney".
#include "platform/game_object.h"
#include "platform/routine.h"
#include "ui/view_base.h"

namespace pf {
class Text;
}

class ViewPurchase : public pf::ComponentOf<ViewPurchase, ViewBase> {
 public:
  pf::Text* money = nullptr;
  pf::GameObject* grid = nullptr;
  pf::GameObject* cover = nullptr;
  pf::Text* moneyVideo = nullptr;
  pf::Text* getmoneyVideo = nullptr;
  pf::GameObject* getMoneyVideoCover = nullptr;

  ViewPurchase() = default;
  ViewPurchase(const ViewPurchase& other) : ComponentOf(other) {}

  void Awake() override;
  void Start() override;
  // Each showing: the offer's status, the blocker hidden, the handlers subscribed.
  void OnEnable() override;
  void OnDisable() override;

  // The offer's status from the cooldown and the readiness of a video.
  void SetTimeCD();
  // A real-time second passed.
  void OnTimeHistory();
  void OnClick(pf::GameObject* go) override;
  void OnBack() override;
  // The answer of a rewarded video.
  void OnVideoCallBack(bool obj);
  // The balance.
  void RefreshUI() override;

 private:
  pf::Routine ShowList();
  void StartVideo();
  void Close();
};
