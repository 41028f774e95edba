#pragma once
// The ball that touched a cell, as the cell sees it. A cell acts by its own
// kind (board/little_block_contact.cpp); what its kind asks of the ball, and
// through the ball of the volley and the turn, goes through this interface,
// since balls and play lie above the board. The ball component implements it
// and the cell finds it on the touching object. Each call is a plain virtual
// call: contacts come by the hundred a second in a full volley.
#include "platform/math.h"

class TouchingBall {
 public:
  // The random bouncer: the ball is thrown anew with force.
  virtual void ReShoot(pf::Vec2 force) = 0;
  // An edge piece: true when the ball, fired out, came straight from another
  // edge piece (the stall breaker's request).
  virtual bool BouncesBetweenEdges() const = 0;
  // The ball's world height, where the stall breaker puts the bouncer.
  virtual float Height() const = 0;
  // The ground piece: lands the ball if its landing counts, stops it and
  // reports it to the turn.
  virtual void TouchGround() = 0;
  // The piece just above the ground: the ball's next touch of the ground counts.
  virtual void TouchStrip() = 0;
  // An extra-ball item at world position at: the volley releases an extra ball.
  virtual void TakeExtraBallItem(pf::Vec3 at) = 0;
  // The video-offer item at world position at: the turn marks its video ad.
  virtual void TakeVideoOffer(pf::Vec3 at) = 0;

 protected:
  ~TouchingBall() = default;
};
