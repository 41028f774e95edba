#pragma once
// The component of every ball object: the volley's balls and the extra ball
// an item releases. It sets a ball up from its catalogue record, launches it,
// and reports every contact to the touched cell (the LittleBlock on the parent
// of the collider it hit), which acts by its kind and asks the ball, as its
// TouchingBall, for the ball's part: a landing, a throw, an item taken.
//
// Object layout (Prefabs/baseball): the root carries the body and this
// component; its child carries the circle collider of radius 1 and the
// picture, and is scaled by `radius`, so the collider's world radius is the
// kind's radius while the root keeps scale 1.
//
// Layers: volley balls on kBallLayer never touch one another; the extra ball
// on kBallAddLayer touches only the ground piece on kGroundLayer. Edge pieces
// and blocks lie on 9 and 10, the layers the aim preview casts against; items
// may lie on any other layer but 12 (the ground alone) and 13.
#include <cstdint>

#include "board/touching_ball.h"
#include "core/game_enums.h"
#include "platform/component.h"
#include "platform/math.h"

namespace pf {
class Rigidbody2D;
class CircleCollider2D;
class SpriteRenderer;
}  // namespace pf
class LittleBlock;
class LittleBallInfo;

inline constexpr int kBallLayer = 8;
inline constexpr int kBallAddLayer = 13;
inline constexpr int kGroundLayer = 12;

class LittleBall : public pf::ComponentOf<LittleBall>, public TouchingBall {
 public:
  float radius = 1;  // world radius of the ball, from the kind's size
  BallType Type = BallType::Default;
  std::int32_t ballid = 1;
  bool isWall = false;    // the last solid contact was with an edge piece
  bool firedOut = false;  // passed the piece above the ground since it was fired
  pf::Rigidbody2D* body = nullptr;
  pf::CircleCollider2D* collider = nullptr;
  pf::SpriteRenderer* spRender = nullptr;
  LittleBlock* cube = nullptr;       // the cell of the last solid contact
  LittleBallInfo* baInfo = nullptr;  // the catalogue record (lives the whole run)
  float flightSpeed = 0;             // speed given by the last launch; 0 before any

  template <class F>
  static void Fields(F& f) {
    f.Field("Type", &LittleBall::Type);
    f.Field("body", &LittleBall::body);
    f.Field("collider", &LittleBall::collider);
    f.Field("spRender", &LittleBall::spRender);
  }

  // Sets this (template) ball up as a ball of kind ba.
  void Init(LittleBallInfo& ba);
  // Launches the ball: one force, acting over the next physics step.
  void Shoot(pf::Vec2 Force);
  // Throws it anew: the body stops, then takes the force.
  void ReShoot(pf::Vec2 Force) override;

  // --- what a touched cell asks of the ball (TouchingBall) ---
  bool BouncesBetweenEdges() const override { return firedOut && isWall; }
  float Height() const override;
  // An extra ball always lands (and stops falling); a volley ball once fired out.
  void TouchGround() override;
  void TouchStrip() override { firedOut = true; }
  void TakeExtraBallItem(pf::Vec3 at) override;
  void TakeVideoOffer(pf::Vec3 at) override;
  // Takes a landed or recalled ball out of play: it stops and touches nothing more.
  void Stop();

  // Keeps a flying volley ball at its launch speed and never flatter than
  // the flattest aim, so that no graze leaves it sliding along a surface.
  void FixedUpdate() override;
  void OnCollisionEnter2D(const pf::Collision2D& collision) override;
  void OnTriggerEnter2D(pf::Collider2D& other) override;
};
