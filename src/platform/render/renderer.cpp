#include "platform/game_object.h"
#include "platform/physics.h"
#include "platform/render.h"

namespace pf {

Vec3 Renderer::DrawPosition() const {
  const GameObject& self = gameObject();
  // A child of a body moves with the body's drawn place.
  for (const GameObject* o = &self; o; o = o->parent())
    if (auto drawn = InterpolatedBodyPosition(*o))
      return self.position() + (*drawn - o->position());
  return self.position();
}

}  // namespace pf
