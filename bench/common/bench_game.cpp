/*
 * Runs a callback inside a complete game built on a temporary preference folder, and helps a
 * benchmark mirror that game in bare Box2D. The game is loaded, restarted and left to settle
 * before the callback sees it, then torn down in a fixed order. For the mirror, a BareShape turns
 * a collider into a Box2D shape, FixtureOf wraps it in a fixture definition, and SubSteps tells
 * how finely to cut a fixed step.
 */
#include "common/bench_game.h"

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/single.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/native_bridge.h"
#include "platform/prefab.h"
#include "platform/prefs.h"
#include "play/controller_game_main.h"

namespace bench {
namespace {

constexpr int kSettleFrames = 120;
constexpr double kFrame = 1.0 / 60;

}  // namespace

bool WithFreshGame(const pf::PhysicsSettings& settings,
                   const std::function<bool(pf::Engine&, pf::PhysicsSystem&)>& play) {
  // mkdtemp replaces the six X's in place, so it needs a writable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "bv_bench_XXXXXX").string();
  const std::filesystem::path data = mkdtemp(pattern.data());
  bool ok = false;
  {
    // Declared outside the engine's block, so the engine is destroyed while the store is still
    // installed; the store is then uninstalled, freed, and its folder removed last.
    std::unique_ptr<pf::PrefStore> store = pf::PrefStore::Open(data);
    pf::InstallPrefs(store.get());
    {
      pf::Engine engine;
      engine.AddSystem(std::make_unique<pf::InputSystem>());
      engine.AddSystem(std::make_unique<pf::NativeMessageSystem>());
      auto* physics = engine.AddSystem(std::make_unique<pf::PhysicsSystem>(settings));
      engine.AddSystem(std::make_unique<pf::AudioSystem>(pf::AudioSystem::Options{true}));
      // When the scene does not load, play is never called and the result stays false, but the
      // cleanup below still runs.
      if (pf::LoadSceneFile("Scenes/Game", engine.scene())) {
        engine.Step(kFrame);  // start-up
        Single<ControllerGameMain>::Instance()->ReGame();
        for (int i = 0; i < kSettleFrames; ++i) engine.Step(kFrame);
        ok = play(engine, *physics);
      }
    }
    // The controllers went with the engine: a next fresh game in this
    // process looks for its own instead of taking the game as quit.
    ResetAllSinglesForTests();
    pf::InstallPrefs(nullptr);
  }
  std::filesystem::remove_all(data);
  return ok;
}

BareShape::BareShape(const pf::Collider2D& collider, b2Vec2 origin) {
  const pf::GameObject& object = collider.gameObject();
  auto local = [&](pf::Vec2 p) {
    // Only the origin's position is taken off, so points keep world axes; with an origin of (0, 0)
    // they are plain world coordinates.
    const pf::Vec3 w = object.TransformPoint({p.x, p.y, 0});
    return b2Vec2(w.x - origin.x, w.y - origin.y);
  };
  if (auto* c = dynamic_cast<const pf::CircleCollider2D*>(&collider)) {
    const pf::Vec3 scale = object.lossyScale();
    circle_.m_p = local(c->offset);
    // The larger axis scale wins: radius 0.5 under scale (2, -3) becomes 1.5.
    circle_.m_radius = c->radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    shape_ = &circle_;
  } else if (auto* b = dynamic_cast<const pf::BoxCollider2D*>(&collider)) {
    const pf::Vec2 h = b->size / 2;
    b2Vec2 corners[4] = {
        local(b->offset + pf::Vec2{-h.x, -h.y}), local(b->offset + pf::Vec2{h.x, -h.y}),
        local(b->offset + pf::Vec2{h.x, h.y}), local(b->offset + pf::Vec2{-h.x, h.y})};
    polygon_.Set(corners, 4);
    shape_ = &polygon_;
  } else if (auto* poly = dynamic_cast<const pf::PolygonCollider2D*>(&collider)) {
    std::vector<b2Vec2> points;
    for (pf::Vec2 p : poly->points) points.push_back(local(p + poly->offset));
    // Box2D polygons hold at most 8 vertices, so later points are dropped.
    polygon_.Set(points.data(), static_cast<int>(std::min<std::size_t>(points.size(), 8)));
    shape_ = &polygon_;
  }
}

int SubSteps(const b2World& world, const pf::PhysicsSettings& settings, float dt) {
  if (settings.continuousCollision || settings.maxStepTravel <= 0) return 1;
  float fastest = 0;
  const float gravity = world.GetGravity().Length();
  for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
    if (b->GetType() == b2_staticBody || !b->IsAwake() || !b->IsEnabled()) continue;
    // Adds the most speed gravity could give in this step, whatever its direction.
    fastest = std::max(
        fastest, b->GetLinearVelocity().Length() + gravity * std::abs(b->GetGravityScale()) * dt);
  }
  // At speed 30, dt 0.02 and a travel limit of 0.25, 0.6 / 0.25 = 2.4 rounds up to 3. With nothing
  // moving the 0 is raised to 1.
  const float steps = std::ceil(fastest * dt / settings.maxStepTravel);
  return static_cast<int>(std::clamp(steps, 1.0f, static_cast<float>(pf::kMaxSubSteps)));
}

b2FixtureDef FixtureOf(const pf::Collider2D& collider, const BareShape& shape, b2Filter filter,
                       float density) {
  b2FixtureDef def;
  // Points into the BareShape, which must outlive the definition's use; CreateFixture makes its
  // own copy.
  def.shape = shape.get();
  def.isSensor = collider.isTrigger;
  def.restitution = collider.bounciness;
  def.friction = collider.friction;
  def.density = density;
  def.filter = filter;
  return def;
}

}  // namespace bench
