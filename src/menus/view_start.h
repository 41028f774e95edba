#pragma once
// The start screen (main menu): the coins, the selected ball, and the ways
// into a game, the settings, the ball shop, the coin store, the leaderboards
// and the achievement list. Its upper and lower halves slide in each time it
// is shown and slide away when a game starts.
//
// Paths its resource View/v_Start must hold: "BG/top" and "BG/bot" (the
// halves), the buttons "BG/top/ButtonStar", "BG/top/Set",
// "BG/top/purchase/purchase", "BG/bot/bottom/Shop",
// "BG/bot/bottom/GameCenter", "BG/bot/bottom/achievement", the coin text
// "BG/top/purchase/money", the start-level field "BG/top/InputField" and the
// ball picture "BG/bot/balls/ballselect".
#include "platform/game_object.h"
#include "ui/view_base.h"

namespace pf {
class Image;
class InputField;
class Text;
}  // namespace pf
class ViewMoveOut;

class ViewStart : public pf::ComponentOf<ViewStart, ViewBase> {
 public:
  pf::Text* money = nullptr;
  pf::InputField* input = nullptr;
  pf::Image* ballselect = nullptr;
  pf::GameObject* toplist = nullptr;
  ViewMoveOut* moveout = nullptr;

  ViewStart() = default;
  // Wiring belongs to the object it was made on: a copy starts unwired.
  ViewStart(const ViewStart& other) : ComponentOf(other) {}

  // The creation step: buttons, widgets, the start-level field, the slides,
  // the localised texts and pictures.
  void Awake() override;
  void Start() override;
  // Shown: the halves slide in, coins and ball are brought up to date, and
  // the screen listens to coin and ball changes until it is hidden.
  void OnEnable() override;
  void OnDisable() override;
  void OnClick(pf::GameObject* go) override;

  void OnMoney();
  void OnSelectBallChange();

 private:
  void SetUpStartLevelField();
  void StartGame();
};
