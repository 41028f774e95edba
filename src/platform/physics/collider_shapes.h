#pragma once
// The Box2D shapes of a collider, placed in its body's frame.
#include <box2d/box2d.h>

#include <vector>

#include "platform/physics.h"
#include "platform/physics/states.h"

namespace pf::physics_detail {

struct ColliderShapes {
  std::vector<b2CircleShape> circles;
  std::vector<b2PolygonShape> polygons;
  bool outlineCrossesItself = false;
};

// toBody maps the collider object's units into the body's frame.
ColliderShapes BuildShapes(const Collider2D& collider, const Affine2& toBody);

// Whether fixtures built from key would still be right, and the key for now.
bool ShapeKeyMatches(const Collider2D& collider, const Affine2& toBody, const ShapeKey& key);
// The same, for a collider whose place on its body is known to be unchanged.
bool ShapeSettingsMatch(const Collider2D& collider, const ShapeKey& key);
void CaptureShapeKey(const Collider2D& collider, const Affine2& toBody, ShapeKey& key);

}  // namespace pf::physics_detail
