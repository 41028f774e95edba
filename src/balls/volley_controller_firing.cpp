// The volley: making it up, the ball shown while aiming, firing one ball every
// 0.1 s, the extra balls and the recall.
#include <string>

#include "balls/little_ball.h"
#include "balls/little_ball_info.h"
#include "balls/turn_listener.h"
#include "balls/volley_controller.h"
#include "core/controller_message.h"
#include "core/static_data.h"
#include "data/controller_data.h"
#include "data/stored_ranges.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace {

constexpr float kFireInterval = 0.1f;
// After this much firing the speed and recall buttons show anyway.
constexpr float kButtonsAfterSeconds = 15.0f;
constexpr int kShownAtLaunch = 3;
constexpr int kExtraBallPool = 7;
constexpr pf::Vec3 kPoolPark{100, 100, 0};
constexpr float kExtraBallJump = 300;

ControllerData& Record() { return *Single<ControllerData>::Instance(); }

LittleBall* TemplateOf(std::int32_t ballid) {
  auto found = Record().dicBall.find(ballid);
  return found == Record().dicBall.end() ? nullptr : found->second->ball;
}

void ShowSpeedButtons() {
  ControllerMessage& hub = *ControllerMessage::Instance();
  if (hub.OnSpeed.HasSubscribers()) hub.OnSpeed.Fire(true);
}

}  // namespace

void VolleyController::OnSelectBall() {
  if (StaticData::CanShot) ApplyBallSelection();
}

void VolleyController::ApplyBallSelection() {
  if (currentball == Record().selectBall) return;
  ReSet();
  InitBallsFirst();
}

void VolleyController::ReSet() {
  StopAllRoutines();
  pf::GameObject* parent = BallBox ? BallBox->parent() : nullptr;
  if (BallBox) pf::ActiveScene().Destroy(BallBox);
  lstFireBall.clear();
  // The new holder takes the old one's place in the play field, so that the
  // volley still hides with it.
  BallBox = pf::ActiveScene().CreateObject("BallBox", parent);
  if (CurrentBall) BallBox->SetPosition(CurrentBall->position());
  SetShootBall();
}

void VolleyController::InitBallsFirst() {
  const std::int32_t n = ballsCount();
  if (n <= 0) return;
  currentball = Record().selectBall;
  for (std::int32_t i = 0; i < n; ++i) {
    LittleBall* ball = CBallInit(Record().selectBall, i == 0);
    if (!ball) return;
    lstFireBall.push_back(ball);
  }
}

std::int32_t VolleyController::ballsCount() {
  dicballs = ControllerData::StringToDic(Record().playerUseBall);
  // Held to the largest volley: the sum of a damaged record must not wrap.
  std::int32_t total = 0;
  for (const auto& [id, count] : dicballs)
    if (count >= 1) total = AddSaturated(total, count, 0, kMaxBalls);
  return total;
}

void VolleyController::LoadBalls() {
  ReSetBallA();
  SetShootBall();
  while (static_cast<std::int32_t>(lstFireBall.size()) < StaticData::PlayerBalls &&
         !Record().dicBall.empty()) {
    LittleBall* ball =
        CBallInit(Record().selectBall, static_cast<int>(lstFireBall.size()) < kShownAtLaunch);
    if (!ball) break;
    lstFireBall.push_back(ball);
    needsave = true;
  }
  if (BallBox)
    for (LittleBall* ball : lstFireBall) ball->gameObject().SetPosition(BallBox->position());
  SaveBallUse();
}

void VolleyController::SetShootBall() {
  if (!CurrentBall) return;
  clearChild(CurrentBall);
  LittleBall* shown = CBallInit(Record().selectBall, true);
  if (!shown) return;
  pf::GameObject& ball = shown->gameObject();
  ball.SetParent(CurrentBall, false);
  ball.SetLocalPosition({0, 0, 0});
  ball.SetLocalScale({1, 1, 1});
  ball.SetActive(true);
}

LittleBall* VolleyController::CBallInit(std::int32_t ballid, bool active) {
  if (!BallBox) return nullptr;
  LittleBall* model = TemplateOf(ballid);
  if (!model) {
    // Nothing to copy: the default selection names kind 0, which the ball
    // table must hold.
    pf::LogError("LittleBallLoads: the catalogue holds no ball of kind " + std::to_string(ballid));
    return nullptr;
  }
  pf::GameObject* copy = pf::ActiveScene().Instantiate(model->gameObject(), BallBox);
  copy->SetName("ball:" + std::to_string(ballid));
  copy->SetRotation(BallBox->rotation());
  copy->SetLocalPosition({0, 0, 0});
  copy->SetActive(active);
  return copy->GetComponent<LittleBall>();
}

void VolleyController::SaveBallUse() {
  if (!needsave) return;
  needsave = false;
  dicballs.clear();
  for (LittleBall* ball : lstFireBall) ++dicballs[ball->ballid];
  Record().SetPlayerUseBall(ControllerData::UseRecordToString(dicballs));
}

void VolleyController::ShootBall(pf::Vec2 force) {
  LoadBalls();
  StartRoutine(Shoot(force));
}

pf::Routine VolleyController::Shoot(pf::Vec2 force) {
  float firingTime = 0;
  bool buttonsPending = true;
  for (std::size_t i = 0; i < lstFireBall.size(); ++i) {
    if (StaticData::Collected) continue;
    if (TurnListener* turn = TurnListener::Current())
      turn->OnBallFired(static_cast<std::int32_t>(lstFireBall.size() - i - 1));
    LittleBall* ball = lstFireBall[i];
    if (ball->collider) ball->collider->SetEnabled(true);
    ball->gameObject().SetActive(true);
    if (BallBox) ball->gameObject().SetPosition(BallBox->position());
    ball->Shoot(force);
    co_await pf::WaitSeconds{kFireInterval};
    firingTime += kFireInterval;
    if (firingTime > kButtonsAfterSeconds && buttonsPending &&
        ControllerMessage::Get().OnSpeed.HasSubscribers()) {
      buttonsPending = false;
      ShowSpeedButtons();
    }
  }
  if (buttonsPending) ShowSpeedButtons();
}

void VolleyController::initABall() {
  if (!BallAdd) return;
  for (int i = 0; i < kExtraBallPool; ++i) {
    pf::GameObject* extra = pf::ActiveScene().Instantiate(*BallAdd, &gameObject());
    extra->SetPosition(kPoolPark);
    extra->SetRotation(0);
    extra->SetActive(false);  // out of play until an extra-ball item releases it
    if (auto* body = extra->GetComponent<pf::Rigidbody2D>()) body->Sleep();
    lstAddBall.push_back(extra);
  }
}

void VolleyController::ReSetBallA() {
  for (pf::GameObject* extra : lstAddBall) extra->SetActive(false);
}

// The next pool ball after the one released last that is not out: one still
// falling or gliding home must not be thrown again, or it is taken home
// without ever landing and the turn waits for its landing for good.
pf::GameObject* VolleyController::FreeExtraBall() {
  const int count = static_cast<int>(lstAddBall.size());
  for (int step = 1; step <= count; ++step) {
    const int index = (ballIndex + step) % count;
    if (lstAddBall[static_cast<std::size_t>(index)]->activeSelf()) continue;
    ballIndex = index;
    return lstAddBall[static_cast<std::size_t>(index)];
  }
  return nullptr;
}

void VolleyController::OnBallA(pf::Vec3 go) {
  pf::GameObject* extra = FreeExtraBall();
  if (!extra) return;
  if (TurnListener* turn = TurnListener::Current()) turn->OnExtraBallReleased();
  extra->SetPosition(go);
  extra->SetActive(true);
  LittleBall* ball = extra->GetComponent<LittleBall>();
  if (ball && ball->collider) ball->collider->SetEnabled(true);
  if (auto* body = extra->GetComponent<pf::Rigidbody2D>()) {
    body->gravityScale = 1;
    body->AddForce({0, kExtraBallJump});
  }
}

void VolleyController::CollectedBalls() {
  TurnListener* turn = TurnListener::Current();
  for (LittleBall* ball : lstFireBall) {
    ball->Stop();
    if (turn) turn->OnBallCollected(&ball->gameObject());
  }
}

void VolleyController::clearChild(pf::GameObject* go) {
  for (std::size_t i = 0; i < go->childCount(); ++i) pf::ActiveScene().Destroy(go->child(i));
}
