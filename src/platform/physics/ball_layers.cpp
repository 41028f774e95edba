// Ball layers: Box2D's broad phase pairs every moving shape with every shape
// its box overlaps, and only then asks the layer filter. A crowd of balls
// that never touch one another would still meet one another there, at a cost
// per ball that grows with the crowd; spread over worlds of a bounded size
// they never meet at all.
#include <box2d/box2d.h>

#include "platform/physics/world.h"

namespace pf::physics_detail {

std::size_t World::LayerFor(const Rigidbody2D& rb) {
  if (settings_.ballLayerSize <= 0 || !TouchesNoBody(CarriedLayers(rb))) return 0;
  const auto size = static_cast<std::size_t>(settings_.ballLayerSize);
  for (std::size_t i = 1; i < layers_.size(); ++i)
    if (layerBodies_[i] < size) return i;
  MakeLayer();
  return layers_.size() - 1;
}

b2World& World::MakeLayer() {
  b2World& world = *layers_.emplace_back(
      std::make_unique<b2World>(b2Vec2(settings_.gravity.x, settings_.gravity.y)));
  layerBodies_.push_back(0);
  world.SetContactFilter(&filter_);
  world.SetContactListener(&reports_);
  world.SetContinuousPhysics(settings_.continuousCollision);
  for (Collider2D* c : statics_) {
    ColliderState& st = *StateOf(*c);
    const b2Body& first = *st.staticBodies.front();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = first.GetPosition();
    def.angle = first.GetAngle();
    b2Body* body = world.CreateBody(&def);
    st.staticBodies.push_back(body);
    // From the shape as built: a change since is rebuilt in every layer at the next sync.
    AddFixtures(*c, st, *body, BuildShapes(*c, st.built.toBody));
  }
  return world;
}

std::uint32_t World::CarriedLayers(const Rigidbody2D& rb) const {
  std::uint32_t layers = 0;
  for (const Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>())
    if (NearestBody(*c) == &rb) layers |= 1u << c->gameObject().layer();
  return layers;
}

bool World::TouchesNoBody(std::uint32_t layers) const {
  const std::uint32_t others = bodyLayers_ | layers;
  for (int layer = 0; layer < kLayerCount; ++layer)
    if (((layers >> layer) & 1u) && (settings_.ignoredLayers[layer] & others) != others)
      return false;
  return true;
}

void World::NoteBodyLayer(int layer) {
  const std::uint32_t bit = 1u << layer;
  if (bodyLayers_ & bit) return;
  bodyLayers_ |= bit;
  regather_ = true;  // balls that touched no body may touch one on this layer
}

void World::GatherTouchingBodies() {
  regather_ = false;
  if (layers_.size() == 1) return;
  std::vector<Rigidbody2D*> touching;
  for (Rigidbody2D* rb : bodies_) {
    const BodyState& st = *StateOf(*rb);
    if (st.ballLayer == 0) continue;
    std::uint32_t layers = 0;
    for (const Collider2D* c : st.colliders) layers |= 1u << StateOf(*c)->layer;
    if (!TouchesNoBody(layers)) touching.push_back(rb);
  }
  // Out of its layer and in again: it keeps its motion and joins layer 0.
  for (Rigidbody2D* rb : touching) {
    DisableBody(*rb);
    EnableBody(*rb);
  }
}

}  // namespace pf::physics_detail
