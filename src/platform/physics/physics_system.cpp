/*
 * Gives game code two ways to one physics World. PhysicsSystem owns the world and forwards to it;
 * the static Physics2D calls look up the current engine's PhysicsSystem through TheSystem and
 * forward to that. Changes go through the world's own methods, while getters read its settings.
 * When there is no system, static queries find nothing, setters do nothing and gravity reads as
 * the default.
 */
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/physics/world.h"
#include "platform/resources.h"

namespace pf {
namespace {

PhysicsSettings GameSettings() {
  // Having no settings file is a normal case and gives the defaults. A file that fails to parse
  // gives them too, never a half-read mix.
  if (!ResolveResource(kPhysicsSettingsResource, {".json"})) return {};
  return LoadPhysicsSettings(kPhysicsSettingsResource).value_or(PhysicsSettings{});
}

}  // namespace

PhysicsSystem::PhysicsSystem() : PhysicsSystem(GameSettings()) {}

PhysicsSystem::PhysicsSystem(const PhysicsSettings& settings)
    : world_(std::make_unique<physics_detail::World>(settings)) {}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::FixedStep(float dt) { world_->FixedStep(dt); }

std::optional<RaycastHit2D> PhysicsSystem::Raycast(Vec2 origin, Vec2 direction, float distance,
                                                   std::uint32_t layerMask) {
  return world_->Raycast(origin, direction, distance, layerMask);
}

std::vector<RaycastHit2D> PhysicsSystem::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                    std::uint32_t layerMask) {
  return world_->RaycastAll(origin, direction, distance, layerMask);
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
  world_->IgnoreLayerCollision(a, b, ignore);
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const {
  return world_->settings().GetIgnoreLayerCollision(a, b);
}

void PhysicsSystem::SetGravity(Vec2 gravity) { world_->SetGravity(gravity); }
Vec2 PhysicsSystem::gravity() const { return world_->settings().gravity; }
void PhysicsSystem::SetQueriesHitTriggers(bool hit) { world_->SetQueriesHitTriggers(hit); }
bool PhysicsSystem::queriesHitTriggers() const { return world_->settings().queriesHitTriggers; }

namespace {

PhysicsSystem* TheSystem() {
  // Exists() is asked first, so Current() is called only when there is an engine.
  PhysicsSystem* system = Engine::Exists() ? Engine::Current().system<PhysicsSystem>() : nullptr;
  // Set once for the whole process: a system that appears and goes away again later causes no
  // second message.
  static bool reported = false;  // a query every frame would flood the log
  if (!system && !reported) {
    LogError("physics used without an engine that has a physics system");
    reported = true;
  }
  return system;
}

}  // namespace

std::optional<RaycastHit2D> Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance,
                                               std::uint32_t layerMask) {
  PhysicsSystem* system = TheSystem();
  if (!system) return std::nullopt;
  return system->Raycast(origin, direction, distance, layerMask);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                std::uint32_t layerMask) {
  PhysicsSystem* system = TheSystem();
  if (!system) return {};
  return system->RaycastAll(origin, direction, distance, layerMask);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (PhysicsSystem* system = TheSystem()) system->IgnoreLayerCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  PhysicsSystem* system = TheSystem();
  // Without a system no pair counts as ignored.
  return system && system->GetIgnoreLayerCollision(a, b);
}

void Physics2D::SetGravity(Vec2 gravity) {
  if (PhysicsSystem* system = TheSystem()) system->SetGravity(gravity);
}

Vec2 Physics2D::gravity() {
  PhysicsSystem* system = TheSystem();
  // The same default a system starts with when the game has no settings file.
  return system ? system->gravity() : PhysicsSettings{}.gravity;
}

}  // namespace pf
