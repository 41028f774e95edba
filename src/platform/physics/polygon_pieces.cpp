/*
 * Cuts a polygon outline into convex pieces for Box2D. CutIntoPieces merges near corners, drops
 * outlines of almost no area and makes the rest counter-clockwise; the convexity and ear tests
 * rely on that order, as they take a left turn as positive. A convex outline within Box2D's corner
 * limit stays whole, others are clipped into triangles. Crossing edges or stuck clipping clear
 * `simple`, but pieces already found are kept.
 */
#include "platform/physics/polygon_pieces.h"

#include <algorithm>
#include <cmath>

namespace pf::physics_detail {
namespace {

// Box2D merges corners closer than this and refuses pieces of (almost) no area.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
constexpr float kMinArea = 1e-5f;
constexpr float kFlat = 1e-9f;

// Twice the signed area of the triangle o, a, b, positive for a left turn: (0,0), (1,0), (0,1)
// gives 1.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The sign tells the direction: a unit square gives 1 counter-clockwise and -1 clockwise.
float SignedArea(const std::vector<b2Vec2>& p) {
  float twice = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const b2Vec2& a = p[i];
    const b2Vec2& b = p[(i + 1) % p.size()];
    twice += a.x * b.y - b.x * a.y;
  }
  return twice * 0.5f;
}

void MergeNearCorners(std::vector<b2Vec2>& p) {
  std::vector<b2Vec2> kept;
  for (const b2Vec2& v : p)
    if (kept.empty() || b2Distance(kept.back(), v) >= kWeldDistance) kept.push_back(v);
  while (kept.size() > 1 && b2Distance(kept.back(), kept.front()) < kWeldDistance) kept.pop_back();
  p = std::move(kept);
}

bool IsConvex(const std::vector<b2Vec2>& p) {
  for (std::size_t i = 0; i < p.size(); ++i)
    if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < -kFlat) return false;
  return true;
}

bool SegmentsCross(b2Vec2 a, b2Vec2 b, b2Vec2 c, b2Vec2 d) {
  float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
  // Strict signs on both sides, so segments that merely touch or lie along each other do not count
  // as crossing.
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool CrossesItself(const std::vector<b2Vec2>& p) {
  std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      // p[i + 1] needs no wrap, because j starts at i + 2 and stays below n.
      if (SegmentsCross(p[i], p[i + 1], p[j], p[(j + 1) % n])) return true;
    }
  return false;
}

// Inclusive, so that a corner lying on the cut also blocks it.
bool InTriangle(b2Vec2 q, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
  return Cross(a, b, q) >= 0 && Cross(b, c, q) >= 0 && Cross(c, a, q) >= 0;
}

void AddTriangle(PolygonPieces& out, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
  // A sliver yields no piece, yet the caller still removes its corner, so clipping moves on.
  if (Cross(a, b, c) * 0.5f > kMinArea) out.pieces.push_back({a, b, c});
}

// Ear clipping over a counter-clockwise outline.
PolygonPieces CutIntoTriangles(const std::vector<b2Vec2>& p) {
  PolygonPieces out;
  std::vector<std::size_t> left(p.size());
  for (std::size_t i = 0; i < p.size(); ++i) left[i] = i;
  while (left.size() > 3) {
    std::size_t n = left.size();
    bool cut = false;
    for (std::size_t i = 0; i < n; ++i) {
      b2Vec2 a = p[left[(i + n - 1) % n]], b = p[left[i]], c = p[left[(i + 1) % n]];
      float turn = Cross(a, b, c);
      // The dot product tells a straight run from a spike that doubles back. From (0,0) over
      // (1,0), going on to (2,0) gives 1 and the corner is dropped; going back to (0.5,0) gives
      // -0.5 and it stays.
      if (std::fabs(turn) <= kFlat && b2Dot(b - a, c - b) > 0) {
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));  // a corner on a straight edge
        cut = true;
        break;
      }
      if (turn <= kFlat) continue;
      bool blocked = false;
      for (std::size_t j = 0; j < n && !blocked; ++j) {
        if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
        blocked = InTriangle(p[left[j]], a, b, c);
      }
      if (blocked) continue;
      AddTriangle(out, a, b, c);
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      cut = true;
      break;
    }
    // No corner could be removed in a full pass, so another pass would find the same and the loop
    // would never end.
    if (!cut) {
      out.simple = false;
      return out;
    }
  }
  AddTriangle(out, p[left[0]], p[left[1]], p[left[2]]);
  return out;
}

}  // namespace

PolygonPieces CutIntoPieces(std::vector<b2Vec2> outline) {
  MergeNearCorners(outline);
  if (outline.size() < 3) return {};
  float area = SignedArea(outline);
  if (std::fabs(area) <= kMinArea) return {};
  if (area < 0) std::reverse(outline.begin(), outline.end());
  bool crosses = CrossesItself(outline);
  PolygonPieces out;
  if (IsConvex(outline) && outline.size() <= b2_maxPolygonVertices)
    out.pieces.push_back(std::move(outline));
  else
    out = CutIntoTriangles(outline);
  out.simple = out.simple && !crosses;
  return out;
}

}  // namespace pf::physics_detail
