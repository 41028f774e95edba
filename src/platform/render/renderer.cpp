/*
 * Finds where a renderer is drawn: its object's position, shifted by the gap between the drawn and
 * the actual place of the nearest Rigidbody2D holder, the object itself or an ancestor.
 */
#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace pf {

const GameObject* Renderer::FindBodyHolder() const {
  // The result, null included, is kept until the lookup version changes, which spares the walk up
  // the parents.
  if (bodyHolder_.lookup != Scene::lookupVersion()) {
    bodyHolder_.object = nullptr;
    for (const GameObject* o = &gameObject(); o && !bodyHolder_.object; o = o->parent())
      if (o->GetComponent<Rigidbody2D>()) bodyHolder_.object = o;
    bodyHolder_.lookup = Scene::lookupVersion();
  }
  return bodyHolder_.object;
}

// A holder at x = 10 drawn at 9.5 moves a child at 12 to 11.5.
Vec3 Renderer::DrawPosition() const {
  const GameObject& self = gameObject();
  // A child of a body moves with the body's drawn place.
  if (const GameObject* holder = FindBodyHolder())
    if (auto drawn = InterpolatedBodyPosition(*holder))
      return self.position() + (*drawn - holder->position());
  return self.position();
}

}  // namespace pf
