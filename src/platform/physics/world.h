#pragma once
// The Box2D world behind PhysicsSystem and the bookkeeping that keeps it in
// step with the scene: which components are in it, on which bodies, and what
// code changed since the last step.
#include <box2d/box2d.h>

#include <memory>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

#include "platform/physics.h"
#include "platform/physics/affine.h"
#include "platform/physics/collider_shapes.h"
#include "platform/physics/contact_reports.h"
#include "platform/physics/states.h"

namespace pf::physics_detail {

class World {
 public:
  explicit World(const PhysicsSettings& settings);
  // Unlinks every component still linked; they stay out of any world.
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of the engine's physics system, if both exist.
  static World* Current();

  // --- the components' lifecycle ---
  void EnableBody(Rigidbody2D& rb);
  void DisableBody(Rigidbody2D& rb);
  void DestroyBody(Rigidbody2D& rb);
  void EnableCollider(Collider2D& c);
  void DisableCollider(Collider2D& c);
  void ForgetCollider(Collider2D& c);

  // --- the step: sync, step, write back, report ---
  void FixedStep(float dt);
  // Steps taken so far.
  std::uint64_t stepCount() const { return stepCount_; }

  // --- queries (physics_queries.cpp) ---
  std::optional<RaycastHit2D> Raycast(Vec2 origin, Vec2 direction, float distance,
                                      std::uint32_t layerMask);
  std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                       std::uint32_t layerMask);

  // --- settings ---
  const PhysicsSettings& settings() const { return settings_; }
  void IgnoreLayerCollision(int a, int b, bool ignore);
  void SetGravity(Vec2 gravity);
  void SetQueriesHitTriggers(bool hit) { settings_.queriesHitTriggers = hit; }

  static BodyState* StateOf(const Rigidbody2D& rb) { return rb.state_.get(); }
  static ColliderState* StateOf(const Collider2D& c) { return c.state_.get(); }

 private:
  // Layers decide which fixtures touch; Box2D's own 16 filter bits are too few.
  class LayerFilter : public b2ContactFilter {
   public:
    explicit LayerFilter(const PhysicsSettings& settings) : settings_(settings) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

   private:
    const PhysicsSettings& settings_;
  };

  // Takes in everything code changed since the last sync.
  void Sync();
  // Sub-steps of this step by the settings and the fastest awake body.
  int SubStepsFor(float dt) const;
  void AdoptScene();
  void ResolvePending();
  void RefilterAll();
  // During a sync: the object, or one above it, moved, was reparented or
  // re-layered since the last sync; else the poses taken then still hold.
  bool Moved(const GameObject& object) const;
  // The same for the objects from `object` up to `ancestor`, and true when
  // `ancestor` is no longer above it.
  bool MovedUnder(const GameObject& object, const GameObject& ancestor) const;
  void SyncBody(Rigidbody2D& rb);
  void SyncBodySettings(Rigidbody2D& rb, BodyState& st);
  // bodyPose: nullptr when the body's object has not moved.
  void SyncAttached(Collider2D& c, Rigidbody2D& rb, const WorldPose* bodyPose);
  // reparented: some object was moved under another since the last sync.
  void SyncStatic(Collider2D& c, bool reparented);
  // New fixtures for a collider whose shape or place on its body changed.
  void Reshape(Collider2D& c, ColliderState& st, Rigidbody2D& rb, const Affine2& toBody);
  void RebuildStatic(Collider2D& c, ColliderState& st, const Affine2& toBody);
  void SyncLayer(Collider2D& c, ColliderState& st);
  void UpdateMass(Rigidbody2D& rb, BodyState& st);
  void WriteBack();

  // --- ball layers ---
  // The ball layer a body joins: 0 unless it touches no body at all.
  std::size_t LayerFor(const Rigidbody2D& rb);
  b2World& MakeLayer();
  // The collision layers of the colliders a body carries, or is about to.
  std::uint32_t CarriedLayers(const Rigidbody2D& rb) const;
  // Colliders on these layers touch no collider that was ever on a body.
  bool TouchesNoBody(std::uint32_t layers) const;
  void NoteBodyLayer(int layer);
  // Sends back to layer 0 every body that may now touch another.
  void GatherTouchingBodies();
  // A body inside another body's subtree, or holding one in its own.
  static bool RidesOnAnotherBody(const Rigidbody2D& rb);
  void FindNestedBodies();
  void Teleport(BodyState& st, const GameObject& object, const WorldPose& pose);

  // --- where colliders sit ---
  static Rigidbody2D* NearestBody(const Collider2D& c);
  void AttachToBody(Collider2D& c, Rigidbody2D& rb);
  void AttachStatic(Collider2D& c);
  void Unlink(Collider2D& c);
  void MakePending(Collider2D& c);
  void ClaimColliders(Rigidbody2D& rb);
  // The collider object's units in the body's frame; nullopt when the body's
  // object is no longer above the collider's.
  std::optional<Affine2> ToBodyFrame(const Collider2D& c, const Rigidbody2D& rb,
                                     const WorldPose& bodyPose) const;
  // The collider's fixtures on each of bodies (its body, or its static body in each layer).
  void BuildFixtures(Collider2D& c, ColliderState& st, std::span<b2Body* const> bodies,
                     const Affine2& toBody);
  void AddFixtures(const Collider2D& c, ColliderState& st, b2Body& body,
                   const ColliderShapes& shapes);
  void DestroyFixtures(ColliderState& st);

  PhysicsSettings settings_;
  LayerFilter filter_{settings_};
  ContactReports reports_;
  // The Box2D worlds. Layer 0 holds every body that may touch another body;
  // bodies that touch none (the balls of a volley) fill the other layers, at
  // most settings_.ballLayerSize in each, so that no broad phase holds more
  // of them than that and the cost per ball stays flat however many fly.
  // Every static collider stands in every layer.
  std::vector<std::unique_ptr<b2World>> layers_;
  std::vector<std::size_t> layerBodies_;  // bodies in each layer
  // Collision layers of colliders that were ever on a body.
  std::uint32_t bodyLayers_ = 0;
  bool regather_ = false;  // bodyLayers_ or the collision matrix changed
  PoseCache poses_;
  std::uint64_t stepCount_ = 0;
  // GameObject's versions as of the last sync (written-back moves included).
  std::uint64_t syncedTransforms_ = 0;
  std::uint64_t syncedParents_ = 0;
  // Set for the sync under way: what moved after movedSince_ has moved.
  std::uint64_t movedSince_ = 0;
  bool anyMoved_ = true;
  // Once bodies ride on bodies, every sync reads every pose again.
  bool nestedBodies_ = false;
  bool adopted_ = false;
  bool refilter_ = false;
  bool relinked_ = false;             // a sync sent colliders back to pending
  std::vector<Rigidbody2D*> bodies_;  // simulated
  std::vector<Collider2D*> statics_;
  std::vector<Collider2D*> pending_;
  std::vector<Collider2D*> resolving_;
  LiveColliders colliders_;                  // every collider this world knows
  std::unordered_set<Rigidbody2D*> owners_;  // every Rigidbody2D with a Box2D body here
};

}  // namespace pf::physics_detail
