#pragma once
// 2-D rigid-body physics on Box2D: bodies, colliders, 32 layers with a
// collision matrix, contact reports and ray casts.
//
// The world is an engine system the host adds once:
//   engine.AddSystem(std::make_unique<pf::PhysicsSystem>());
// which reads the settings file below when the asset root holds one. Each
// fixed step it
//   1. takes in what code changed since the last step: objects moved, scaled
//      or re-layered, body and collider settings, colliders shown or hidden;
//   2. steps the world by the fixed step (8 velocity, 3 position iterations);
//   3. writes the positions and rotations of moving bodies back to their
//      objects;
//   4. delivers the contact reports gathered during the step (below).
//
// Bodies. A Rigidbody2D makes its object a body; colliders on the object and
// on its descendants move with it (the nearest Rigidbody2D above a collider
// takes it, and leaves it out of the world while that body is disabled). A
// collider with no Rigidbody2D in itself or its ancestors is static and
// stands where its object stands. A body or collider is in the world while
// it is active and enabled; hiding the object takes it out and showing it
// puts it back (a body keeps its velocity meanwhile). Mass is the body's
// `mass`, whatever the size of its colliders. A force added once acts over
// the next fixed step: the velocity changes by force x step / mass. Sleep
// clears the velocity; a new force or velocity wakes the body, and so may a
// moving body that hits it, but not its own colliders leaving the world.
// Box2D moves a body at most 2 units per step (100 units/s at the 0.02 s
// step, more with sub-steps, below).
//
// Fast bodies. By default Box2D's continuous collision stops a moving body
// at the first static shape it would pass within a step (a bullet also at
// moving ones). That pass rescans every contact at every impact, so with
// many fast bodies it grows with their square. With continuousCollision off
// and maxStepTravel set, a fixed step is cut instead into as many equal
// sub-steps as the fastest awake body needs to move at most maxStepTravel in
// each (at most kMaxSubSteps): below the radius of the smallest fast circle
// its centre never gets inside what it hits, at a cost that grows with the
// bodies alone. Forces added for the step act over the whole of it; contact
// reports of all its sub-steps are delivered after the last.
//
// Ball layers. Box2D's broad phase meets every pair of shapes whose boxes
// overlap before the layers are asked, so a crowd of balls on a layer that
// ignores itself still costs per ball in proportion to the crowd. With
// ballLayerSize set, a body whose colliders' layers ignore the layers of
// every collider that was ever on a body goes into one of several Box2D
// worlds, at most ballLayerSize bodies in each; every static collider stands
// in each of them. Contacts, reports and ray casts are as in one world (a
// ray cast hits each static collider once); the reports of one step come
// layer by layer. A body that may touch another body later (its layers, the
// matrix or the other bodies changed) goes back to the first world at the
// next step: its contacts end and begin again there.
//
// Colliders. Their world size follows the object's world scale (a circle's
// radius by the larger of |x| and |y| scale); a collider scaled to nothing
// has no shape. A polygon may be concave: it is cut into triangles.
// Bounciness and friction mix as Box2D mixes them (the larger bounciness,
// the geometric mean of frictions).
//
// Layers. A collider is on its object's layer (0..31). Two colliders touch
// unless the collision matrix ignores their layer pair.
//
// Contact reports. Contacts that begin or end during a step are reported
// right after it, to the components of each collider's object (and of the
// body's object when the collider sits on a child of it), in this order:
// solid contacts begun (OnCollisionEnter2D), triggers entered
// (OnTriggerEnter2D), solid contacts ended (OnCollisionExit2D), triggers left
// (OnTriggerExit2D); within each kind in the order Box2D met them, and for
// one pair the collider that entered the world first hears first. Only
// active and enabled components hear reports. Handlers may change anything
// (disable colliders, sleep bodies, show, hide or destroy objects): the
// world is never changed while Box2D is inside its step. A contact that
// began is not reported, and neither is its end, when either collider has
// left the world before its report is due (an earlier handler hid it, say).
// A contact that ends because a collider left the world (hidden, disabled,
// destroyed, reshaped) is reported with that step's reports, or after the
// next step when it happened between steps, unless one of the two colliders
// no longer exists by then.
//
// Ray casts. Hits give point, normal, distance, the fraction of the given
// distance and the collider. A ray that starts inside a collider or on its
// surface (within 0.005 units) hits it at distance 0, with the normal against
// the ray. Trigger colliders are hit unless queriesHitTriggers is off. An
// infinite distance reaches 10000 units; a zero direction hits nothing.
//
// Settings file (assets/physics.json; every key optional, unknown keys are
// errors):
//   {"gravity": [0, -9.81],
//    "ignoreLayerPairs": [[8, 8], [8, 12]],   // these layer pairs never touch
//    "queriesHitTriggers": true,
//    "continuousCollision": true,
//    "maxStepTravel": 0,
//    "ballLayerSize": 0}
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/component_registry.h"
#include "platform/engine.h"
#include "platform/math.h"

namespace pf {

class Rigidbody2D;
class Collider2D;

namespace physics_detail {
struct BodyState;
struct ColliderState;
class World;
void DestroyState(BodyState* state);
void DestroyState(ColliderState* state);

// A component's link into the world. A copy starts unlinked, so a template
// copy never shares the original's Box2D objects and makes its own when it
// wakes.
template <class State>
class RuntimeState {
 public:
  RuntimeState() = default;
  RuntimeState(const RuntimeState&) {}
  RuntimeState& operator=(const RuntimeState&) = delete;
  ~RuntimeState() {
    if (state_) DestroyState(state_);
  }
  State* get() const { return state_; }
  void reset(State* state) {
    if (state_) DestroyState(state_);
    state_ = state;
  }

 private:
  State* state_ = nullptr;
};
}  // namespace physics_detail

constexpr std::uint32_t kAllLayers = 0xffffffffu;
constexpr int kMaxSubSteps = 16;
constexpr int kLayerCount = 32;
constexpr int kMaxBallLayerSize = 1000000;

struct PhysicsSettings {
  Vec2 gravity{0, -9.81f};
  // Ray casts hit trigger colliders.
  bool queriesHitTriggers = true;
  // Bit b of ignoredLayers[a]: layers a and b never touch (kept symmetric).
  std::array<std::uint32_t, kLayerCount> ignoredLayers{};
  // Box2D's continuous collision (see "Fast bodies" above).
  bool continuousCollision = true;
  // Units a body may move in one sub-step; 0: one step, no sub-steps.
  float maxStepTravel = 0;
  // Bodies that touch no body at all go in ball layers of at most this many
  // (see "Ball layers" above); 0: every body in one Box2D world.
  int ballLayerSize = 0;

  // Layers outside 0..31 are logged and change nothing.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
};

// The settings in a settings file; nullopt and an error line naming the file
// when it cannot be read.
std::optional<PhysicsSettings> ParsePhysicsSettings(const nlohmann::json& json,
                                                    std::string_view fileName);
constexpr std::string_view kPhysicsSettingsResource = "physics";
std::optional<PhysicsSettings> LoadPhysicsSettings(
    std::string_view resourceName = kPhysicsSettingsResource);

// --- contacts and hits ---

// One side's view of a solid contact.
struct Collision2D {
  Collider2D* collider = nullptr;       // the other collider
  Collider2D* otherCollider = nullptr;  // this side's own collider
  GameObject* gameObject = nullptr;     // the other collider's object
  Rigidbody2D* rigidbody = nullptr;     // the other collider's body, if any
  std::vector<Vec2> contacts;           // world points, 1 or 2
  Vec2 normal;                          // unit, from the other collider towards this one
  Vec2 relativeVelocity;                // the other's velocity minus this one's, before the hit
};

struct RaycastHit2D {
  Vec2 point;
  Vec2 normal;
  float distance = 0;
  float fraction = 0;  // distance / the distance the ray was cast for
  Collider2D* collider = nullptr;
};

// --- components ---

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

namespace fields {
// Scene files name the body type "dynamic", "kinematic" or "static" (or 0, 1, 2).
template <>
void Load<RigidbodyType2D>(RigidbodyType2D& out, const nlohmann::json& j, FieldContext& ctx);
}  // namespace fields

class Rigidbody2D : public ComponentOf<Rigidbody2D> {
 public:
  // Settings; changes made from code take effect at the next step.
  RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
  float mass = 1;
  float gravityScale = 1;
  float linearDrag = 0;
  bool fixedRotation = false;
  bool bullet = false;  // continuous collision against moving bodies too, while it is on

  template <class F>
  static void Fields(F& f) {
    f.Field("bodyType", &Rigidbody2D::bodyType);
    f.Field("mass", &Rigidbody2D::mass);
    f.Field("gravityScale", &Rigidbody2D::gravityScale);
    f.Field("linearDrag", &Rigidbody2D::linearDrag);
    f.Field("fixedRotation", &Rigidbody2D::fixedRotation);
    f.Field("bullet", &Rigidbody2D::bullet);
  }

  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D&) = default;
  ~Rigidbody2D() override;

  // In the world now.
  bool simulated() const;
  Vec2 velocity() const;
  // Wakes the body unless the velocity is zero; static bodies ignore it.
  void SetVelocity(Vec2 velocity);
  // Dynamic bodies only; wakes the body. A body out of the world ignores it.
  void AddForce(Vec2 force);
  // Clears the velocity and keeps the body still until something wakes it.
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;
  // Where to draw the object: between the last two step positions by
  // FixedStepInterpolation(); the object's position when code moved it since
  // the last step or the body is not moving in the world.
  Vec3 interpolatedPosition() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class physics_detail::World;
  physics_detail::RuntimeState<physics_detail::BodyState> state_;
};

enum class ColliderShape2D { Circle, Box, Polygon };

class Collider2D : public Component {
 public:
  Vec2 offset;  // in the object's own units
  bool isTrigger = false;
  float bounciness = 0;
  float friction = 0.4f;

  template <class F>
  static void Fields(F& f) {
    f.Field("offset", &Collider2D::offset);
    f.Field("isTrigger", &Collider2D::isTrigger);
    f.Field("bounciness", &Collider2D::bounciness);
    f.Field("friction", &Collider2D::friction);
  }

  ~Collider2D() override;
  ColliderShape2D shape() const { return shape_; }
  // The body this collider moves with; nullptr for a static collider or one
  // out of the world.
  Rigidbody2D* attachedRigidbody() const;
  // Its shape is in the world now.
  bool simulated() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit Collider2D(ColliderShape2D shape) : shape_(shape) {}
  Collider2D(const Collider2D&) = default;

 private:
  friend class physics_detail::World;
  ColliderShape2D shape_;
  physics_detail::RuntimeState<physics_detail::ColliderState> state_;
};

class CircleCollider2D : public ComponentOf<CircleCollider2D, Collider2D> {
 public:
  float radius = 0.5f;
  template <class F>
  static void Fields(F& f) {
    Collider2D::Fields(f);
    f.Field("radius", &CircleCollider2D::radius);
  }
  CircleCollider2D() : ComponentOf(ColliderShape2D::Circle) {}
};

class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider2D> {
 public:
  Vec2 size{1, 1};
  template <class F>
  static void Fields(F& f) {
    Collider2D::Fields(f);
    f.Field("size", &BoxCollider2D::size);
  }
  BoxCollider2D() : ComponentOf(ColliderShape2D::Box) {}
};

// A closed outline in the object's own units; fewer than 3 points is no shape.
class PolygonCollider2D : public ComponentOf<PolygonCollider2D, Collider2D> {
 public:
  std::vector<Vec2> points;
  template <class F>
  static void Fields(F& f) {
    Collider2D::Fields(f);
    f.Field("points", &PolygonCollider2D::points);
  }
  PolygonCollider2D() : ComponentOf(ColliderShape2D::Polygon) {}
};

// --- the world ---

class PhysicsSystem : public EngineSystem {
 public:
  // With the settings file when the asset root holds one (errors in it are
  // logged and leave the defaults), else the defaults.
  PhysicsSystem();
  explicit PhysicsSystem(const PhysicsSettings& settings);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  void FixedStep(float dt) override;

  std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction,
                                      float distance = std::numeric_limits<float>::infinity(),
                                      std::uint32_t layerMask = kAllLayers);
  // Every collider on the way, nearest first (one hit per collider).
  std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                       float distance = std::numeric_limits<float>::infinity(),
                                       std::uint32_t layerMask = kAllLayers);

  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  void SetGravity(Vec2 gravity);
  Vec2 gravity() const;
  void SetQueriesHitTriggers(bool hit);
  bool queriesHitTriggers() const;

 private:
  friend class physics_detail::World;  // components reach their world through it
  physics_detail::World& world() { return *world_; }
  std::unique_ptr<physics_detail::World> world_;
};

// The engine's physics system, for code that has no pointer to it. Without
// an engine or a physics system, one error line, and queries find nothing.
class Physics2D {
 public:
  static std::optional<RaycastHit2D> Raycast(
      Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
      std::uint32_t layerMask = kAllLayers);
  static std::vector<RaycastHit2D> RaycastAll(
      Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
      std::uint32_t layerMask = kAllLayers);
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  static void SetGravity(Vec2 gravity);
  static Vec2 gravity();
};

// For the renderer: the interpolated position of the object's own body, or
// nothing when the object carries no Rigidbody2D.
std::optional<Vec3> InterpolatedBodyPosition(const GameObject& object);

}  // namespace pf
