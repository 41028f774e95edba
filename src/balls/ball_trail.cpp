/*
 * Switches a ball's trail on and off each frame and keeps its width in step with the ball. Update
 * works from cached neighbours, while the const Wanted looks the ball up afresh; both decide
 * through WantedFor.
 */
#include "balls/ball_trail.h"

#include "balls/little_ball.h"
#include "data/reduce_motion.h"
#include "platform/component_registry.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/time.h"

PF_REGISTER_COMPONENT(BallTrail)

bool BallTrail::Wanted() const {
  const auto* ball = gameObject().GetComponent<LittleBall>();
  return ball && WantedFor(*ball);
}

bool BallTrail::WantedFor(const LittleBall& ball) const {
  if (!ball.body || !ball.collider) return false;
  // A landed or recalled ball has its collider off, which rules it out even if its body is awake.
  const bool flying = ball.collider->enabled() && !ball.body->IsSleeping();
  return flying && pf::TimeScale() <= maxTimeScale && !MotionReduced();
}

void BallTrail::LookUp() {
  const std::uint64_t version = pf::Scene::lookupVersion();
  if (lookedUpAt_ == version) return;
  ball_ = gameObject().GetComponent<LittleBall>();
  trail_ = gameObject().GetComponent<pf::TrailRenderer>();
  lookedUpAt_ = version;
}

void BallTrail::Update() {
  LookUp();
  if (!trail_) return;
  // Off, the trail is out of the frame's drawing altogether (most balls of
  // a volley are resting or going home at any time).
  const bool wanted = ball_ && WantedFor(*ball_);
  if (trail_->enabled() != wanted) trail_->SetEnabled(wanted);
  // A radius of 0.125 with the default 0.8 gives a width of 0.2.
  if (ball_) trail_->width = 2 * ball_->radius * widthOfBall;
}
