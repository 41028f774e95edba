#pragma once
// The continue screen (v_Relife): when a block has reached the bottom row it
// counts down five seconds and offers to continue the game for coins or for
// a watched rewarded video; when the count runs out the game is over.
#include <cstdint>

#include "platform/game_object.h"
#include "ui/view_base.h"

namespace pf {
class Text;
}

class ViewRelife : public pf::ComponentOf<ViewRelife, ViewBase> {
 public:
  static constexpr std::int32_t kCountFrom = 5;

  pf::Text* txtTime = nullptr;          // "Image/Time/Time": the countdown
  pf::Text* txtCoin = nullptr;          // "Image/btns/ButtonReLife_jinbi/Text": the price
  pf::GameObject* btnrelife = nullptr;  // "Image/btns/ButtonReLife_shipin"
  bool alife = true;                    // buttons are taken; false once coins were paid
  float sinceTick = 1;                  // seconds since the last tick
  std::int32_t count = kCountFrom;
  bool countingDown = true;  // the countdown runs

  ViewRelife() = default;
  ViewRelife(const ViewRelife& other) : ComponentOf(other) {}

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  // The countdown, in game time: it stands still while the game is paused.
  void Update() override;

  void RefreshUI() override { ReSet(); }
  // The countdown from the top and the price of the next continue.
  void ReSet();
  void OnClick(pf::GameObject* go) override;
  void OnBack() override;
  void OnVideoADCallBack(bool obj);
  // The coin store was left: the balance may have grown.
  void OnBuyCoin();
  void relife();
  void GameOver();

 private:
  void ContinueWithCoins();
  void ContinueWithVideo();
};
