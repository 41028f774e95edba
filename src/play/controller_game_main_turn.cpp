// Firing a volley, the landings, the recall, the glide back and the two steps
// that close a turn.
#include <algorithm>
#include <string>

#include "achievements/achievement_controller.h"
#include "balls/volley_controller.h"
#include "board/board_controller.h"
#include "core/controller_message.h"
#include "core/static_data.h"
#include "core/system_texts.h"
#include "data/controller_data.h"
#include "data/stored_ranges.h"
#include "platform/time.h"
#include "play/controller_ad.h"
#include "play/controller_game_main.h"
#include "services/controller_sdk.h"
#include "services/top_list_controller.h"
#include "sound/controller_sound.h"

namespace {

// A returning ball this close to the launch point has arrived.
constexpr float kArrivedDistance = 0.1f;

bool InGame() { return Single<ControllerData>::Get().mGameState == GameState::InGame; }

}  // namespace

void ControllerGameMain::mStartGame() {
  if (StaticData::Level == 0) return ReGame();
  ControllerData& record = *Single<ControllerData>::Instance();
  record.SetMGameState(GameState::InGame);
  if (main) main->SetActive(true);
  ResetTurn(TurnPhase::Aiming);
  SetBalls(StaticData::PlayerBalls);
  PlayEffect(&ControllerSound::PlayBg);
  record.UpdateTimeInGame();
  const pf::Vec3 start{StaticData::StartX(), StaticData::StartY(), 0};
  if (ArrowMark) ArrowMark->SetPosition(start);
  StartPoint = start;
  VolleyController* volley = Single<VolleyController>::Instance();
  if (volley->BallBox && ArrowMark) volley->BallBox->SetPosition(ArrowMark->position());
  Single<BoardController>::Get().LoadCubeData();
  volley->LoadBalls();
}

void ControllerGameMain::Shot() {
  if (!InGame() || !MoveTo(TurnPhase::Volley)) return;
  ControllerMessage::Get().OnShowTouch.Fire(kOffScreen);
  StaticData::LastTimes = pf::Now();
  StaticData::PlayerBallOnGround = 0;
  StaticData::PlayerBallsFire = StaticData::PlayerBalls;
  PlayEffect(&ControllerSound::NewVolley);
  Single<BoardController>::Get().StartRandomCube();
  VolleyController* volley = Single<VolleyController>::Instance();
  if (volley->BallBox && ArrowMark) volley->BallBox->SetPosition(ArrowMark->position());
  volley->ShootBall(forward.Normalized() * static_cast<float>(StaticData::launchForce));
}

void ControllerGameMain::OnBallFired(std::int32_t left) { SetBalls(left); }

void ControllerGameMain::OnExtraBallReleased() { hasBallAdd = true; }

void ControllerGameMain::OnVolleyBallLanded(pf::GameObject* ball) {
  if (phase_ != TurnPhase::Volley) return;
  if (StaticData::PlayerBallOnGround > 0) {
    lstBallMove.push_back(ball);
  } else {
    // The first ball down fixes the next launch point and waits there.
    StaticData::SetStartX(ball->position().x);
    StartPoint = {StaticData::StartX(), StaticData::StartY(), 0};
    ball->SetLocalPosition({ball->localPosition().x, 0, 0});
  }
  ++StaticData::PlayerBallOnGround;
  if (StaticData::PlayerBallOnGround == StaticData::PlayerBallsFire) BeginReturn();
}

void ControllerGameMain::BeginReturn() {
  if (!MoveTo(TurnPhase::Returning)) return;
  StartRoutine(EndTurn());
  TimeScale(1);
}

void ControllerGameMain::OnExtraBallLanded(pf::GameObject* ball) {
  hasBallAdd = false;
  showBall = false;
  lstBallDownMove.push_back(ball);
}

void ControllerGameMain::OnBallCollected(pf::GameObject* ball) {
  showBall = true;
  StaticData::Collected = true;
  lstBallDownMove.push_back(ball);
}

// Taken only while balls are out: once the last one is down (the landing
// window players tap in) the turn is already on its way to its one end.
bool ControllerGameMain::Collected() {
  if (!IsTurnMove(phase_, TurnPhase::Returning)) return false;
  Single<VolleyController>::Get().CollectedBalls();
  BeginReturn();
  return true;
}

template <class Arrive>
void ControllerGameMain::GlideBalls(std::vector<pf::GameObject*>& list, Arrive arrive) {
  // Clamped, so that a long frame (x4 at a low frame rate) lands on the point
  // instead of overshooting it for ever.
  const float t = std::clamp(returnGlide, 0.0f, 1.0f);
  for (std::size_t i = 0; i < list.size();) {
    pf::GameObject* ball = list[i];
    ball->SetPosition(pf::Lerp(ball->position(), StartPoint, t));
    if (pf::Distance(ball->position(), StartPoint) > kArrivedDistance) {
      ++i;
      continue;
    }
    ball->SetPosition(StartPoint);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    arrive(ball);
  }
}

void ControllerGameMain::MoveToSPoint() {
  if (!lstBallMove.empty()) {
    returnGlide = pf::DeltaTime() * 10;
    GlideBalls(lstBallMove, [](pf::GameObject* ball) { ball->SetActive(false); });
  }
  if (StartMoveDown && !lstBallDownMove.empty()) {
    returnGlide = pf::DeltaTime() * 10;
    GlideBalls(lstBallDownMove, [this](pf::GameObject* ball) {
      ball->SetActive(showBall);
      showBall = false;
    });
  }
}

pf::Routine ControllerGameMain::EndTurn() {
  StartMoveDown = true;
  co_await pf::WaitSeconds{0.1f};
  while (hasBallAdd) co_await pf::EndOfFrame{};
  while (!lstBallMove.empty() || !lstBallDownMove.empty()) co_await pf::EndOfFrame{};
  // A pause taken as the last ball arrived holds the turn here rather than
  // ending it for good; leaving the game resets the turn instead.
  while (!InGame()) co_await pf::EndOfFrame{};
  StartMoveDown = false;
  if (ArrowMark) {
    ArrowMark->SetActive(true);
    ArrowMark->SetPosition({StaticData::StartX(), StaticData::StartY(), 0});
  }
  ControllerMessage::Get().OnSpeed.Fire(false);
  if (!Single<BoardController>::Get().StepBoard()) {
    ShowRelifeView();
    co_return;
  }
  MoveTo(TurnPhase::BoardStep);
  co_await pf::WaitSeconds{0.2f};
  const bool videoEarned = showVideoAD;
  LevelNumbUp();
  AfterLevelStep(videoEarned);
}

void ControllerGameMain::LevelNumbUp() {
  if (MoveTo(TurnPhase::Aiming)) BookTurn();
}

void ControllerGameMain::BookTurn() {
  ControllerData& record = *Single<ControllerData>::Instance();
  StaticData::PlayerBalls =
      AddSaturated(StaticData::PlayerBalls, ControllerData::PlayerBallsTemp, 1, kMaxBalls);
  record.SetMoney(AddSaturated(record.Money(), record.MoneyTemp));
  record.SetMoneyInGame(AddSaturated(record.MoneyInGame(), record.MoneyTemp));
  record.MoneyTemp = 0;
  ControllerData::PlayerBallsTemp = 0;
  SetBalls(StaticData::PlayerBalls);
  BoardController* board = Single<BoardController>::Instance();
  board->ClearRow(0);
  Single<VolleyController>::Get().ApplyBallSelection();
  StaticData::TotalLevel = AddSaturated(StaticData::TotalLevel, 1);
  if (StaticData::Level > StaticData::TopLevel) {
    StaticData::TopLevel = StaticData::Level;
    newBest = true;
    ControllerMessage& hub = ControllerMessage::Get();
    if (hub.OnTopScore.HasSubscribers()) hub.OnTopScore.Fire(true);
    if (Single<TopListController>::Instance()) Single<TopListController>::Get().ReportTopLevel();
    if (StaticData::TopLevel % 50 == 0)
      ControllerSDK::Get().EventReport(event_text::kTopLevelPrefix +
                                       std::to_string(StaticData::TopLevel));
    ControllerMessage::Get().OnData.Fire();
  }
  if (Single<AchievementController>::Instance())
    Single<AchievementController>::Get().ReportAchievementLevel(StaticData::Level);
  PlayEffect(&ControllerSound::PlayLevelup);
  TimeScale(1);
  board->SaveMap();
  ControllerData::SaveData();
}

// At most one offer follows a turn: the video ad earned by the video-offer
// item, else the first of the level skip, the coin gift and the review prompt
// that opens.
void ControllerGameMain::AfterLevelStep(bool videoEarned) {
  if (videoEarned && InGame()) {
    ControllerSDK::Get().AdVideoAd();
    return;
  }
  ControllerAD* offers = Single<ControllerAD>::Instance();
  if (offers->ShowMoveSkip() || offers->ShowMoveGetMoney()) return;
  Single<ControllerData>::Get().ShowReviewPrompt();
}

void ControllerGameMain::OnVideoOfferTaken(pf::Vec3) {
  showVideoAD = true;
  ControllerSDK::Get().EventReport(event_text::kVideoItemTaken);
}
