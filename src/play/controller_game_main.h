#pragma once
// The turn controller: a turn from the aim to the next row. It turns a drag
// into an aim (pull or push mode) with its preview, fires the volley, books
// each landing (the first one moves the launch point), recalls the volley on
// request, glides the balls back, and closes the turn with the board step and
// the level step, which books the turn and saves it.
//
// One per scene: Single<ControllerGameMain>::Instance(). Its operations are
// split by concern over several source files:
//   controller_game_main_turn.cpp    firing, landings, recall, end of turn
//   controller_game_main_input.cpp   the per-frame input loop and the guide
//   controller_game_main_turn_phase.cpp  the phase of the turn and its reset
//   (the start-up resume and the phases of a game: their own files)
//
// The turn's phase (turn_phase.h) is the controller's own and changes in one
// place; the shared CanShot is its face (set exactly while Aiming), so every
// reader of the shared state sees it.
#include <cstdint>
#include <vector>

#include "balls/turn_listener.h"
#include "core/single.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/routine.h"
#include "play/turn_phase.h"

namespace pf {
class Camera;
class TextMesh;
}  // namespace pf

class ControllerGameMain : public pf::ComponentOf<ControllerGameMain, Single<ControllerGameMain>>,
                           public TurnListener {
 public:
  // --- set in the scene ---
  pf::GameObject* ArrowMark = nullptr;   // the launch marker
  pf::TextMesh* ballcount = nullptr;     // the ball counter beside the launch point
  pf::GameObject* ArrowPoint = nullptr;  // placed at the counter's height
  pf::GameObject* BallAdd = nullptr;     // template of the extra ball
  pf::Camera* cameraMain = nullptr;      // the play-field camera
  pf::GameObject* Arrow = nullptr;       // the aim preview; its up direction is the aim
  float Distance = 60.0f;                // shortest drag (layout units) that shows an aim

  template <class F>
  static void Fields(F& f) {
    f.Field("ArrowMark", &ControllerGameMain::ArrowMark);
    f.Field("ballcount", &ControllerGameMain::ballcount);
    f.Field("ArrowPoint", &ControllerGameMain::ArrowPoint);
    f.Field("BallAdd", &ControllerGameMain::BallAdd);
    f.Field("cameraMain", &ControllerGameMain::cameraMain);
    f.Field("Arrow", &ControllerGameMain::Arrow);
    f.Field("Distence", &ControllerGameMain::Distance);
  }

  // --- play field, found when the controller wakes ---
  pf::GameObject* GameMain = nullptr;  // the scene object "GameMain"
  pf::GameObject* main = nullptr;      // its child "main": the board and the balls

  // --- the turn ---
  pf::Vec3 StartPoint;    // where the balls return: (StartX, StartY, 0)
  pf::Vec2 forward;       // the aim; any length
  float returnGlide = 0;  // this frame's glide factor for returning balls (frame time x 10)
  std::vector<pf::GameObject*> lstBallMove;      // landed after the first, gliding back
  std::vector<pf::GameObject*> lstBallDownMove;  // recalled and landed extra balls
  bool StartMoveDown = false;                    // lstBallDownMove may move
  bool showBall = false;       // the next ball of lstBallDownMove to arrive stays visible
  bool hasBallAdd = false;     // an extra ball is falling
  bool showVideoAD = false;    // a ball hit the video-offer item this turn
  float timeScaleTemp = 1.0f;  // the time scale saved by a pause

  // --- aiming ---
  pf::Vec2 MouseDownPoint;  // screen pixels, y upward
  pf::Vec2 MouseUpPoint;
  bool ButtonDownAr = false;  // the pointer is held
  float timeIdle = 0;         // seconds aiming since the last shot
  std::int32_t guideCount = 0;
  bool ShowGuided = true;
  bool newBest = false;  // this game passed the best level; cleared by a new game

  // Also starts listening to the balls (TurnListener), until OnDestroy.
  void Awake() override;
  void OnDestroy() override;
  // The input loop.
  void Update() override;

  // --- start-up and entering a game ---
  void LoadGame();
  void mStartGame();

  // --- the turn ---
  TurnPhase phase() const { return phase_; }
  // The one reset of a turn, from any phase: stops the end of a volley in
  // progress, clears every per-turn flag and the return lists, and enters
  // next. Starting, resuming, relaunching, continuing and leaving a game all
  // go through it.
  void ResetTurn(TurnPhase next);
  void Shot();
  // --- what the balls tell the turn (TurnListener) ---
  void OnBallFired(std::int32_t left) override;  // the counter shows left
  void OnExtraBallReleased() override;
  // Books a landing; the first one moves the launch point.
  void OnVolleyBallLanded(pf::GameObject* ball) override;
  void OnExtraBallLanded(pf::GameObject* ball) override;  // queued for return
  void OnBallCollected(pf::GameObject* ball) override;    // a ball of a recalled volley
  // Marks the video ad for the end of the turn.
  void OnVideoOfferTaken(pf::Vec3 at) override;
  // The recall button; false (and nothing done) unless balls are out.
  bool Collected();
  void MoveToSPoint();
  pf::Routine EndTurn();
  void LevelNumbUp();
  std::int32_t Balls() const { return balls; }
  // Also updates the counter: "x<n>", empty at 0.
  void SetBalls(std::int32_t value);
  void SetArrowStart();
  void TimeScale(float scale);

  // --- aiming ---
  bool ShowArrowLine() const { return ShowArrow; }
  void SetShowArrowLine(bool value);
  // Whether the pointer at p shows an aim; sets the preview length.
  bool CanShowArrow(pf::Vec2 currentMousePosint);
  void DrawArrow();
  void ShowGuides();
  // True on a frame in which a press and drag may aim.
  bool MayAim() const;

  // --- phases of a game ---
  void ReGame();
  void GaveUpGame();
  void ShowRelifeView();
  void RelifeSucceeded();
  void GameOver();
  void mPauseGame(bool pause);
  void MainGameView();
  // Drops what the last volley caught, then ResetTurn(next).
  void ReSetInGameDatas(TurnPhase next);

 private:
  // Glides every ball of list toward StartPoint; arrive(ball) handles one
  // that is there, after it is removed.
  template <class Arrive>
  void GlideBalls(std::vector<pf::GameObject*>& list, Arrive arrive);
  // Every ball is down or recalled: the only way into the end of a turn.
  void BeginReturn();
  // The bookkeeping of the level step, once the turn is back in Aiming.
  void BookTurn();
  void AfterLevelStep(bool videoEarned);
  bool MoveTo(TurnPhase next);
  void SetPhase(TurnPhase next);
  void ClearTurnFlags();

  TurnPhase phase_ = TurnPhase::Idle;

  std::int32_t balls = 0;
  bool ShowArrow = false;
};
