#pragma once
// What the physics benchmarks share: a fresh game without drawing to run on,
// and the game's colliders made again as bare Box2D fixtures for a baseline
// that holds the same shapes.
#include <box2d/box2d.h>

#include <functional>

#include "platform/engine.h"
#include "platform/physics.h"

namespace bench {

// A fresh game of its own: the preference store in a new folder (removed
// afterwards), the headless game's systems but the UI and drawing, the game
// scene loaded and a game started, screens and start-up routines settled.
// Runs `play` on it; false when the scene did not load or play failed.
bool WithFreshGame(const pf::PhysicsSettings& settings,
                   const std::function<bool(pf::Engine&, pf::PhysicsSystem&)>& play);

// A collider's shape as Box2D holds it, for a body at `origin` (world units,
// unrotated): a circle's radius scaled by the object's larger world scale,
// a box's and a polygon's corners where they are in the world.
class BareShape {
 public:
  BareShape(const pf::Collider2D& collider, b2Vec2 origin);
  // nullptr for a collider of another kind.
  const b2Shape* get() const { return shape_; }

 private:
  b2CircleShape circle_;
  b2PolygonShape polygon_;
  const b2Shape* shape_ = nullptr;
};

// The sub-steps the physics system cuts a fixed step of dt into for these
// bodies by the settings (the fastest awake body, gravity included), so that
// a bare world steps as often as the game's.
int SubSteps(const b2World& world, const pf::PhysicsSettings& settings, float dt);

// The fixture of a collider with that shape: trigger, bounciness, friction.
b2FixtureDef FixtureOf(const pf::Collider2D& collider, const BareShape& shape, b2Filter filter,
                       float density);

}  // namespace bench
