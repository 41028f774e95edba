#pragma once
// Contacts as Box2D meets them during a step, kept as plain records and
// handed to the components after the step, when the world may be changed.
#include <box2d/box2d.h>

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/physics.h"

namespace pf::physics_detail {

struct ContactEvent {
  // The order in which the kinds are delivered.
  enum class Kind : std::uint8_t { CollisionEnter, TriggerEnter, CollisionExit, TriggerExit };
  Kind kind = Kind::CollisionEnter;
  // Colliders by serial; first is the one made first.
  std::uint64_t first = 0, second = 0;
  int pointCount = 0;
  b2Vec2 points[b2_maxManifoldPoints];
  b2Vec2 normal{0, 0};            // from first towards second
  b2Vec2 relativeVelocity{0, 0};  // second's minus first's
};

using LiveColliders = std::unordered_map<std::uint64_t, Collider2D*>;

class ContactReports : public b2ContactListener {
 public:
  // Box2D calls these inside its step and while bodies and fixtures are
  // removed; they only record.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  // Delivers what was recorded, then what the handlers' own changes ended.
  void Deliver(const LiveColliders& live);

 private:
  void Record(b2Contact* contact, bool begins);
  bool PairChanges(std::uint64_t first, std::uint64_t second, bool begins);
  void DeliverOne(const ContactEvent& e, const LiveColliders& live);
  void DeliverSide(const ContactEvent& e, Collider2D& own, Collider2D& other, bool ownIsFirst);
  void Tell(GameObject& object, ContactEvent::Kind kind, Collider2D& other);

  std::vector<ContactEvent> recorded_;
  std::vector<ContactEvent> delivering_;
  // Pairs whose beginning went unreported in this delivery: their end is
  // not reported either.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> unreportedBegins_;
  // Touching fixture pairs of colliders made of several fixtures, so that
  // such a pair is reported once.
  std::map<std::pair<std::uint64_t, std::uint64_t>, int> pieceContacts_;
  Collision2D collision_;  // reused for every report
};

}  // namespace pf::physics_detail
