/*
 * Moves an object back and forth between its local position at Awake and target, turning round
 * whenever Update finds it exactly at one end.
 */
#include "ui/view_move.h"

#include <cmath>

#include "platform/component_registry.h"
#include "platform/game_object.h"
#include "platform/time.h"

PF_REGISTER_COMPONENT(ViewMove)

pf::Vec3 MoveTowards(pf::Vec3 p, pf::Vec3 to, float maxStep) {
  pf::Vec3 d{to.x - p.x, to.y - p.y, to.z - p.z};
  float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // Returning the end point itself, not a computed one, is what lets Update's exact comparisons
  // succeed.
  if (distance <= maxStep || distance == 0) return to;
  float k = maxStep / distance;
  return {p.x + d.x * k, p.y + d.y * k, p.z + d.z * k};
}

void ViewMove::Awake() {
  start = gameObject().localPosition();
  moveto = start;
}

void ViewMove::Update() {
  pf::Vec3 here = gameObject().localPosition();
  if (here == target)
    moveto = start;
  else if (here == start)
    moveto = target;
  gameObject().SetLocalPosition(MoveTowards(here, moveto, speed * pf::DeltaTime()));
}
