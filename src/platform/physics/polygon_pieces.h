#pragma once
// Cuts a polygon outline into pieces that Box2D accepts as polygon shapes:
// convex, at most 8 corners, not too thin.
#include <box2d/box2d.h>

#include <vector>

namespace pf::physics_detail {

struct PolygonPieces {
  std::vector<std::vector<b2Vec2>> pieces;  // each counter-clockwise
  // False when the outline crosses itself: the pieces then cover what could
  // be cut from it, which is not the outline's area.
  bool simple = true;
};

// Any winding; repeated and nearly repeated corners are merged first. An
// outline of no area gives no pieces.
PolygonPieces CutIntoPieces(std::vector<b2Vec2> outline);

}  // namespace pf::physics_detail
