#include "platform/physics/contact_reports.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/physics/states.h"
#include "platform/scene.h"

namespace pf::physics_detail {
namespace {

// Handlers whose changes end further contacts get this many more rounds in
// the same step; anything beyond waits for the next step.
constexpr int kDeliveryRounds = 8;

ColliderState& StateOf(b2Fixture* fixture) {
  return *reinterpret_cast<ColliderState*>(fixture->GetUserData().pointer);
}

Collider2D* Find(const LiveColliders& live, std::uint64_t serial) {
  auto it = live.find(serial);
  return it == live.end() ? nullptr : it->second;
}

Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

bool IsEnter(ContactEvent::Kind kind) {
  return kind == ContactEvent::Kind::CollisionEnter || kind == ContactEvent::Kind::TriggerEnter;
}

// The bit of the components that answer a kind of report.
std::uint8_t ReportOf(ContactEvent::Kind kind) {
  using Kind = ContactEvent::Kind;
  switch (kind) {
    case Kind::CollisionEnter:
      return kCollisionEnterReport;
    case Kind::TriggerEnter:
      return kTriggerEnterReport;
    case Kind::CollisionExit:
      return kCollisionExitReport;
    case Kind::TriggerExit:
      return kTriggerExitReport;
  }
  return kAllContactReports;
}

// The reports the collider's object, or its body's, has a component for.
// An object's set only grows, so a report left out here would have found
// no one at its delivery either, but for a handler added during it.
std::uint8_t AnswersOf(const ColliderState& st) {
  std::uint8_t answers = st.owner->gameObject().contactReports();
  if (st.link == ColliderLink::Attached && st.body)
    answers |= st.body->gameObject().contactReports();
  return answers;
}

bool IsCollision(ContactEvent::Kind kind) {
  return kind == ContactEvent::Kind::CollisionEnter || kind == ContactEvent::Kind::CollisionExit;
}

}  // namespace

void ContactReports::BeginContact(b2Contact* contact) { Record(contact, true); }
void ContactReports::EndContact(b2Contact* contact) { Record(contact, false); }

void ContactReports::Record(b2Contact* contact, bool begins) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  ColliderState& a = StateOf(fa);
  ColliderState& b = StateOf(fb);
  bool swapped = b.serial < a.serial;
  ContactEvent e;
  e.first = swapped ? b.serial : a.serial;
  e.second = swapped ? a.serial : b.serial;
  if ((a.pieces > 1 || b.pieces > 1) && !PairChanges(e.first, e.second, begins)) return;
  bool trigger = fa->IsSensor() || fb->IsSensor();
  using Kind = ContactEvent::Kind;
  e.kind = trigger ? (begins ? Kind::TriggerEnter : Kind::TriggerExit)
                   : (begins ? Kind::CollisionEnter : Kind::CollisionExit);
  // A kind nothing on either side answers is not kept: in a storm most
  // reports are ends of contacts that no component asks about.
  const std::uint8_t report = ReportOf(e.kind);
  if (!(AnswersOf(a) & report) && !(AnswersOf(b) & report)) return;
  if (begins && !trigger) {
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    e.pointCount = contact->GetManifold()->pointCount;
    for (int i = 0; i < e.pointCount; ++i) e.points[i] = manifold.points[i];
    b2Body* ba = fa->GetBody();
    b2Body* bb = fb->GetBody();
    b2Vec2 at = e.pointCount > 0 ? manifold.points[0] : ba->GetWorldCenter();
    e.normal = manifold.normal;
    e.relativeVelocity =
        bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at);
    if (swapped) {
      e.normal = -e.normal;
      e.relativeVelocity = -e.relativeVelocity;
    }
  }
  recorded_.push_back(e);
}

bool ContactReports::PairChanges(std::uint64_t first, std::uint64_t second, bool begins) {
  auto key = std::make_pair(first, second);
  if (begins) return ++pieceContacts_[key] == 1;
  auto it = pieceContacts_.find(key);
  if (it == pieceContacts_.end()) return true;
  if (--it->second > 0) return false;
  pieceContacts_.erase(it);
  return true;
}

void ContactReports::Deliver(const LiveColliders& live) {
  using Kind = ContactEvent::Kind;
  unreportedBegins_.clear();
  for (int round = 0; round < kDeliveryRounds && !recorded_.empty(); ++round) {
    delivering_.swap(recorded_);
    for (Kind kind :
         {Kind::CollisionEnter, Kind::TriggerEnter, Kind::CollisionExit, Kind::TriggerExit})
      for (const ContactEvent& e : delivering_)
        if (e.kind == kind) DeliverOne(e, live);
    delivering_.clear();
  }
}

void ContactReports::DeliverOne(const ContactEvent& e, const LiveColliders& live) {
  // Looked up again for every report: an earlier handler may have removed either.
  Collider2D* first = Find(live, e.first);
  Collider2D* second = Find(live, e.second);
  auto pair = std::make_pair(e.first, e.second);
  if (IsEnter(e.kind)) {
    if (!first || !second || !first->simulated() || !second->simulated()) {
      unreportedBegins_.push_back(pair);
      return;
    }
  } else {
    auto unreported = std::find(unreportedBegins_.begin(), unreportedBegins_.end(), pair);
    if (unreported != unreportedBegins_.end()) {
      unreportedBegins_.erase(unreported);
      return;
    }
    if (!first || !second) return;
  }
  DeliverSide(e, *first, *second, true);
  DeliverSide(e, *second, *first, false);
}

void ContactReports::DeliverSide(const ContactEvent& e, Collider2D& own, Collider2D& other,
                                 bool ownIsFirst) {
  // Taken before the first handler runs: it may take the collider off its body.
  Rigidbody2D* body = own.attachedRigidbody();
  GameObject& object = own.gameObject();
  GameObject* bodyObject = body && &body->gameObject() != &object ? &body->gameObject() : nullptr;
  const std::uint8_t answered =
      object.contactReports() | (bodyObject ? bodyObject->contactReports() : 0);
  if (!(answered & ReportOf(e.kind))) return;
  if (IsCollision(e.kind)) {
    collision_.collider = &other;
    collision_.otherCollider = &own;
    collision_.gameObject = &other.gameObject();
    collision_.rigidbody = other.attachedRigidbody();
    collision_.contacts.clear();
    for (int i = 0; i < e.pointCount; ++i) collision_.contacts.push_back(FromB2(e.points[i]));
    collision_.normal = FromB2(ownIsFirst ? -e.normal : e.normal);
    collision_.relativeVelocity = FromB2(ownIsFirst ? e.relativeVelocity : -e.relativeVelocity);
  }
  Tell(object, e.kind, other);
  if (bodyObject) Tell(*bodyObject, e.kind, other);
}

void ContactReports::Tell(GameObject& object, ContactEvent::Kind kind, Collider2D& other) {
  using Kind = ContactEvent::Kind;
  const std::uint8_t report = ReportOf(kind);
  if (!(object.contactReports() & report)) return;
  // Asked again only after a handler changed the hierarchy (hid or destroyed it, say).
  std::uint64_t checked = Scene::hierarchyVersion() - 1;
  // By index: a handler may add components to the object.
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    if (checked != Scene::hierarchyVersion()) {
      if (object.destroyed() || !object.activeInHierarchy()) return;
      checked = Scene::hierarchyVersion();
    }
    Component* c = object.components()[i].get();
    // Components whose type has no handler for this kind are passed by.
    if (!(c->contactReports() & report) || c->destroyed() || !c->enabled()) continue;
    switch (kind) {
      case Kind::CollisionEnter:
        c->OnCollisionEnter2D(collision_);
        break;
      case Kind::TriggerEnter:
        c->OnTriggerEnter2D(other);
        break;
      case Kind::CollisionExit:
        c->OnCollisionExit2D(collision_);
        break;
      case Kind::TriggerExit:
        c->OnTriggerExit2D(other);
        break;
    }
  }
}

}  // namespace pf::physics_detail
