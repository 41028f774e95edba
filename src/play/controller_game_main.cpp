/*
 * Sets up and tears down the turn controller and places the ball counter and launch marks from the
 * shared launch height. The play field stays hidden from Awake until a game is started or resumed,
 * which switches main back on.
 */
#include "play/controller_game_main.h"

#include "core/static_data.h"
#include "platform/component_registry.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/time.h"

PF_REGISTER_COMPONENT(ControllerGameMain)

void ControllerGameMain::Awake() {
  StartListening();
  StartPoint = {StaticData::StartX(), StaticData::StartY(), 0};
  GameMain = pf::ActiveScene().Find("GameMain");
  main = GameMain ? GameMain->Find("main") : nullptr;
  if (main) main->SetActive(false);
}

void ControllerGameMain::OnDestroy() {
  StopListening();
  Single<ControllerGameMain>::OnDestroy();
}

void ControllerGameMain::SetBalls(std::int32_t value) {
  balls = value;
  if (ballcount) ballcount->text = value > 0 ? "x" + std::to_string(value) : "";
}

void ControllerGameMain::SetArrowStart() {
  // Both objects keep their own x; a StartY of -3 puts them at local height -2.
  const float height = StaticData::StartY() / 1.5f;
  if (ballcount) {
    pf::GameObject& counter = ballcount->gameObject();
    counter.SetLocalPosition({counter.localPosition().x, height, 0});
  }
  if (ArrowPoint) ArrowPoint->SetLocalPosition({ArrowPoint->localPosition().x, height, 0});
}

void ControllerGameMain::TimeScale(float scale) { pf::SetTimeScale(scale); }
