/*
 * Sets the velocity of the Rigidbody2D on the same object once, at Start; without such a body it
 * does nothing.
 */
#include "diag/nudge.h"

#include "platform/component_registry.h"
#include "platform/game_object.h"
#include "platform/physics.h"

void Nudge::Start() {
  if (auto* body = gameObject().GetComponent<pf::Rigidbody2D>()) body->SetVelocity(velocity);
}

PF_REGISTER_COMPONENT(Nudge)
