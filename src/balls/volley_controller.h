#pragma once
// The ball controller: the catalogue of ball kinds (read from the ball table
// into ControllerData::dicBall), ownership bookkeeping, and the volley: making
// it up, showing one ball at the launch point while the player aims, firing it
// one ball every 0.1 s, the falling extra balls, the recall, and the stored
// make-up ("playerUseBall") that rebuilds it after a restart.
//
// One per scene; reach it through Single<VolleyController> (registered on wake).
// Scene content: the templates `baseball` and `BallAdd` (kept hidden), the
// holder `CurrentBall`, and "GameMain/main/BallBox", found by LoadData.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/single.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/routine.h"

class ControllerData;
class LittleBall;
class TextAsset;
struct BallRow;

class VolleyController : public pf::ComponentOf<VolleyController> {
 public:
  // --- set in the scene ---
  std::shared_ptr<TextAsset> data;        // the ball table
  LittleBall* baseball = nullptr;         // every kind's template is a copy of it
  pf::GameObject* CurrentBall = nullptr;  // holder of the ball shown while aiming
  pf::GameObject* BallAdd = nullptr;      // template of the extra ball

  template <class F>
  static void Fields(F& f) {
    f.Field("data", &VolleyController::data);
    f.Field("baseball", &VolleyController::baseball);
    f.Field("CurrentBall", &VolleyController::CurrentBall);
    f.Field("BallAdd", &VolleyController::BallAdd);
  }

  // --- state ---
  LittleBall* mBall = nullptr;           // "ball", parent of the kinds' templates
  std::string picPath;                   // picture path prefix from the table
  pf::GameObject* BallBox = nullptr;     // parent of every volley ball, at the launch point
  std::vector<LittleBall*> lstFireBall;  // the volley, in firing order
  std::int32_t currentball = 0;          // the kind the volley was last rebuilt for
  bool needsave = false;                 // the volley grew since its make-up was stored
  std::map<std::int32_t, std::int32_t> dicballs;  // make-up: kind id -> count
  std::vector<pf::GameObject*> lstAddBall;        // the pool of 7 extra balls
  std::int32_t ballIndex = 0;                     // pool index of the extra ball released last

  void Awake() override;
  void OnDestroy() override;

  // --- catalogue ---
  // Once at start-up, after the player record is loaded.
  void LoadData();
  // Appends id to the stored owned list (a purchase).
  void AddPlayerOwnBall(std::int32_t id);
  // Radius of the selected kind's template; the size-10 radius when the
  // catalogue does not hold the selected kind.
  float SelectBallRadius() const;

  // --- volley ---
  void OnSelectBall();  // the shop changed the selection
  // Rebuilds the volley when the selected kind changed since it was built.
  void ApplyBallSelection();
  // Stops a firing, destroys the volley with its holder and makes a new holder.
  void ReSet();
  // Rebuilds a stored volley: its size from "playerUseBall", its kind the selection.
  void InitBallsFirst();
  std::int32_t ballsCount();
  // Tops the volley up to StaticData::PlayerBalls and stores a grown make-up.
  void LoadBalls();
  void SetShootBall();
  // A ball of kind ballid under BallBox; nullptr when the catalogue lacks it.
  LittleBall* CBallInit(std::int32_t ballid, bool active);
  void SaveBallUse();
  // Makes up the volley and fires it with force (aim unit vector x 800).
  void ShootBall(pf::Vec2 force);
  pf::Routine Shoot(pf::Vec2 force);
  void initABall();
  void ReSetBallA();
  // A ball touched an extra-ball item at world position go.
  void OnBallA(pf::Vec3 go);
  pf::GameObject* FreeExtraBall();
  // The recall: every ball stops and is handed to the turn controller.
  void CollectedBalls();
  void clearChild(pf::GameObject* go);

 private:
  void MakePlayable(ControllerData& record, const std::vector<BallRow>& rows);
};
