#include "balls/little_ball.h"

#include <cmath>

#include "balls/little_ball_info.h"
#include "balls/turn_listener.h"
#include "balls/volley_controller.h"
#include "board/little_block.h"
#include "core/table_text.h"
#include "platform/component_registry.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/time.h"

PF_REGISTER_COMPONENT(LittleBall)

namespace {

// A size of 10 (mm) is a radius of 0.125 world units.
constexpr float kRadiusPerSize = 0.125f / 10.0f;
// The flattest aim rises 1/14 (sin 0.0712); a ball is never let fly flatter,
// which also keeps its bounce off a ceiling above Box2D's restitution threshold.
constexpr float kMinRise = 0.07f;
// Relative speed error below which the velocity is left as Box2D made it.
constexpr float kSpeedTolerance = 1e-3f;

LittleBlock* CellOf(const pf::GameObject* colliderObject) {
  const pf::GameObject* parent = colliderObject ? colliderObject->parent() : nullptr;
  return parent ? parent->GetComponent<LittleBlock>() : nullptr;
}

float SignOr(float value, float fallback) {
  return value > 0 ? 1.0f : value < 0 ? -1.0f : fallback;
}

}  // namespace

void LittleBall::Init(LittleBallInfo& ba) {
  baInfo = &ba;
  ballid = ba.id;
  radius = static_cast<float>(ParseTableInt(ba.size).value_or(0)) * kRadiusPerSize;
  if (collider) collider->radius = 1;
  if (!spRender) return;
  spRender->sprite = ba.mSprite();
  spRender->gameObject().SetLocalScale({radius, radius, radius});
}

void LittleBall::Shoot(pf::Vec2 Force) {
  firedOut = false;
  if (!body) return;
  flightSpeed = Force.Length() * pf::kFixedDeltaTime / body->mass;
  body->AddForce(Force);
}

void LittleBall::ReShoot(pf::Vec2 Force) {
  if (!body) return;
  body->Sleep();
  flightSpeed = Force.Length() * pf::kFixedDeltaTime / body->mass;
  body->AddForce(Force);
}

float LittleBall::Height() const { return gameObject().position().y; }

void LittleBall::TouchGround() {
  TurnListener* turn = TurnListener::Current();
  if (Type == BallType::AddBall) {
    if (body) body->gravityScale = 0;
    Stop();
    if (turn) turn->OnExtraBallLanded(&gameObject());
  } else if (firedOut) {
    Stop();
    if (turn) turn->OnVolleyBallLanded(&gameObject());
  }
}

void LittleBall::Stop() {
  if (body) body->Sleep();
  if (collider) collider->SetEnabled(false);
}

void LittleBall::TakeExtraBallItem(pf::Vec3 at) {
  if (VolleyController* volley = Single<VolleyController>::Instance()) volley->OnBallA(at);
}

void LittleBall::TakeVideoOffer(pf::Vec3 at) {
  if (TurnListener* turn = TurnListener::Current()) turn->OnVideoOfferTaken(at);
}

void LittleBall::FixedUpdate() {
  if (Type != BallType::Default || flightSpeed <= 0 || !body || !body->simulated() ||
      body->IsSleeping() || !collider || !collider->simulated())
    return;
  const pf::Vec2 v = body->velocity();
  const float speed = v.Length();
  if (speed < kSpeedTolerance * flightSpeed) return;  // the launch force has not acted yet
  pf::Vec2 wanted = v * (flightSpeed / speed);
  const float minRise = kMinRise * flightSpeed;
  if (std::fabs(wanted.y) < minRise) {
    // Flattened by a graze: tip it back toward the ground it came from.
    wanted.y = SignOr(wanted.y, -1.0f) * minRise;
    wanted.x = SignOr(wanted.x, 1.0f) * std::sqrt(flightSpeed * flightSpeed - minRise * minRise);
  }
  if ((wanted - v).Length() > kSpeedTolerance * flightSpeed) body->SetVelocity(wanted);
}

void LittleBall::OnCollisionEnter2D(const pf::Collision2D& collision) {
  LittleBlock* hit = CellOf(collision.gameObject);
  if (!hit) return;
  cube = hit;
  hit->mOnCollision(&gameObject());
  isWall = hit->MBlockType() == BlockType::eage;
}

void LittleBall::OnTriggerEnter2D(pf::Collider2D& other) {
  if (LittleBlock* hit = CellOf(&other.gameObject())) hit->mOnCollision(&gameObject());
}
