// The buttons of the in-game screen: pause, coin store, the speed steps (the
// top one costs coins) and the paid recall.
#include <string>

#include "data/controller_data.h"
#include "play/controller_game_main.h"
#include "play/view_game_main.h"
#include "services/controller_sdk.h"
#include "ui/controller_view.h"

namespace {

ControllerData& Record() { return *Single<ControllerData>::Instance(); }

void PauseGame() { Single<ControllerGameMain>::Get().mPauseGame(true); }

void ShowInterstitialAds() { ControllerSDK::Get().AdInterstitialAd(); }

}  // namespace

void ViewGameMain::OnClick(pf::GameObject* go) {
  const std::string& name = go->name();
  ControllerData& record = Record();
  std::string suffix;
  if (name == "btnspeed") {
    if (record.speedLevel + 1 == record.speedLevelMax) {
      if (record.Money() >= record.speed4Cost) {
        Pay(record.speed4Cost);
        speedAdd();
        suffix = " x4";
      } else {
        OpenCoinStore();
      }
    } else {
      speedAdd();
      TintFace(btnSpeed, record.Money() >= record.speed4Cost);
      suffix = " x2";
    }
  } else if (name == "pause") {
    PauseGame();
    ControllerView::Get().ShowPop(ViewType::v_Pause, true);
    ShowInterstitialAds();
  } else if (name == "btnCollected") {
    if (record.Money() >= record.cellectCost) {
      if (btnCollected) btnCollected->SetActive(false);
      // Paid only for a recall taken: a tap as the last ball lands is too late.
      if (Single<ControllerGameMain>::Get().Collected()) Pay(record.cellectCost);
      RefreshUI();
    } else {
      OpenCoinStore();
    }
  } else if (name == "purchase") {
    OpenCoinStore();
  }
  ControllerSDK::Get().EventReport(name + suffix + name);
  ViewBase::OnClick(go);
}

// Back in play opens the pause pop-up, as the pause button does.
void ViewGameMain::OnBack() {
  if (Record().MGameState() == GameState::InGame) Press("Image/pause");
}

void ViewGameMain::Pay(std::int32_t cost) {
  Record().SetMoney(Record().Money() - cost);
  StartRoutine(costMoney(-cost));
}

void ViewGameMain::OpenCoinStore() {
  PauseGame();
  ControllerView::Get().ShowPop(ViewType::v_Purchase, true);
}

void ViewGameMain::speedAdd() {
  ControllerData& record = Record();
  record.speedLevel = record.speedLevel < record.speedLevelMax ? record.speedLevel + 1 : 1;
  RefreshUI();
  Single<ControllerGameMain>::Get().TimeScale(static_cast<float>(1 << (record.speedLevel - 1)));
}
