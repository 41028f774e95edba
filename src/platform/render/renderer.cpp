#include "platform/game_object.h"
#include "platform/render.h"

namespace pf {
namespace {

std::function<std::optional<Vec3>(const GameObject&)>& PositionProvider() {
  static std::function<std::optional<Vec3>(const GameObject&)> provider;
  return provider;
}

}  // namespace

void SetDrawPositionProvider(std::function<std::optional<Vec3>(const GameObject&)> provider) {
  PositionProvider() = std::move(provider);
}

Vec3 Renderer::DrawPosition() const {
  const GameObject& self = gameObject();
  if (!PositionProvider()) return self.position();
  // A child of a body moves with the body's drawn place.
  for (const GameObject* o = &self; o; o = o->parent())
    if (auto drawn = PositionProvider()(*o)) return self.position() + (*drawn - o->position());
  return self.position();
}

}  // namespace pf
