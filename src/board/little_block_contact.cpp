// What a cell does when a ball touches it, by its kind.
#include "balls/little_ball.h"
#include "balls/volley_controller.h"
#include "board/beam_sweep.h"
#include "board/board_controller.h"
#include "board/board_feel.h"
#include "board/little_block.h"
#include "core/controller_message.h"
#include "core/static_data.h"
#include "data/controller_data.h"
#include "platform/clock.h"
#include "platform/physics.h"
#include "platform/random.h"
#include "play/controller_game_main.h"
#include "sound/controller_sound.h"

namespace {

BoardController* Board() { return Single<BoardController>::Instance(); }

void PopItem(const pf::GameObject& cell) {
  if (BoardFeel* feel = Single<BoardFeel>::Instance()) feel->PopItem(cell.position());
}

// A landing or a lost ball is progress too: the stall breaker starts again.
void ResetStallTimer() {
  StaticData::CreateRandomCube = false;
  StaticData::LastTimes = pf::Now();
}

// Takes a landed ball out of play: it stops and touches nothing more.
void StopBall(LittleBall& ball) {
  if (ball.body) ball.body->Sleep();
  if (ball.collider) ball.collider->SetEnabled(false);
}

}  // namespace

void LittleBlock::mOnCollision(pf::GameObject* collision) {
  LittleBall* ball = collision ? collision->GetComponent<LittleBall>() : nullptr;
  switch (mBlockType) {
    case BlockType::block:
    case BlockType::blockLeft:
    case BlockType::blockUp:
    case BlockType::blockRight:
    case BlockType::blockDown:
      return OnBlockHit();
    case BlockType::littleBallAdd:
      return OnBallAddHit();
    case BlockType::Money:
      return OnMoneyHit();
    case BlockType::DX:
    case BlockType::DY:
      return OnBlastHit(mBlockType);
    case BlockType::Random:
      return OnRandomHit(ball);
    case BlockType::eage:
      return OnEdgeHit(ball);
    case BlockType::bottom:
      return OnGroundHit(ball);
    case BlockType::bottomUp:
      return OnBottomUpHit(ball);
    case BlockType::AD:
      return OnADHit();
    default:
      return;  // empty cells and the declared kinds without behaviour
  }
}

void LittleBlock::OnBlockHit() {
  PlayEffect(&ControllerSound::PlayBallCrash);
  ControllerMessage* hub = Single<ControllerMessage>::Instance();
  if (hub && hub->OnBlockHit.HasSubscribers()) hub->OnBlockHit.Fire(gameObject().position());
  SetLife(life - 1);
}

void LittleBlock::OnBallAddHit() {
  PlayEffect(&ControllerSound::PlayBallAdd);
  ++ControllerData::PlayerBallsTemp;
  if (Single<VolleyController>::Instance())
    Single<VolleyController>::Get().OnBallA(gameObject().position());
  PopItem(gameObject());
  SetMBlockType(BlockType::Default);
}

void LittleBlock::OnMoneyHit() {
  PlayEffect(&ControllerSound::PlayMoneyAdd);
  if (Single<ControllerData>::Instance()) ++Single<ControllerData>::Get().MoneyTemp;
  ControllerMessage* hub = Single<ControllerMessage>::Instance();
  if (hub && hub->OnMoneyA.HasSubscribers()) hub->OnMoneyA.Fire(gameObject().position(), 1);
  PopItem(gameObject());
  SetMBlockType(BlockType::Default);
}

// The item stays until the board step; every touch blasts again.
void LittleBlock::OnBlastHit(BlockType blast) {
  BeamFlash();
  PlayEffect(&ControllerSound::PlayDestroyXY);
  ControllerMessage* hub = Single<ControllerMessage>::Instance();
  if (hub && hub->OnBlast.HasSubscribers()) hub->OnBlast.Fire(gameObject().position(), blast);
  BoardController* board = Board();
  if (!board) return;
  if (blast == BlockType::DX)
    board->DestroyX(GridPoint(), y);
  else
    board->DestroyY(GridPoint(), x);
}

void LittleBlock::OnRandomHit(LittleBall* ball) {
  PlayEffect(&ControllerSound::PlayRandom);
  if (BoardController* board = Board()) board->ClearPoint(GridPoint());
  if (ball) ball->ReShoot(RandomEscape());
}

// A ball going from one edge piece straight to another after it was fired
// asks for the stall breaker.
void LittleBlock::OnEdgeHit(LittleBall* ball) {
  if (!ball || !ball->firedOut || !ball->isWall) return;
  StaticData::CreateRandomCube = true;
  StaticData::RandomCubeY = ball->gameObject().position().y;
}

void LittleBlock::OnGroundHit(LittleBall* ball) {
  if (ball) {
    ControllerGameMain* turn = Single<ControllerGameMain>::Instance();
    if (ball->Type == BallType::AddBall) {
      if (ball->body) ball->body->gravityScale = 0;
      StopBall(*ball);
      if (turn) turn->OnBallLanded(&ball->gameObject());
    } else if (ball->firedOut) {
      StopBall(*ball);
      if (turn) turn->BallDownGrounds(&ball->gameObject());
    }
  }
  ResetStallTimer();
}

void LittleBlock::OnBottomUpHit(LittleBall* ball) {
  if (ball) ball->firedOut = true;
}

void LittleBlock::OnADHit() {
  if (ControllerGameMain* turn = Single<ControllerGameMain>::Instance())
    turn->ADMoney(gameObject().position());
  PopItem(gameObject());
  SetMBlockType(BlockType::Default);
}

pf::Vec2 LittleBlock::RandomEscape() {
  const float u = pf::RandomRange(0.0f, 2.0f);
  return pf::Vec2{u - 1, 1}.Normalized() * static_cast<float>(StaticData::launchForce);
}

// The beam sweeps out from the item along its row or column.
void LittleBlock::BeamFlash() {
  if (!spRender) return;
  if (auto* sweep = spRender->gameObject().GetComponent<BeamSweep>()) sweep->Play();
}
