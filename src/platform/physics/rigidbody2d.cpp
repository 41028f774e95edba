/*
 * Reads a body type from JSON and passes what is asked of a Rigidbody2D on to its Box2D body. That
 * body exists only while the component is simulated; at other times reads and writes go to the
 * held values in BodyState. World::EnableBody makes the next Box2D body from those values and
 * World::DisableBody fills them again, so motion outlives being hidden.
 */
#include <nlohmann/json.hpp>

#include "platform/component_registry.h"
#include "platform/physics.h"
#include "platform/physics/world.h"
#include "platform/time.h"

namespace pf {
namespace fields {

template <>
void Load<RigidbodyType2D>(RigidbodyType2D& out, const nlohmann::json& j, FieldContext& ctx) {
  if (j.is_string()) {
    const auto& name = j.get_ref<const std::string&>();
    if (name == "dynamic")
      out = RigidbodyType2D::Dynamic;
    else if (name == "kinematic")
      out = RigidbodyType2D::Kinematic;
    else if (name == "static")
      out = RigidbodyType2D::Static;
    else
      ctx.Fail("expected \"dynamic\", \"kinematic\" or \"static\"");
  } else if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() <= 2) {
    // Only 0, 1 and 2 get here; 3 or -1 fails below and leaves out as it was.
    out = static_cast<RigidbodyType2D>(j.get<int>());
  } else {
    ctx.Fail("expected \"dynamic\", \"kinematic\" or \"static\"");
  }
}

}  // namespace fields

using physics_detail::BodyState;
using physics_detail::World;

// A world destroyed first has set st->world to null, so neither order of destruction reaches a
// dead object.
Rigidbody2D::~Rigidbody2D() {
  if (BodyState* st = state_.get(); st && st->world) st->world->DestroyBody(*this);
}

// A body that has been in a world returns to that one. With no world yet nothing happens here, and
// World::AdoptScene enables it later.
void Rigidbody2D::OnEnable() {
  BodyState* st = state_.get();
  World* world = st && st->world ? st->world : World::Current();
  if (world) world->EnableBody(*this);
}

void Rigidbody2D::OnDisable() {
  if (BodyState* st = state_.get(); st && st->world) st->world->DisableBody(*this);
}

void Rigidbody2D::OnDestroy() {
  if (BodyState* st = state_.get(); st && st->world) st->world->DestroyBody(*this);
}

bool Rigidbody2D::simulated() const { return state_.get() && state_.get()->simulated; }

// Out of the world a body keeps its motion in its state, changed there the
// way Box2D would change it on the body.
namespace {
bool HeldStatic(const BodyState& st) { return st.applied.type == RigidbodyType2D::Static; }
}  // namespace

Vec2 Rigidbody2D::velocity() const {
  const BodyState* st = state_.get();
  if (!st) return {};
  b2Vec2 v = st->body ? st->body->GetLinearVelocity() : st->heldVelocity;
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
  BodyState* st = state_.get();
  if (!st) return;
  if (st->body) return st->body->SetLinearVelocity({velocity.x, velocity.y});
  // A body never in a world has no motion to keep.
  if (!st->world || HeldStatic(*st)) return;
  // As in Box2D, a velocity other than zero wakes the body and a zero one does not.
  if (velocity.x != 0 || velocity.y != 0) st->heldAsleep = false;
  st->heldVelocity = {velocity.x, velocity.y};
}

// Out of the world a force is dropped. In it the sum is also kept in pendingForce, for
// World::SubStepsFor to read and for EnableBody to apply again to a new Box2D body.
void Rigidbody2D::AddForce(Vec2 force) {
  BodyState* st = state_.get();
  if (!st || !st->simulated) return;
  st->body->ApplyForceToCenter({force.x, force.y}, true);
  // The first force after a step starts a new sum: (3,0) and (2,0) before the same step make
  // (5,0), and the next step's sum starts from zero.
  if (st->pendingForceStep != st->world->stepCount()) {
    st->pendingForce.SetZero();
    st->pendingForceStep = st->world->stepCount();
  }
  st->pendingForce += b2Vec2(force.x, force.y);
}

void Rigidbody2D::Sleep() {
  BodyState* st = state_.get();
  if (!st) {
    // Sleep before the first enable needs a state to remember it; EnableBody then makes the body
    // asleep.
    st = new BodyState;
    state_.reset(st);
  }
  st->pendingForce.SetZero();  // Box2D drops the forces of a body put to sleep
  if (st->body) return st->body->SetAwake(false);
  if (st->world && HeldStatic(*st)) return;
  st->heldAsleep = true;
  st->heldVelocity.SetZero();
  st->heldAngularVelocity = 0;
}

void Rigidbody2D::WakeUp() {
  BodyState* st = state_.get();
  if (!st) return;
  if (st->body) return st->body->SetAwake(true);
  if (st->world && HeldStatic(*st)) return;
  st->heldAsleep = false;
}

bool Rigidbody2D::IsSleeping() const {
  const BodyState* st = state_.get();
  if (!st) return false;
  return st->body ? !st->body->IsAwake() : st->heldAsleep;
}

Vec3 Rigidbody2D::interpolatedPosition() const {
  const BodyState* st = state_.get();
  const GameObject& object = gameObject();
  bool moving = st && st->simulated && st->applied.type != RigidbodyType2D::Static;
  // Code that moved the object since the last step wins over the body.
  if (!moving || object.localPosition() != st->objectLocal || object.parent() != st->objectParent)
    return object.position();
  // With previous x 2, current x 4 and t 0.25 the drawn x is 2.5. The z is the object's own, as
  // Box2D has none.
  float t = FixedStepInterpolation();
  b2Vec2 p = st->previous + t * (st->current - st->previous);
  return {p.x, p.y, object.position().z};
}

std::optional<Vec3> InterpolatedBodyPosition(const GameObject& object) {
  if (auto* rb = object.GetComponent<Rigidbody2D>()) return rb->interpolatedPosition();
  return std::nullopt;
}

PF_REGISTER_COMPONENT(Rigidbody2D)

}  // namespace pf
