#include "balls/ball_trail.h"

#include "balls/little_ball.h"
#include "data/reduce_motion.h"
#include "platform/component_registry.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/time.h"

PF_REGISTER_COMPONENT(BallTrail)

bool BallTrail::Wanted() const {
  const auto* ball = gameObject().GetComponent<LittleBall>();
  if (!ball || !ball->body || !ball->collider) return false;
  const bool flying = ball->collider->enabled() && !ball->body->IsSleeping();
  return flying && pf::TimeScale() <= maxTimeScale && !MotionReduced();
}

void BallTrail::Update() {
  auto* trail = gameObject().GetComponent<pf::TrailRenderer>();
  if (!trail) return;
  // Off, the trail is out of the frame's drawing altogether (most balls of
  // a volley are resting or going home at any time).
  const bool wanted = Wanted();
  if (trail->enabled() != wanted) trail->SetEnabled(wanted);
  if (const auto* ball = gameObject().GetComponent<LittleBall>())
    trail->width = 2 * ball->radius * widthOfBall;
}
