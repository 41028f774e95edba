#pragma once
// What the world keeps for each body and collider component.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/physics.h"
#include "platform/physics/affine.h"

namespace pf::physics_detail {

// The settings of a Rigidbody2D as last handed to its Box2D body.
struct BodySettings {
  RigidbodyType2D type = RigidbodyType2D::Dynamic;
  float mass = 1;
  float gravityScale = 1;
  float linearDrag = 0;
  bool fixedRotation = false;
  bool bullet = false;
  bool operator==(const BodySettings&) const = default;
};

struct BodyState {
  World* world = nullptr;  // set from the first time the body entered a world until destroyed
  // Only while simulated: Box2D walks every body it holds at every step, so
  // a body out of the world is kept here rather than in Box2D.
  b2Body* body = nullptr;
  bool simulated = false;     // in World's list of bodies, with its Box2D body
  std::size_t index = 0;      // in that list
  std::size_t ballLayer = 0;  // the Box2D world that holds its body (World::layers_)
  bool massDirty = false;
  BodySettings applied;  // what the Box2D body has (or is made with)
  // While there is no Box2D body: the motion it is made with when the body
  // enters the world again.
  bool heldAsleep = false;
  b2Vec2 heldVelocity{0, 0};
  float heldAngularVelocity = 0;
  // Forces added since step pendingForceStep; they act at the next step,
  // even when the body is hidden and shown again before it.
  b2Vec2 pendingForce{0, 0};
  std::uint64_t pendingForceStep = 0;
  std::vector<Collider2D*> colliders;  // attached to this body

  // The object's world pose and local position as of the last sync, to see
  // moves made by code; the body's pose then, to see moves made by Box2D.
  Vec2 objectPosition;
  float objectRotation = 0;
  Vec3 objectLocal;
  const GameObject* objectParent = nullptr;
  b2Vec2 bodyPosition{0, 0};
  float bodyAngle = 0;
  // Body positions after the last two steps, for drawing in between.
  b2Vec2 previous{0, 0}, current{0, 0};
};

enum class ColliderLink {
  None,      // not in the world
  Pending,   // waiting to be placed on a body
  Attached,  // on a Rigidbody2D's body
  Static,    // on a static body of its own
};

// What a collider's fixtures were built from: its settings, read at every
// step and so kept together, then where it sat on its body.
struct ShapeKey {
  Vec2 offset;
  Vec2 size;
  float radius = 0;
  bool trigger = false;
  float friction = 0;
  float bounciness = 0;
  std::vector<Vec2> points;
  Affine2 toBody;  // collider-object units to the body's frame
};

struct ColliderState {
  explicit ColliderState(Collider2D& owner);
  ShapeKey built;  // first: the part read at every step
  Collider2D* owner;
  std::uint64_t serial;    // unique for the run; reports find colliders by it
  World* world = nullptr;  // set while the world knows this collider
  ColliderLink link = ColliderLink::None;
  std::size_t index = 0;              // in the list its link puts it in
  Rigidbody2D* body = nullptr;        // Attached
  std::vector<b2Body*> staticBodies;  // Static: one in each ball layer, by layer
  std::vector<b2Fixture*> fixtures;   // in every ball layer it stands in
  std::size_t pieces = 0;             // fixtures in each of those
  int layer = 0;
  // Static: the object's world pose and parent as of the last sync.
  Vec2 objectPosition;
  float objectRotation = 0;
  const GameObject* objectParent = nullptr;
};

}  // namespace pf::physics_detail
