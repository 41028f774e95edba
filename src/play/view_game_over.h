#pragma once
// The game-over screen (v_GameOver): the level reached, the best level, the
// coins of the game and its play time; a new game, the start screen, the
// platform achievements, the ball shop, and a rewarded video that doubles
// the coins of the game once per showing.
#include <string>

#include "platform/game_object.h"
#include "ui/view_base.h"

namespace pf {
class Text;
}

class ViewGameOver : public pf::ComponentOf<ViewGameOver, ViewBase> {
 public:
  pf::Text* current = nullptr;        // "Image/current"
  pf::Text* best = nullptr;           // "Image/best"
  pf::Text* money = nullptr;          // "Image/money/money"
  pf::Text* txtTime = nullptr;        // "Image/totaltime"
  pf::GameObject* btnAds = nullptr;   // "Image/btnAds"
  pf::GameObject* toplist = nullptr;  // "Image/bottom/toplist"
  // After a game that passed the best level: "Image/newbest" (with its
  // "level" numerals) shows, popping in, in place of "Image/best" and
  // "Image/bestcaptionlocal".
  pf::GameObject* newBest = nullptr;
  pf::Text* newBestLevel = nullptr;

  ViewGameOver() = default;
  ViewGameOver(const ViewGameOver& other) : ComponentOf(other) {}

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void ShowNewBest();

  void RefreshUI() override;
  void OnClick(pf::GameObject* go) override;
  void OnBack() override;
  void OnVideoCallBack(bool obj);

 private:
  void Dispatch(const std::string& name);
};
