/*
 * Keeps Box2D worlds, here called layers, in step with the scene's bodies and colliders. FixedStep
 * runs the cycle: Sync carries changes from the objects to Box2D, the layers step, WriteBack
 * carries the new poses to the objects, and the contact reports go out last. Enabled colliders
 * wait in pending_ until ResolvePending puts them on the nearest body above them or on static
 * bodies of their own. The state of each component stores its index in the list that holds it, so
 * each move between lists has to keep link and index right.
 */
#include "platform/physics/world.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/physics/collider_shapes.h"

namespace pf::physics_detail {
namespace {

// Both counts hold for each sub-step: 4 sub-steps run 32 velocity and 12 position iterations in a
// layer.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Box2D needs a positive mass for a dynamic body.
constexpr float kMinMass = 1e-4f;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

b2BodyType ToB2(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    case RigidbodyType2D::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

// Drag is clamped before it is compared, so a change from 0 to -1 counts as none. Mass stays as
// given and is clamped in UpdateMass.
BodySettings SettingsOf(const Rigidbody2D& rb) {
  return {rb.bodyType,      rb.mass,  rb.gravityScale, std::max(0.0f, rb.linearDrag),
          rb.fixedRotation, rb.bullet};
}

std::uint64_t NextSerial() {
  static std::uint64_t serial = 0;
  return ++serial;
}

// Box2D wakes a body whose touching contacts it destroys; a body put to sleep
// stays asleep when its colliders leave the world.
class KeepAsleep {
 public:
  // Whether the body sleeps is read here, so the guard has to be made before the first fixture is
  // destroyed, and the body has to outlive it.
  explicit KeepAsleep(b2Body& body)
      : body_(body), asleep_(body.GetType() != b2_staticBody && !body.IsAwake()) {}
  ~KeepAsleep() {
    if (asleep_) body_.SetAwake(false);
  }
  KeepAsleep(const KeepAsleep&) = delete;
  KeepAsleep& operator=(const KeepAsleep&) = delete;

 private:
  b2Body& body_;
  bool asleep_;
};

// Box2D looks for the new pairs of a refiltered fixture only after the next
// step; placing its body again makes it look at the start of that step.
void FindPairsAtNextStep(b2Fixture& fixture) {
  b2Body& body = *fixture.GetBody();
  body.SetTransform(body.GetPosition(), body.GetAngle());
}

// Removes list[index] by moving the last element into its place.
template <class T, class IndexOf>
void SwapRemove(std::vector<T*>& list, std::size_t index, IndexOf indexOf) {
  // The order of the list is lost: removing index 0 of [A, B, C] gives [C, B] with C's index now
  // 0. A loop that may remove its current element has to look at the same index again. Removing
  // the last element just writes it onto itself first.
  T* last = list.back();
  list[index] = last;
  indexOf(*last) = index;
  list.pop_back();
}

}  // namespace

ColliderState::ColliderState(Collider2D& o) : owner(&o), serial(NextSerial()) {}

void DestroyState(BodyState* state) { delete state; }
void DestroyState(ColliderState* state) { delete state; }

// Tests bit lb in the row of la: for layers 2 and 5 that is bit 5 of ignoredLayers[2]. Only one
// row is read, so the table has to be symmetric for the order of the fixtures not to matter.
bool World::LayerFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  int la = reinterpret_cast<const ColliderState*>(a->GetUserData().pointer)->layer;
  int lb = reinterpret_cast<const ColliderState*>(b->GetUserData().pointer)->layer;
  return ((settings_.ignoredLayers[la] >> lb) & 1u) == 0;
}

World::World(const PhysicsSettings& settings) : settings_(settings) { MakeLayer(); }

// The components may outlive the world. Clearing the pointers in their states turns their later
// calls to DisableBody and DestroyBody into nothing. The loop goes over owners_ rather than
// bodies_, because disabled bodies point to this world too.
World::~World() {
  for (auto& [serial, c] : colliders_) {
    ColliderState& st = *StateOf(*c);
    st.world = nullptr;
    st.link = ColliderLink::None;
    st.body = nullptr;
    st.staticBodies.clear();
    st.fixtures.clear();
  }
  for (Rigidbody2D* rb : owners_) {
    BodyState& st = *StateOf(*rb);
    st.world = nullptr;
    st.body = nullptr;
    st.simulated = false;
    st.colliders.clear();
    st.heldVelocity.SetZero();
    st.heldAngularVelocity = 0;
  }
}

World* World::Current() {
  if (!Engine::Exists()) return nullptr;
  auto* system = Engine::Current().system<PhysicsSystem>();
  return system ? &system->world() : nullptr;
}

// --- bodies ---

void World::EnableBody(Rigidbody2D& rb) {
  // A state may exist without a world, when Sleep was called before the first enable. Its held
  // values then go into the new body.
  BodyState* st = StateOf(rb);
  if (!st) {
    st = new BodyState;
    rb.state_.reset(st);
  }
  if (st->simulated) return;
  GameObject& object = rb.gameObject();
  poses_.NewPhase();
  WorldPose pose = poses_.Of(&object);
  // Only the first entry reads the component's settings; later ones start from st->applied.
  if (!st->world) {
    st->world = this;
    st->applied = SettingsOf(rb);
    owners_.insert(&rb);
  }
  // Made with the settings it had, so that the next sync applies what
  // changed meanwhile as it would to a body that never left.
  b2BodyDef def;
  def.type = ToB2(st->applied.type);
  def.gravityScale = st->applied.gravityScale;
  def.linearDamping = st->applied.linearDrag;
  def.fixedRotation = st->applied.fixedRotation;
  def.bullet = st->applied.bullet;
  def.awake = !st->heldAsleep;
  def.linearVelocity = st->heldVelocity;
  def.angularVelocity = st->heldAngularVelocity;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
  st->ballLayer = LayerFor(rb);
  // FixedStep skips a layer whose count is zero, so each body made has to be counted here and
  // uncounted in DisableBody.
  ++layerBodies_[st->ballLayer];
  st->body = layers_[st->ballLayer]->CreateBody(&def);
  // Forces added for the coming step went away with the former Box2D body. The false keeps a
  // sleeping body asleep.
  if (st->pendingForceStep == stepCount_) st->body->ApplyForceToCenter(st->pendingForce, false);
  st->massDirty = true;
  // Places the body, as the definition holds no pose, and records the poses that the next sync
  // compares with.
  Teleport(*st, object, pose);
  if (!nestedBodies_) nestedBodies_ = RidesOnAnotherBody(rb);
  st->simulated = true;
  st->index = bodies_.size();
  bodies_.push_back(&rb);
  // This only queues the colliders; they get their fixtures at the next ResolvePending, which
  // requires simulated to be true.
  ClaimColliders(rb);
}

void World::DisableBody(Rigidbody2D& rb) {
  BodyState* st = StateOf(rb);
  if (!st || !st->simulated) return;
  // The list is moved out first, and its colliders go to pending_. ResolvePending puts them back
  // there for as long as their body is not simulated, so they don't become static.
  std::vector<Collider2D*> attached = std::move(st->colliders);
  st->colliders.clear();
  for (Collider2D* c : attached) {
    ColliderState& cs = *StateOf(*c);
    DestroyFixtures(cs);
    cs.body = nullptr;
    MakePending(*c);
  }
  b2Body& body = *st->body;
  // Read after the fixtures are gone, which is right only because DestroyFixtures keeps a sleeping
  // body asleep, and before the body is destroyed, as its motion goes with it.
  st->heldAsleep = !body.IsAwake();
  st->heldVelocity = body.GetLinearVelocity();
  st->heldAngularVelocity = body.GetAngularVelocity();
  layers_[st->ballLayer]->DestroyBody(&body);
  --layerBodies_[st->ballLayer];
  st->body = nullptr;
  SwapRemove(bodies_, st->index, [](Rigidbody2D& r) -> std::size_t& { return StateOf(r)->index; });
  st->simulated = false;
}

// Unlike DisableBody this also cuts the tie to the world, so a later enable reads the settings
// afresh. The state itself stays with the component.
void World::DestroyBody(Rigidbody2D& rb) {
  BodyState* st = StateOf(rb);
  if (!st || !st->world) return;
  DisableBody(rb);
  st->world = nullptr;
  owners_.erase(&rb);
}

void World::Teleport(BodyState& st, const GameObject& object, const WorldPose& pose) {
  st.body->SetTransform(ToB2(pose.position()), pose.rotation * kDegToRad);
  st.objectPosition = pose.position();
  st.objectRotation = pose.rotation;
  st.objectLocal = object.localPosition();
  st.objectParent = object.parent();
  // Read back from Box2D so that WriteBack can compare for exact equality and sees no move when
  // the step made none.
  st.bodyPosition = st.body->GetPosition();
  st.bodyAngle = st.body->GetAngle();
  // With both equal, drawing jumps to the new place instead of sliding there from the old one.
  st.previous = st.current = st.bodyPosition;
}

// --- colliders ---

void World::EnableCollider(Collider2D& c) {
  // Safe to call twice: a collider with a link is left alone. Its entry in colliders_ stays while
  // it is disabled, until ForgetCollider removes it.
  ColliderState* st = StateOf(c);
  if (!st) {
    st = new ColliderState(c);
    c.state_.reset(st);
  }
  if (st->link != ColliderLink::None) return;
  if (!st->world) {
    st->world = this;
    colliders_[st->serial] = &c;
  }
  MakePending(c);
}

void World::DisableCollider(Collider2D& c) {
  ColliderState* st = StateOf(c);
  if (st && st->link != ColliderLink::None) Unlink(c);
}

// The collider must have a state, so it has to have been enabled at least once.
void World::ForgetCollider(Collider2D& c) {
  DisableCollider(c);
  ColliderState& st = *StateOf(c);
  colliders_.erase(st.serial);
  st.world = nullptr;
}

// Searches the collider's own object first, then its ancestors. It does not ask whether the body
// is enabled: a collider under a disabled body has to wait for it, not turn static.
Rigidbody2D* World::NearestBody(const Collider2D& c) {
  for (const GameObject* o = &c.gameObject(); o; o = o->parent())
    for (auto& component : o->components())
      if (!component->destroyed())
        if (auto* rb = component_detail::CastTo<Rigidbody2D>(component.get())) return rb;
  return nullptr;
}

// The collider must be in no other list, because its index is overwritten.
void World::MakePending(Collider2D& c) {
  ColliderState& st = *StateOf(c);
  st.link = ColliderLink::Pending;
  st.index = pending_.size();
  pending_.push_back(&c);
}

void World::ResolvePending() {
  if (pending_.empty()) return;
  // Swapping lets MakePending append to pending_ while this loop runs over the former list. A
  // collider that has to wait is thus tried once per call, not forever.
  resolving_.swap(pending_);
  for (Collider2D* c : resolving_) {
    StateOf(*c)->link = ColliderLink::None;
    Rigidbody2D* rb = NearestBody(*c);
    BodyState* body = rb ? StateOf(*rb) : nullptr;
    if (!rb)
      AttachStatic(*c);
    else if (body && body->simulated && body->world == this)
      AttachToBody(*c, *rb);
    else
      MakePending(*c);  // its body is out of the world: so is the collider
  }
  resolving_.clear();
}

// Expects a simulated body. The mass is only marked here; Sync computes it once all colliders are
// in place.
void World::AttachToBody(Collider2D& c, Rigidbody2D& rb) {
  BodyState& body = *StateOf(rb);
  ColliderState& st = *StateOf(c);
  st.layer = c.gameObject().layer();
  NoteBodyLayer(st.layer);
  // Checked by Sync after ResolvePending, so the bodies are gathered before the coming step.
  if (body.ballLayer > 0 && !TouchesNoBody(1u << st.layer)) regather_ = true;
  std::optional<Affine2> toBody = ToBodyFrame(c, rb, poses_.Of(&rb.gameObject()));
  b2Body* bodies[] = {body.body};
  // ResolvePending took rb from the collider's ancestors, so the chain reaches it and the identity
  // is only a fallback.
  BuildFixtures(c, st, bodies, toBody.value_or(Affine2{}));
  st.link = ColliderLink::Attached;
  st.body = &rb;
  st.index = body.colliders.size();
  body.colliders.push_back(&c);
  body.massDirty = true;
}

// Bodies in different Box2D worlds can't touch, so the collider gets a static body in each layer.
// Position and rotation go into these bodies and the scale into the shapes.
void World::AttachStatic(Collider2D& c) {
  ColliderState& st = *StateOf(c);
  GameObject& object = c.gameObject();
  WorldPose pose = poses_.Of(&object);
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = ToB2(pose.position());
  def.angle = pose.rotation * kDegToRad;
  for (auto& layer : layers_) st.staticBodies.push_back(layer->CreateBody(&def));
  st.layer = object.layer();
  st.objectPosition = pose.position();
  st.objectRotation = pose.rotation;
  st.objectParent = object.parent();
  // Fixtures are added body by body: 2 pieces in 3 layers give 6 fixtures, of which the first two
  // stand in layer 0.
  BuildFixtures(c, st, st.staticBodies, Affine2::Scale(pose.scale));
  st.link = ColliderLink::Static;
  st.index = statics_.size();
  statics_.push_back(&c);
}

// Takes the collider out of whichever list its link names and leaves it without a link but still
// known to the world. Callers that want it placed again follow with MakePending.
void World::Unlink(Collider2D& c) {
  ColliderState& st = *StateOf(c);
  auto indexOf = [](Collider2D& x) -> std::size_t& { return StateOf(x)->index; };
  switch (st.link) {
    case ColliderLink::Pending:
      SwapRemove(pending_, st.index, indexOf);
      break;
    case ColliderLink::Attached: {
      BodyState& body = *StateOf(*st.body);
      DestroyFixtures(st);
      SwapRemove(body.colliders, st.index, indexOf);
      // The centre and spread of mass came from the shapes, this one included.
      body.massDirty = true;
      st.body = nullptr;
      break;
    }
    case ColliderLink::Static:
      // Destroying the body ends its contacts while the fixtures are still listed.
      for (b2Body* body : st.staticBodies) body->GetWorld()->DestroyBody(body);
      st.fixtures.clear();
      st.staticBodies.clear();
      SwapRemove(statics_, st.index, indexOf);
      break;
    case ColliderLink::None:
      break;
  }
  st.link = ColliderLink::None;
}

// Takes over colliders that were placed before this body came: static ones, and ones on a body
// further up. Pending ones need nothing, since ResolvePending will find this body itself.
void World::ClaimColliders(Rigidbody2D& rb) {
  for (Collider2D* c : rb.gameObject().GetComponentsInChildren<Collider2D>()) {
    ColliderState* st = StateOf(*c);
    if (!st || st->world != this) continue;
    bool placed =
        st->link == ColliderLink::Static || (st->link == ColliderLink::Attached && st->body != &rb);
    // With a second body on a child object, the colliders below that child stay with the second
    // body.
    if (!placed || NearestBody(*c) != &rb) continue;
    Unlink(*c);
    MakePending(*c);
  }
}

// Multiplies the local transforms from the collider up to, but not including, the body's object.
// For body, arm and hand that is Scale(body) * arm * hand; a collider on the body's own object
// gets the scale alone. Gives nothing when the body is not above the collider.
std::optional<Affine2> World::ToBodyFrame(const Collider2D& c, const Rigidbody2D& rb,
                                          const WorldPose& bodyPose) const {
  const GameObject* bodyObject = &rb.gameObject();
  Affine2 chain;
  for (const GameObject* o = &c.gameObject(); o != bodyObject; o = o->parent()) {
    if (!o) return std::nullopt;
    chain = LocalAffine(*o) * chain;
  }
  // The body carries the object's rotation; its scale goes into the shapes.
  return Affine2::Scale(bodyPose.scale) * chain;
}

// Appends to st.fixtures, so callers have to empty the list first.
void World::BuildFixtures(Collider2D& c, ColliderState& st, std::span<b2Body* const> bodies,
                          const Affine2& toBody) {
  ColliderShapes shapes = BuildShapes(c, toBody);
  if (shapes.outlineCrossesItself)
    LogWarning("the polygon collider on " + c.gameObject().Path() +
               " crosses itself; only part of it collides");
  for (b2Body* body : bodies) AddFixtures(c, st, *body, shapes);
  st.pieces = shapes.circles.size() + shapes.polygons.size();
  // toBody may be a reference to st.built.toBody, as when only settings changed, so st.built must
  // stay intact until the shapes are built. The key stored here is what later syncs compare with
  // to see whether a rebuild is needed.
  CaptureShapeKey(c, toBody, st.built);
}

void World::AddFixtures(const Collider2D& c, ColliderState& st, b2Body& body,
                        const ColliderShapes& shapes) {
  b2FixtureDef def;
  // At density 0 a trigger has no say in where the centre of mass lies.
  def.density = c.isTrigger ? 0.0f : 1.0f;  // only shapes the mass; the body's mass is set
  def.friction = std::max(0.0f, c.friction);
  def.restitution = std::max(0.0f, c.bounciness);
  def.isSensor = c.isTrigger;
  // LayerFilter reads the collider's layer through this pointer, so the state must not move or die
  // while the fixture exists.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&st);
  for (const b2CircleShape& shape : shapes.circles) {
    // Box2D clones the shape in CreateFixture, so def only borrows it.
    def.shape = &shape;
    st.fixtures.push_back(body.CreateFixture(&def));
  }
  for (const b2PolygonShape& shape : shapes.polygons) {
    def.shape = &shape;
    st.fixtures.push_back(body.CreateFixture(&def));
  }
}

void World::DestroyFixtures(ColliderState& st) {
  if (st.fixtures.empty()) return;
  // An attached collider has all its fixtures on one body, so guarding the first one's is enough;
  // for static bodies the guard does nothing.
  KeepAsleep keep(*st.fixtures.front()->GetBody());
  // All destroyed before the list is cleared: ending contacts count the pieces.
  for (b2Fixture* f : st.fixtures) f->GetBody()->DestroyFixture(f);
  st.fixtures.clear();
}

// --- the step ---

void World::FixedStep(float dt) {
  // Sync comes first because SubStepsFor reads the bodies' velocities and masses, which it may
  // change.
  Sync();
  const int subSteps = SubStepsFor(dt);
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    // Static shapes alone never touch: a layer without bodies has nothing to step.
    if (layerBodies_[i] == 0) continue;
    b2World& world = *layers_[i];
    // Forces added for the step act over all of its sub-steps.
    world.SetAutoClearForces(subSteps == 1);
    // A step of 0.02 in 4 sub-steps runs as 4 steps of 0.005.
    for (int s = 0; s < subSteps; ++s)
      world.Step(dt / static_cast<float>(subSteps), kVelocityIterations, kPositionIterations);
    if (subSteps > 1) world.ClearForces();
  }
  // Counted before WriteBack and the reports, so that a force added while they run is tagged for
  // the next step. From here on the forces of this step are out of date.
  ++stepCount_;
  WriteBack();
  reports_.Deliver(colliders_);
}

// Picks enough sub-steps that the fastest awake body travels at most about maxStepTravel in each,
// up to kMaxSubSteps. A limit of zero or less turns the splitting off.
int World::SubStepsFor(float dt) const {
  if (settings_.maxStepTravel <= 0) return 1;
  const float gravity = settings_.gravity.Length();
  float fastest = 0;
  for (const Rigidbody2D* rb : bodies_) {
    const BodyState& st = *StateOf(*rb);
    const b2Body& body = *st.body;
    if (body.GetType() == b2_staticBody || !body.IsAwake()) continue;
    // The speed it may reach by the end of the step: forces and gravity included.
    float speed = body.GetLinearVelocity().Length();
    // A force of 50 on mass 2 over 0.02 adds 0.5 to the speed. Kinematic bodies have mass 0 and
    // are kept out of the division.
    if (st.pendingForceStep == stepCount_ && body.GetMass() > 0)
      speed += st.pendingForce.Length() / body.GetMass() * dt;
    speed += gravity * std::abs(body.GetGravityScale()) * dt;
    fastest = std::max(fastest, speed);
  }
  // A speed of 30 over 0.02 travels 0.6; with a limit of 0.25 that is 2.4, rounded up to 3. With
  // nothing awake the result is 0 and the clamp makes it 1.
  const float steps = std::ceil(fastest * dt / settings_.maxStepTravel);
  return static_cast<int>(std::clamp(steps, 1.0f, static_cast<float>(kMaxSubSteps)));
}

// Brings Box2D up to date with the scene. Colliders are placed before bodies and statics are
// compared, and masses come last, since each earlier stage may change the shapes on a body.
void World::Sync() {
  if (!adopted_) AdoptScene();
  poses_.NewPhase();
  relinked_ = false;
  // Poses taken at the last sync still hold for objects whose place has not
  // changed since.
  movedSince_ = syncedTransforms_;
  anyMoved_ = GameObject::transformVersion() != syncedTransforms_;
  const bool reparented = GameObject::parentVersion() != syncedParents_;
  // Taken before any work is done, so that a change made during this sync still counts as new at
  // the next one.
  syncedTransforms_ = GameObject::transformVersion();
  syncedParents_ = GameObject::parentVersion();
  ResolvePending();
  if (refilter_) RefilterAll();
  if (reparented) FindNestedBodies();
  for (std::size_t i = 0; i < bodies_.size(); ++i) SyncBody(*bodies_[i]);
  // A collider that leaves the list has the last one put in its slot, so i advances only when the
  // same collider is still there.
  for (std::size_t i = 0; i < statics_.size();) {
    Collider2D* c = statics_[i];
    SyncStatic(*c, reparented);
    if (i < statics_.size() && statics_[i] == c) ++i;  // else it left the list
  }
  // Colliders that changed body during the loops are placed now, or they would miss this step.
  if (relinked_) ResolvePending();
  if (regather_) {
    GatherTouchingBodies();
    ResolvePending();
  }
  for (Rigidbody2D* rb : bodies_)
    if (BodyState& st = *StateOf(*rb); st.massDirty) UpdateMass(*rb, st);
}

// Components that woke before the system was added join at its first step.
void World::AdoptScene() {
  // Set before the early return too, so this is tried once. A world that is not the engine's own
  // takes nothing from the scene.
  adopted_ = true;
  if (Current() != this) return;
  Engine::Current().scene().ForEachObject(
      [this](GameObject& o) {
        for (std::size_t i = 0; i < o.components().size(); ++i) {
          Component* c = o.components()[i].get();
          if (c->destroyed() || !c->enabled()) continue;
          if (auto* rb = dynamic_cast<Rigidbody2D*>(c)) {
            // Components that joined on their own already have a world and are skipped.
            if (BodyState* st = StateOf(*rb); !st || !st->world) EnableBody(*rb);
          } else if (auto* col = dynamic_cast<Collider2D*>(c)) {
            if (ColliderState* st = StateOf(*col); !st || !st->world) EnableCollider(*col);
          }
        }
      },
      false);
}

void World::RefilterAll() {
  refilter_ = false;
  for (auto& layer : layers_)
    for (b2Body* b = layer->GetBodyList(); b; b = b->GetNext())
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        // Refilter has the existing contacts checked again; the call after it finds pairs that
        // were ignored until now.
        f->Refilter();
        FindPairsAtNextStep(*f);
      }
}

// The global flag spares the look at the object when nothing in the scene has moved.
bool World::Moved(const GameObject& object) const {
  return anyMoved_ && object.PlaceChangedSince(movedSince_);
}

// Tells whether the collider may sit differently on its body. A move of the ancestor itself
// doesn't count, as it carries everything below along. Also true when the walk ends without
// meeting the ancestor, that is, when the collider was taken out from under it.
bool World::MovedUnder(const GameObject& object, const GameObject& ancestor) const {
  if (!anyMoved_) return false;
  const GameObject* o = &object;
  for (; o && o != &ancestor; o = o->parent())
    if (o->transformStamp() > movedSince_) return true;
  return o != &ancestor;
}

void World::SyncBody(Rigidbody2D& rb) {
  BodyState& st = *StateOf(rb);
  SyncBodySettings(rb, st);
  GameObject& object = rb.gameObject();
  std::optional<WorldPose> pose;
  // An object can count as moved while its world pose is the same, for instance after a change of
  // scale. It is then not teleported, which would cut the interpolation, but the pose still goes
  // to the colliders, whose shapes depend on the scale.
  if (Moved(object)) {
    pose = poses_.Of(&object);
    if (pose->position() != st.objectPosition || pose->rotation != st.objectRotation)
      Teleport(st, object, *pose);
  }
  for (std::size_t i = 0; i < st.colliders.size();) {
    Collider2D* c = st.colliders[i];
    SyncAttached(*c, rb, pose ? &*pose : nullptr);
    if (i < st.colliders.size() && st.colliders[i] == c) ++i;  // else it left the list
  }
}

// Hands over only what differs from st.applied. Mass is not set here but marked, and UpdateMass
// applies it at the end of Sync.
void World::SyncBodySettings(Rigidbody2D& rb, BodyState& st) {
  BodySettings now = SettingsOf(rb);
  if (now == st.applied) return;
  b2Body& b = *st.body;
  if (now.type != st.applied.type) b.SetType(ToB2(now.type));
  if (now.gravityScale != st.applied.gravityScale) b.SetGravityScale(now.gravityScale);
  if (now.linearDrag != st.applied.linearDrag) b.SetLinearDamping(now.linearDrag);
  if (now.fixedRotation != st.applied.fixedRotation) b.SetFixedRotation(now.fixedRotation);
  if (now.bullet != st.applied.bullet) b.SetBullet(now.bullet);
  // Type, rotation lock and mass all reset Box2D's mass.
  st.massDirty |= now.type != st.applied.type || now.fixedRotation != st.applied.fixedRotation ||
                  now.mass != st.applied.mass;
  st.applied = now;
}

void World::UpdateMass(Rigidbody2D& rb, BodyState& st) {
  st.massDirty = false;
  // A body that turns dynamic later is marked again by its change of type.
  if (st.applied.type != RigidbodyType2D::Dynamic) return;
  b2Body& b = *st.body;
  b.ResetMassData();  // from the shapes at density 1: the centre and the spread of mass
  b2MassData data;
  b.GetMassData(&data);
  float mass = std::max(kMinMass, rb.mass);
  if (data.mass > 0) {
    // Shapes of mass 4 and inertia 6 on a body of mass 2 give inertia 3: the spread stays and only
    // the scale changes.
    data.I *= mass / data.mass;
  } else {
    // No shape has mass, as with triggers only: the body moves as a point, and with no inertia
    // torques don't turn it.
    data.center.SetZero();
    data.I = 0;
  }
  data.mass = mass;
  b.SetMassData(&data);
}

// A null bodyPose means that the body's object has not moved; the collider may still have moved
// below it.
void World::SyncAttached(Collider2D& c, Rigidbody2D& rb, const WorldPose* bodyPose) {
  ColliderState& st = *StateOf(c);
  if (!bodyPose && !MovedUnder(c.gameObject(), rb.gameObject())) {
    // Same place, same layer: only the settings can have changed.
    if (!ShapeSettingsMatch(c, st.built)) Reshape(c, st, rb, st.built.toBody);
    return;
  }
  std::optional<Affine2> toBody =
      ToBodyFrame(c, rb, bodyPose ? *bodyPose : poses_.Of(&rb.gameObject()));
  if (!toBody) {  // moved out from under its body
    Unlink(c);
    MakePending(c);
    // Makes Sync place the collider again before the step.
    relinked_ = true;
    return;
  }
  if (!ShapeKeyMatches(c, *toBody, st.built)) Reshape(c, st, rb, *toBody);
  SyncLayer(c, st);
}

// Old fixtures go first, because BuildFixtures appends. The new shapes may shift the centre of
// mass, so the mass is marked.
void World::Reshape(Collider2D& c, ColliderState& st, Rigidbody2D& rb, const Affine2& toBody) {
  DestroyFixtures(st);
  b2Body* bodies[] = {StateOf(rb)->body};
  BuildFixtures(c, st, bodies, toBody);
  StateOf(rb)->massDirty = true;
}

void World::SyncStatic(Collider2D& c, bool reparented) {
  ColliderState& st = *StateOf(c);
  GameObject& object = c.gameObject();
  if (!Moved(object)) {
    // Same place, same layer: only the settings can have changed.
    if (!ShapeSettingsMatch(c, st.built)) RebuildStatic(c, st, st.built.toBody);
    return;
  }
  WorldPose pose = poses_.Of(&object);
  // Compared with the last sync's values, as Moved also reports changes that leave the place as it
  // was. The search for a body above is made only after a change of place or a reparenting
  // somewhere in the scene.
  const bool placeChanged = pose.position() != st.objectPosition ||
                            pose.rotation != st.objectRotation ||
                            object.parent() != st.objectParent;
  // An ancestor moved under a body keeps the collider's own place and parent.
  if ((placeChanged || reparented) && NearestBody(c)) {
    Unlink(c);
    MakePending(c);
    relinked_ = true;
    return;
  }
  if (placeChanged) {
    // A move alone keeps the fixtures; only a change of scale or settings below rebuilds them.
    for (b2Body* body : st.staticBodies)
      body->SetTransform(ToB2(pose.position()), pose.rotation * kDegToRad);
    st.objectPosition = pose.position();
    st.objectRotation = pose.rotation;
    st.objectParent = object.parent();
  }
  Affine2 toBody = Affine2::Scale(pose.scale);
  if (!ShapeKeyMatches(c, toBody, st.built)) RebuildStatic(c, st, toBody);
  SyncLayer(c, st);
}

// The static bodies stay, so their poses need no setting again.
void World::RebuildStatic(Collider2D& c, ColliderState& st, const Affine2& toBody) {
  DestroyFixtures(st);
  BuildFixtures(c, st, st.staticBodies, toBody);
}

void World::SyncLayer(Collider2D& c, ColliderState& st) {
  int layer = c.gameObject().layer();
  if (layer == st.layer) return;
  // ShouldCollide reads this value, so storing it is what changes the filter; the loop below makes
  // Box2D ask again.
  st.layer = layer;
  // Only attached colliders matter here: a static one already stands in every layer.
  if (st.link == ColliderLink::Attached) {
    NoteBodyLayer(layer);
    if (StateOf(*st.body)->ballLayer > 0 && !TouchesNoBody(1u << layer)) regather_ = true;
  }
  for (b2Fixture* f : st.fixtures) {
    f->Refilter();
    FindPairsAtNextStep(*f);
  }
}

void World::WriteBack() {
  // The poses cached during Sync predate the step.
  poses_.NewPhase();
  // Moves written here are known to the next sync, unless a body rides on
  // another (its pose then changes with the other's) or a body about to go
  // may have static colliders under it.
  bool known = GameObject::transformVersion() == syncedTransforms_ && !nestedBodies_;
  for (Rigidbody2D* rb : bodies_) {
    BodyState& st = *StateOf(*rb);
    if (st.applied.type == RigidbodyType2D::Static) continue;
    b2Vec2 p = st.body->GetPosition();
    float angle = st.body->GetAngle();
    // Shifted before the check for movement, so that a body come to rest has both equal one step
    // later and is drawn still.
    st.previous = st.current;
    st.current = p;
    if (p == st.bodyPosition && angle == st.bodyAngle) continue;
    GameObject& object = rb->gameObject();
    WorldPose parent = poses_.Of(object.parent());
    // When the parent's transform can't be undone the object stays put, but the body's pose is
    // still recorded below, so it is not tried again until the body moves.
    if (std::optional<Vec2> local = parent.toWorld.Unapply(FromB2(p))) {
      object.SetLocalPosition({local->x, local->y, object.localPosition().z});
      // A body at 90 degrees under a parent at 30 gets a local rotation of 60. Without a turn it
      // isn't written, which spares the object rounding errors.
      if (angle != st.bodyAngle) object.SetLocalRotation(angle * kRadToDeg - parent.rotation);
      // Read back the way Sync reads, so that the next sync sees no move.
      WorldPose now = Compose(parent, object);
      st.objectPosition = now.position();
      st.objectRotation = now.rotation;
      st.objectLocal = object.localPosition();
      st.objectParent = object.parent();
    }
    st.bodyPosition = p;
    st.bodyAngle = angle;
    if (rb->destroyed()) known = false;
    // Cached poses below it moved with it; only a body riding on it looks one up.
    if (nestedBodies_ && object.childCount() > 0) poses_.NewPhase();
  }
  // Hides the moves written here from the next sync. Were other changes made since the last one,
  // this would hide them too, hence the check of the version at the top.
  if (known) syncedTransforms_ = GameObject::transformVersion();
}

// True for either side of the pair: a body with another above it, or with another below. The
// search below counts rb itself, so one nested body makes 2.
bool World::RidesOnAnotherBody(const Rigidbody2D& rb) {
  for (const GameObject* o = rb.gameObject().parent(); o; o = o->parent())
    for (auto& component : o->components())
      if (!component->destroyed() && component_detail::CastTo<Rigidbody2D>(component.get()))
        return true;
  return rb.gameObject().GetComponentsInChildren<Rigidbody2D>(true).size() > 1;
}

void World::FindNestedBodies() {
  for (Rigidbody2D* rb : bodies_)
    if (!nestedBodies_) nestedBodies_ = RidesOnAnotherBody(*rb);
}

// --- settings ---

void World::IgnoreLayerCollision(int a, int b, bool ignore) {
  // Only flags are set, so many calls before a step cost one pass in the next Sync.
  settings_.IgnoreLayerCollision(a, b, ignore);
  refilter_ = true;
  regather_ = true;
}

void World::SetGravity(Vec2 gravity) {
  // Kept here as well as in the layers, because SubStepsFor reads it from the settings.
  settings_.gravity = gravity;
  for (auto& layer : layers_) layer->SetGravity(ToB2(gravity));
}

}  // namespace pf::physics_detail
