/*
 * Turns a collider's settings, under a transform into its body's frame, into Box2D circles and
 * polygons, and tells whether shapes built earlier still hold. Boxes and polygons share one path:
 * their corners are transformed first and CutIntoPieces then splits the outline. CaptureShapeKey
 * stores what ShapeSettingsMatch later compares, so a setting that affects fixtures has to be
 * added to both.
 */
#include "platform/physics/collider_shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/polygon_pieces.h"

namespace pf::physics_detail {
namespace {

// Below this a circle is no shape (an object scaled to nothing).
constexpr float kMinRadius = 1e-4f;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }

// One collider may end up with several polygons, or with none when the outline is too small or too
// flat to give a piece.
void AddOutline(ColliderShapes& out, std::vector<b2Vec2> outline) {
  PolygonPieces cut = CutIntoPieces(std::move(outline));
  out.outlineCrossesItself = !cut.simple;
  for (auto& piece : cut.pieces) {
    b2PolygonShape shape;
    shape.Set(piece.data(), static_cast<int32>(piece.size()));
    out.polygons.push_back(shape);
  }
}

void AddCircle(ColliderShapes& out, const CircleCollider2D& c, const Affine2& m) {
  // A circle stays a circle under uneven scale, and the larger stretch wins: with a = 2, d = 1 and
  // b = c = 0, a radius of 0.5 becomes 1.
  float stretch = std::max(std::hypot(m.a, m.c), std::hypot(m.b, m.d));
  float radius = c.radius * stretch;
  // Negated so that a NaN radius is turned away as well.
  if (!(radius >= kMinRadius)) return;
  b2CircleShape shape;
  shape.m_p = ToB2(m.Apply(c.offset));
  shape.m_radius = radius;
  out.circles.push_back(shape);
}

void AddBox(ColliderShapes& out, const BoxCollider2D& c, const Affine2& m) {
  Vec2 h = c.size * 0.5f;
  Vec2 o = c.offset;
  // Corners are transformed one by one, so rotation and skew survive. A mirroring transform makes
  // them run clockwise, which CutIntoPieces turns round.
  AddOutline(out, {ToB2(m.Apply({o.x - h.x, o.y - h.y})), ToB2(m.Apply({o.x + h.x, o.y - h.y})),
                   ToB2(m.Apply({o.x + h.x, o.y + h.y})), ToB2(m.Apply({o.x - h.x, o.y + h.y}))});
}

void AddPolygon(ColliderShapes& out, const PolygonCollider2D& c, const Affine2& m) {
  std::vector<b2Vec2> outline;
  outline.reserve(c.points.size());
  // The offset is added before the transform, so it scales and turns with the points.
  for (Vec2 p : c.points) outline.push_back(ToB2(m.Apply(p + c.offset)));
  AddOutline(out, std::move(outline));
}

}  // namespace

ColliderShapes BuildShapes(const Collider2D& collider, const Affine2& toBody) {
  ColliderShapes out;
  switch (collider.shape()) {
    case ColliderShape2D::Circle:
      AddCircle(out, static_cast<const CircleCollider2D&>(collider), toBody);
      break;
    case ColliderShape2D::Box:
      AddBox(out, static_cast<const BoxCollider2D&>(collider), toBody);
      break;
    case ColliderShape2D::Polygon:
      AddPolygon(out, static_cast<const PolygonCollider2D&>(collider), toBody);
      break;
  }
  return out;
}

bool ShapeKeyMatches(const Collider2D& c, const Affine2& toBody, const ShapeKey& key) {
  return key.toBody == toBody && ShapeSettingsMatch(c, key);
}

bool ShapeSettingsMatch(const Collider2D& c, const ShapeKey& key) {
  if (!(key.offset == c.offset) || key.trigger != c.isTrigger || key.friction != c.friction ||
      key.bounciness != c.bounciness)
    return false;
  switch (c.shape()) {
    case ColliderShape2D::Circle:
      return key.radius == static_cast<const CircleCollider2D&>(c).radius;
    case ColliderShape2D::Box:
      return key.size == static_cast<const BoxCollider2D&>(c).size;
    case ColliderShape2D::Polygon:
      return key.points == static_cast<const PolygonCollider2D&>(c).points;
  }
  return false;
}

void CaptureShapeKey(const Collider2D& c, const Affine2& toBody, ShapeKey& key) {
  key.toBody = toBody;
  key.offset = c.offset;
  key.trigger = c.isTrigger;
  key.friction = c.friction;
  key.bounciness = c.bounciness;
  // Writes just the field of this collider's own kind, the same one ShapeSettingsMatch reads; the
  // others keep their old values.
  switch (c.shape()) {
    case ColliderShape2D::Circle:
      key.radius = static_cast<const CircleCollider2D&>(c).radius;
      break;
    case ColliderShape2D::Box:
      key.size = static_cast<const BoxCollider2D&>(c).size;
      break;
    case ColliderShape2D::Polygon:
      key.points = static_cast<const PolygonCollider2D&>(c).points;
      break;
  }
}

}  // namespace pf::physics_detail
