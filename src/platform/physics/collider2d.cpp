/*
 * Passes a collider's enabling, disabling and destruction on to a physics World, and answers two
 * questions from its ColliderState. Without a state or a world, disabling and destruction do
 * nothing.
 */
#include "platform/component_registry.h"
#include "platform/physics.h"
#include "platform/physics/world.h"

namespace pf {

using physics_detail::ColliderLink;
using physics_detail::ColliderState;
using physics_detail::World;

Collider2D::~Collider2D() {
  if (ColliderState* st = state_.get(); st && st->world) st->world->ForgetCollider(*this);
}

void Collider2D::OnEnable() {
  ColliderState* st = state_.get();
  // A collider that already has a world is enabled there, even if another is current by now;
  // otherwise World::Current() decides.
  World* world = st && st->world ? st->world : World::Current();
  if (world) world->EnableCollider(*this);
}

void Collider2D::OnDisable() {
  if (ColliderState* st = state_.get(); st && st->world) st->world->DisableCollider(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  const ColliderState* st = state_.get();
  return st && st->link == ColliderLink::Attached ? st->body : nullptr;
}

bool Collider2D::simulated() const {
  const ColliderState* st = state_.get();
  return st && (st->link == ColliderLink::Attached || st->link == ColliderLink::Static);
}

PF_REGISTER_COMPONENT(CircleCollider2D)
PF_REGISTER_COMPONENT(BoxCollider2D)
PF_REGISTER_COMPONENT(PolygonCollider2D)

}  // namespace pf
