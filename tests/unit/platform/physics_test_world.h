#pragma once
// A small physics world for the physics tests: an engine with a physics
// system, helpers that build bodies and walls, and a recorder of contact
// reports.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/time.h"

namespace physics_test {

// Writes every contact report it hears into a journal shared by all
// recorders: "<object>:<report>:<other object>". A handler may act on reports.
class ContactRecorder : public pf::ComponentOf<ContactRecorder> {
 public:
  static std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
  }
  std::function<void(const pf::Collision2D&)> onCollisionEnter;
  std::function<void(pf::Collider2D&)> onTriggerEnter;
  std::vector<pf::Collision2D> enters;

  void OnCollisionEnter2D(const pf::Collision2D& c) override {
    enters.push_back(c);
    Log("CollisionEnter", c.collider->gameObject());
    if (onCollisionEnter) onCollisionEnter(c);
  }
  void OnCollisionExit2D(const pf::Collision2D& c) override {
    Log("CollisionExit", c.collider->gameObject());
  }
  void OnTriggerEnter2D(pf::Collider2D& other) override {
    Log("TriggerEnter", other.gameObject());
    if (onTriggerEnter) onTriggerEnter(other);
  }
  void OnTriggerExit2D(pf::Collider2D& other) override { Log("TriggerExit", other.gameObject()); }

 private:
  void Log(const char* what, const pf::GameObject& other) {
    Journal().push_back(gameObject().name() + ":" + what + ":" + other.name());
  }
};

class PhysicsWorld : public ::testing::Test {
 protected:
  PhysicsWorld() : PhysicsWorld(pf::PhysicsSettings{}) {}
  explicit PhysicsWorld(const pf::PhysicsSettings& settings)
      : physics(engine.AddSystem(std::make_unique<pf::PhysicsSystem>(settings))) {
    ContactRecorder::Journal().clear();
  }

  // One frame of exactly one fixed step.
  void Step(int steps = 1) {
    for (int i = 0; i < steps; ++i) engine.Step(pf::kFixedDeltaTime);
  }
  std::vector<std::string>& journal() { return ContactRecorder::Journal(); }

  // A dynamic ball that gravity does not pull unless asked.
  pf::GameObject* Ball(const std::string& name, pf::Vec2 at, float radius = 0.25f,
                       float gravityScale = 0, pf::GameObject* parent = nullptr) {
    pf::GameObject* o = scene.CreateObject(name, parent);
    o->SetPosition(pf::Vec3(at));
    auto* rb = o->AddComponent<pf::Rigidbody2D>();
    rb->gravityScale = gravityScale;
    auto* c = o->AddComponent<pf::CircleCollider2D>();
    c->radius = radius;
    c->friction = 0;
    return o;
  }
  // A static box.
  pf::GameObject* Wall(const std::string& name, pf::Vec2 center, pf::Vec2 size,
                       pf::GameObject* parent = nullptr) {
    pf::GameObject* o = scene.CreateObject(name, parent);
    o->SetPosition(pf::Vec3(center));
    o->AddComponent<pf::BoxCollider2D>()->size = size;
    return o;
  }
  static pf::Rigidbody2D& Body(pf::GameObject* o) { return *o->GetComponent<pf::Rigidbody2D>(); }
  static pf::Collider2D& Shape(pf::GameObject* o) { return *o->GetComponent<pf::Collider2D>(); }

  pf::Engine engine;
  pf::Scene& scene = engine.scene();
  pf::PhysicsSystem* physics;
};

}  // namespace physics_test
