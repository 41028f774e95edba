/*
 * Gives graphics their final colour and their place on screen. Place splits the rectangle's world
 * corners and the object's scale into an unturned rectangle, a rotation and two flips.
 */
#include "platform/ui/graphic.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/ui/rect_transform.h"

namespace pf {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

Color Graphic::DrawColor(float groupAlpha) const {
  return Color{color.r * tint_.r, color.g * tint_.g, color.b * tint_.b,
               color.a * tint_.a * fadeAlpha_ * groupAlpha};
}

Graphic::Placement Graphic::Place() const {
  Placement p;
  RectTransform* rect = rectTransform();
  if (!rect) return p;
  auto corners = rect->WorldCorners();  // lower-left, upper-left, upper-right, lower-right
  Vec2 center = (corners[0].xy() + corners[2].xy()) / 2;
  // Edge lengths, not differences of x and y, keep the true size of a turned rectangle and stay
  // positive for a mirrored one.
  float w = (corners[3].xy() - corners[0].xy()).Length();
  float h = (corners[1].xy() - corners[0].xy()).Length();
  p.rect = ScreenRect{center.x - w / 2, center.y - h / 2, w, h};
  Vec3 scale = gameObject().lossyScale();
  p.flipX = scale.x < 0;
  p.flipY = scale.y < 0;
  p.rotation = gameObject().rotation();
  p.pixelsPerUnit = std::fabs(scale.y);
  return p;
}

}  // namespace pf
