#pragma once
// What the balls tell the turn: each ball fired, the extra balls released and
// landed, the landings and the recall. The turn (play/) lies above the balls,
// so it implements this and listens from its Awake to its OnDestroy; the
// balls call Current(), which answers nullptr while no turn listens (a scene
// built without one), and then tell nobody.
//
// Main thread. Current() is a plain pointer read: a landing is told in the
// physics step's reports, where no lookup belongs.
#include <cstdint>

#include "platform/math.h"

namespace pf {
class GameObject;
}

class TurnListener {
 public:
  static TurnListener* Current() { return current_; }

  // A ball of the volley was launched; left more are still to launch.
  virtual void OnBallFired(std::int32_t left) = 0;
  // An extra-ball item released a falling extra ball.
  virtual void OnExtraBallReleased() = 0;
  // A fired-out volley ball landed on the ground; it is asleep, its collider off.
  virtual void OnVolleyBallLanded(pf::GameObject* ball) = 0;
  // An extra ball landed on the ground; it is asleep, its collider off.
  virtual void OnExtraBallLanded(pf::GameObject* ball) = 0;
  // The recall stopped this ball of the volley; it is asleep, its collider off.
  virtual void OnBallCollected(pf::GameObject* ball) = 0;
  // A ball took the video-offer item at world position at.
  virtual void OnVideoOfferTaken(pf::Vec3 at) = 0;

 protected:
  ~TurnListener() = default;
  // One turn listens at a time: the last to start.
  void StartListening() { current_ = this; }
  void StopListening() {
    if (current_ == this) current_ = nullptr;
  }

 private:
  static inline TurnListener* current_ = nullptr;
};
