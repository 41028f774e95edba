#pragma once
// The in-game screen over the play field: best level, level, coins, play
// time, the pause and coin-store buttons, and, while a volley runs, the speed
// button (x1, x2, x4 paid) and the recall button (paid). It puts the press
// and drag markers under the finger, shows the first-game guide, plays the
// clear bonus and flies coins to the coin counter. It hears about play only
// through the event hub, and only while it is shown.
//
// Its parts are looked up by path in its creation step; the coin animations
// live in view_game_main_coins.cpp, the buttons in view_game_main_click.cpp.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "ui/view_base.h"

namespace pf {
class Image;
class Text;
}  // namespace pf

class ViewGameMain : public pf::ComponentOf<ViewGameMain, ViewBase> {
 public:
  // Slots of the coin pool: 0..9 for caught coins in turn, 10..19 for the
  // clear bonus.
  static constexpr int kCaughtCoinSlots = 10;
  static constexpr int kCoinPoolSize = 20;
  static constexpr int kClearBonusCoins = 10;
  // A paid button's face: white when the player can pay, grey when not.
  static constexpr pf::Color kAffordable{1, 1, 1, 1};
  static constexpr pf::Color kUnaffordable{0.5f, 0.5f, 0.5f, 1};

  // --- parts, found in the creation step ---
  pf::GameObject* btnSpeed = nullptr;         // "Image/btnspeed"
  pf::Text* txtSpeed = nullptr;               // "Image/btnspeed/Speed"
  pf::GameObject* btnCollected = nullptr;     // "Image/btnCollected"
  pf::Text* txtScore = nullptr;               // "Image/Top_local/score": best level
  pf::Text* txtLevel = nullptr;               // "Image/Level"
  pf::Text* txtMoney = nullptr;               // "Image/money/money": the coin counter
  pf::Text* txtMoneyCost = nullptr;           // "Image/money/moneycost": the coin change label
  pf::GameObject* targetFly = nullptr;        // "Image/money/moneyimage": where coins fly to
  pf::GameObject* targetMoney = nullptr;      // "moneyadd/money": the flying coin's template
  pf::Text* txtTime = nullptr;                // "time"
  pf::GameObject* touchpoint = nullptr;       // press marker
  pf::GameObject* touchpointmouse = nullptr;  // drag marker
  pf::GameObject* clearitem = nullptr;        // "clear": the clear-bonus banner
  pf::GameObject* hand = nullptr;             // "guide/hand"
  pf::Text* txtGuide = nullptr;               // "guide/text"
  pf::GameObject* speedPrice = nullptr;       // "Image/btnspeed/price": shown before the paid step
  pf::Text* txtSpeedPrice = nullptr;          // "Image/btnspeed/price/cost"
  pf::Text* txtRecallPrice = nullptr;         // "Image/btnCollected/price/cost"

  // Half the screen in pixels, taken in the creation step.
  // The flying-coin pool and the next caught-coin slot.
  std::vector<pf::GameObject*> lstTxtMoney;
  std::int32_t txtmoneyIndex = 0;
  // Where the coin change label is heading; shared, so a later label takes
  // over the target of one still moving.
  pf::Vec3 costMoneyTarget;

  ViewGameMain() = default;
  // Parts and the pool belong to the screen they were found on.
  ViewGameMain(const ViewGameMain& other) : ComponentOf(other) {}

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void RefreshUI() override;
  void OnClick(pf::GameObject* go) override;
  void OnBack() override;

  // --- event handlers ---
  void OnSpeed(bool show);
  void OnTouchPoint(pf::Vec2 p);
  void OnTouchPointMouse(pf::Vec2 p);
  void OnGuide(bool show);
  void OnTimeInGame();
  void OnClear();
  // The best level was passed: its number pulses, unless motion is reduced.
  void OnTopScore(bool passed);
  void OnCost(std::int32_t obj);
  void OnMoneyAdd(pf::Vec3 obj, std::int32_t money);
  void OnBuyCoins();

  void speedAdd();

  // --- coin animations ---
  // A pool coin flies to the coin counter, from start (a play-field world
  // position) when resetPosition is set, else from where it stands.
  pf::Routine AddMoneys(pf::GameObject* text, pf::Vec3 start, std::int32_t money,
                        bool resetPosition);
  // The coin change label slides away from (a spend) or into (a gain) the counter.
  pf::Routine costMoney(std::int32_t cost);
  // The clear bonus: count coins (ten at most are shown) burst from the
  // centre into a row, fly to the counter, and count is added to the coins.
  pf::Routine CreateMoneyA(std::int32_t count);
  pf::Routine HideGuide(float time);

 private:
  void FindParts();
  void HideAtCreation();
  void BuildCoinPool();
  void AimAtCoinIcon();
  void Subscribe();
  void Unsubscribe();
  void ShowCoinCounter();
  void ShowPrices();
  // Takes cost coins for a paid button and shows the change.
  void Pay(std::int32_t cost);
  // The game waits, paused, while the coin store is open.
  void OpenCoinStore();
  void MoveMarker(pf::GameObject* marker, pf::Vec2 pixel);
  // Tints the child "Image" of a paid button.
  static void TintFace(pf::GameObject* button, bool affordable);
  // The localised guide text of key, with "\n" made line breaks; false when the key has none.
  bool SetGuideText(const std::string& key);

  // A clear bonus that has not reached the coins yet; credited if the
  // screen is hidden first, which stops its routine.
  std::int32_t pendingBonus_ = 0;
  // The speed word's authored height in its button, above the price.
  float speedWordPricedY_ = 0;
};
