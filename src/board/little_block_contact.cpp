// What a cell does when a ball touches it, by its kind. What a kind asks of
// the ball, the volley or the turn goes through the ball's side, TouchingBall.
#include "board/beam_sweep.h"
#include "board/board_controller.h"
#include "board/board_feel.h"
#include "board/little_block.h"
#include "board/touching_ball.h"
#include "core/controller_message.h"
#include "core/static_data.h"
#include "data/controller_data.h"
#include "platform/clock.h"
#include "platform/random.h"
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

}  // namespace

void LittleBlock::mOnCollision(pf::GameObject* collision) {
  TouchingBall* ball = collision ? collision->GetComponent<TouchingBall>() : nullptr;
  switch (mBlockType) {
    case BlockType::block:
    case BlockType::blockLeft:
    case BlockType::blockUp:
    case BlockType::blockRight:
    case BlockType::blockDown:
      return OnBlockHit();
    case BlockType::littleBallAdd:
      return OnBallAddHit(ball);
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
      return OnADHit(ball);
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

void LittleBlock::OnBallAddHit(TouchingBall* ball) {
  PlayEffect(&ControllerSound::PlayBallAdd);
  ++ControllerData::PlayerBallsTemp;
  if (ball) ball->TakeExtraBallItem(gameObject().position());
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

void LittleBlock::OnRandomHit(TouchingBall* ball) {
  PlayEffect(&ControllerSound::PlayRandom);
  if (BoardController* board = Board()) board->ClearPoint(GridPoint());
  if (ball) ball->ReShoot(RandomEscape());
}

// A ball going from one edge piece straight to another after it was fired
// asks for the stall breaker.
void LittleBlock::OnEdgeHit(TouchingBall* ball) {
  if (!ball || !ball->BouncesBetweenEdges()) return;
  StaticData::CreateRandomCube = true;
  StaticData::RandomCubeY = ball->Height();
}

void LittleBlock::OnGroundHit(TouchingBall* ball) {
  if (ball) ball->TouchGround();
  ResetStallTimer();
}

void LittleBlock::OnBottomUpHit(TouchingBall* ball) {
  if (ball) ball->TouchStrip();
}

void LittleBlock::OnADHit(TouchingBall* ball) {
  if (ball) ball->TakeVideoOffer(gameObject().position());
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
